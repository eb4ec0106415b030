/*
 * Translates through one process-wide Tables object, which Get() fills from the JSON table on
 * first use. ReadTable checks the whole document before it hands out any row, so a table is taken
 * complete or not at all. GetValue tries the map first and falls back to the key, recording each
 * miss in the same object that the three accessors expose.
 */
#include "core/multi_lang_const.h"

#include <filesystem>

#include "core/game_state.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/serial/json_serializer.h"

namespace fp {
namespace {

struct Tables {
  std::unordered_map<std::string, std::vector<std::string>> langMap;
  std::vector<std::string> meiYouFanYi;
  std::unordered_set<std::string> fanYi;
};

// Built once per process on first use. A missing or broken table leaves the map empty (every
// text then shows in simplified Chinese) with the file and the fault in the log.
Tables& Get() {
  // The result is stored even when loading fails, so a bad table is reported once and not read
  // again in this process.
  static Tables tables = [] {
    Tables t;
    std::vector<multiLangConst::Row> rows;
    const std::string path = multiLangConst::TablePath();
    if (SerialResult r = multiLangConst::ReadTable(path, rows); !r) {
      Log::Error("Could not load the text table: " + r.message());
      return t;
    }
    t.langMap.reserve(rows.size());
    // The order here, English then traditional Chinese, is what GetValue indexes as 0 and 1.
    // ReadTable has refused duplicate keys, so emplace drops no row.
    for (multiLangConst::Row& row : rows) t.langMap.emplace(std::move(row.key), std::vector<std::string>{row.en, row.ft});
    return t;
  }();
  return tables;
}

SerialResult Fail(const std::string& path, int line, std::string field, std::string message) {
  return SerialResult::Fail(SerialError{path, std::move(field), line, std::move(message)});
}

}  // namespace

std::string multiLangConst::TablePath() { return Application::dataPath() + "/localisation/texts.json"; }

SerialResult multiLangConst::ReadTable(const std::string& path, std::vector<Row>& rows) {
  // Clearing first means each early return below leaves the caller with no rows.
  rows.clear();
  // Only a plain file of a bounded size is read: a pipe in its place would wait for ever, and a
  // huge table would cost many times its size.
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    if (!std::filesystem::is_regular_file(path, ec)) return Fail(path, 0, "", "not a plain file");
    // On failure file_size returns the largest possible value, so ec must be tested before the
    // size is compared.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > MAX_TABLE_BYTES)
      return Fail(path, 0, "", "the table is " + std::to_string(size) + " bytes, more than the " +
                                   std::to_string(MAX_TABLE_BYTES) + " a text table may have");
  }
  Document doc;
  if (SerialResult r = ReadJsonFile(path, doc); !r) return r;
  if (doc.format != FORMAT) return Fail(path, 0, "format", "not a text table (format \"" + doc.format + "\")");
  if (doc.version != VERSION)
    return Fail(path, 0, "version", "version " + std::to_string(doc.version) + " is not " + std::to_string(VERSION));
  std::unordered_set<std::string> seen;
  for (size_t i = 0; i < doc.rows.size(); ++i) {
    const std::string field = "rows[" + std::to_string(i) + "].key";
    if (doc.rows[i].key.empty()) return Fail(path, 0, field, "empty key");
    // The field names the second occurrence: if rows 0 and 3 share a key, the fault is at
    // rows[3].key.
    if (!seen.insert(doc.rows[i].key).second) return Fail(path, 0, field, "key \"" + doc.rows[i].key + "\" is listed twice");
  }
  rows = std::move(doc.rows);
  return SerialResult::Ok();
}

std::string multiLangConst::GetValue(std::string_view key) {
  const std::string& language = GameState::Get().gameLanguage;
  // Returning before Get() means that simplified Chinese neither loads the table nor records a
  // miss.
  if (language == "cn") return std::string(key);
  Tables& t = Get();
  std::string k(key);
  const bool en = language == "en";
  if (en || language == "ft") {
    auto it = t.langMap.find(k);
    if (it != t.langMap.end()) return it->second[en ? 0 : 1];
  }
  // The set decides whether a key is new, so the list and the log get one entry for each key
  // however often it is asked for.
  if (t.fanYi.insert(k).second) {
    t.meiYouFanYi.push_back("\"" + k + "\"");
    Log::Info(UNTRANSLATED_PREFIX + k);
  }
  return k;
}

const std::unordered_map<std::string, std::vector<std::string>>& multiLangConst::LangMap() { return Get().langMap; }
const std::vector<std::string>& multiLangConst::meiYouFanYi() { return Get().meiYouFanYi; }
const std::unordered_set<std::string>& multiLangConst::fanYi() { return Get().fanYi; }

}  // namespace fp
