#pragma once
#include <cstdint>
// The localisation lookup: a visible text is written in simplified Chinese, and that text is the
// key under which the table holds its English and traditional-Chinese versions. The current
// language is the game manager's code: "cn" gives the key itself, "en" the English text, "ft" the
// traditional-Chinese text. A key the table lacks (or any other code) comes back unchanged and is
// logged once per process.
//
// The table is content (content/localisation/texts.json), read once on the first look-up.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/object/reflect.h"
#include "engine/serial/serial_error.h"

namespace fp {

class multiLangConst {
 public:
  // One row of the table document.
  struct Row {
    std::string key;
    std::string en;
    std::string ft;
    template <class V>
    void Reflect(V& v) {
      v("key", key);
      v("en", en);
      v("ft", ft);
    }
  };
  // The table document: its rows in the order the table adds them.
  struct Document {
    std::string format;
    int version = 0;
    std::vector<Row> rows;
    template <class V>
    void Reflect(V& v) {
      v("format", format);
      v("version", version);
      v("rows", rows);
    }
  };
  static constexpr const char* FORMAT = "flagpoint-texts";
  static constexpr int VERSION = 1;
  // The largest table read: far above the built-in one, small enough that reading it costs little.
  static constexpr std::uintmax_t MAX_TABLE_BYTES = std::uintmax_t{16} << 20;
  // The log line of an untranslated key is this prefix followed by the key.
  static constexpr const char* UNTRANSLATED_PREFIX = "没有翻译:";

  // The text of the key in the current language (see above).
  static std::string GetValue(std::string_view key);

  // Key to [English, traditional Chinese]; filled on the first use, never changed afterwards.
  static const std::unordered_map<std::string, std::vector<std::string>>& LangMap();
  // Every untranslated key met, in double quotes, in the order met.
  static const std::vector<std::string>& meiYouFanYi();
  // The keys already reported as untranslated.
  static const std::unordered_set<std::string>& fanYi();

  // Where the table document lives: Application::dataPath() + "/localisation/texts.json".
  static std::string TablePath();
  // Reads a table document: its format and version checked, every row with a non-empty key, keys
  // distinct. On a fault `rows` is left empty and the result names the file and the fault.
  static SerialResult ReadTable(const std::string& path, std::vector<Row>& rows);
};

}  // namespace fp
