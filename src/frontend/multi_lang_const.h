#pragma once
// The visible text for a simplified-Chinese key in the current language.
#include <string>
#include <string_view>
#include <unordered_map>

namespace fp {

class multiLangConst {
 public:
  // The text for the key in the current language; a missing key (or the key language itself)
  // gives the key unchanged.
  static std::string GetValue(std::string_view text);

  // The current language ("cn", "en" or "ft") and the table behind it, loaded by the front end.
  static void SetLanguage(std::string language);
  static const std::string& language();
  static void SetEntry(std::string_view language, std::string key, std::string value);
  static void Clear();
};

}  // namespace fp
