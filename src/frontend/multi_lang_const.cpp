/*
 * Looks up display text in one process-wide table, first by current language, then by key.
 */
#include "frontend/multi_lang_const.h"

#include <map>

namespace fp {

namespace {
struct Table {
  std::string language = "cn";
  std::map<std::string, std::unordered_map<std::string, std::string>, std::less<>> entries;
};
// Built on first call, so it is ready even for callers that run during static initialisation.
Table& T() {
  static Table table;
  return table;
}
}  // namespace

std::string multiLangConst::GetValue(std::string_view text) {
  Table& t = T();
  auto lang = t.entries.find(t.language);
  if (lang != t.entries.end()) {
    auto it = lang->second.find(std::string(text));
    if (it != lang->second.end()) return it->second;
  }
  return std::string(text);
}

void multiLangConst::SetLanguage(std::string language) { T().language = std::move(language); }
const std::string& multiLangConst::language() { return T().language; }

void multiLangConst::SetEntry(std::string_view language, std::string key, std::string value) {
  T().entries[std::string(language)][std::move(key)] = std::move(value);
}

// Only the texts go; the chosen language stays, and lookups return their keys until entries are
// set again.
void multiLangConst::Clear() { T().entries.clear(); }

}  // namespace fp
