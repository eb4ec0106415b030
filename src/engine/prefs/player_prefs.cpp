/*
 * Keeps preferences in one process-wide map and carries them between memory and a JSON file.
 * Getters, setters, deletes and Save reach the map through Loaded(), which reads the file on first
 * use and again when the data folder's path has changed. Setters touch memory only, so changes not
 * yet passed to Save are dropped by such a re-read. A missing, unreadable or corrupt file leaves
 * an empty map, and the getters then answer with the caller's default.
 */
#include "engine/prefs/player_prefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/io/file.h"
#include "engine/io/io_error.h"
#include "engine/io/json_limits.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  bool loaded = false;
  // The path the values were read from: Loaded compares it with the current one, and Save writes
  // back to it.
  std::string loadedFrom;
  // The transparent comparator lets find and count take a string_view without building a
  // std::string for the lookup.
  std::map<std::string, Value, std::less<>> values;
};

Store& S() {
  static Store s;
  return s;
}

// A value the store can hold exactly, or none: integers must fit an int and floats a finite
// float, so what is saved reads back the same.
std::optional<Value> StoredValue(const nlohmann::json& v) {
  // The range is checked before narrowing: 2147483647 is kept, 2147483648 gives none. Unsigned
  // values are compared as uint64_t, because one above the int64_t range would come out wrong if
  // read as signed.
  if (v.is_number_integer()) {
    if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                               : (v.get<int64_t>() < std::numeric_limits<int>::min() ||
                                  v.get<int64_t>() > std::numeric_limits<int>::max()))
      return std::nullopt;
    return Value(static_cast<int>(v.get<int64_t>()));
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (!FitsFloat(d)) return std::nullopt;
    return Value(static_cast<float>(d));
  }
  if (v.is_string()) return Value(v.get<std::string>());
  // Booleans, nulls, arrays and objects have no alternative in Value, so LoadFrom warns about them
  // and leaves them out.
  return std::nullopt;
}

void LoadFrom(const std::string& path) {
  Store& s = S();
  s.values.clear();
  // Set before the file is touched, so each early return below leaves a usable empty store and a
  // bad file is not read again on the next access.
  s.loaded = true;
  s.loadedFrom = path;
  // Saves cut short by a crash leave their temporary files (the next save removes them too).
  File::RemoveStaleTemporaries(path);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  if (!std::filesystem::is_regular_file(path, ec)) {
    Log::Error("The preferences file '" + path + "' is not a file (a folder has its name); defaults are used and "
               "nothing can be saved until it is removed");
    return;
  }
  std::string text;
  try {
    text = File::ReadAllText(path);
  } catch (const IoError& e) {
    Log::Error(std::string("The preferences could not be read; defaults are used: ") + e.what());
    return;
  }
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text, JsonDepthGuard<nlohmann::json>());
    // Valid JSON of the wrong shape, such as a list, is thrown into the same handling as a syntax
    // error.
    if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
  } catch (const std::exception& e) {
    std::string kept;
    try {
      kept = "it was kept as '" + File::MoveAside(path) + "'";
    } catch (const IoError& moveError) {
      kept = std::string("it could not be kept aside: ") + moveError.what();
    }
    Log::Error("The preferences file '" + path + "' is corrupt (" + e.what() + "); " + kept + " and defaults are used");
    return;
  }
  std::string copy;  // where the file as it was is kept, once a value had to be left out
  for (auto& [key, v] : doc.items()) {
    if (std::optional<Value> value = StoredValue(v)) {
      s.values[key] = std::move(*value);
      continue;
    }
    // The next save leaves the value out: the file as it was is kept first, so nothing is lost.
    if (copy.empty()) {
      try {
        copy = "the file as it was is kept as '" + File::CopyAside(path) + "'";
      } catch (const IoError& e) {
        copy = std::string("the file could not be kept aside: ") + e.what();
      }
    }
    Log::Warning("Preference '" + key + "' in '" + path + "' has a value the store cannot hold (" + v.dump() +
                 ") and is ignored; " + copy);
  }
}

Store& Loaded() {
  std::string path = PlayerPrefs::FilePath();
  if (!S().loaded || S().loadedFrom != path) LoadFrom(path);
  return S();
}

// The stored type must match exactly, with no conversion: after SetInt("a", 3), GetFloat("a",
// 1.0f) returns 1.0f, although HasKey("a") is true.
template <class T>
T Get(std::string_view key, T fallback) {
  auto& values = Loaded().values;
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}

}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.json"; }

// Only lowers the flag; the old values, unsaved changes included, go when the next access runs
// LoadFrom.
void PlayerPrefs::Reload() { S().loaded = false; }

int PlayerPrefs::GetInt(std::string_view key, int d) { return Get<int>(key, d); }
float PlayerPrefs::GetFloat(std::string_view key, float d) { return Get<float>(key, d); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view d) { return Get<std::string>(key, std::string(d)); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Loaded().values[std::string(key)] = value; }
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  // The file holds JSON numbers, which have no NaN or infinity: such a value could not be read back.
  if (!std::isfinite(value)) {
    Log::Warning("Preference '" + std::string(key) + "' is not set: " + std::to_string(value) + " is not a finite number");
    return;
  }
  Loaded().values[std::string(key)] = value;
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Loaded().values[std::string(key)] = std::string(value);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Loaded().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& values = Loaded().values;
  auto it = values.find(key);
  if (it != values.end()) values.erase(it);
}

void PlayerPrefs::DeleteAll() { Loaded().values.clear(); }

bool PlayerPrefs::Save() {
  Store& s = Loaded();
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, v] : s.values) {
    // Each value is written as its own JSON type, and 3.0f is written as 3.0, so it comes back as
    // a float and not as an int.
    std::visit([&](auto& x) { doc[key] = x; }, v);
  }
  try {
    File::WriteAllText(s.loadedFrom, doc.dump(2) + "\n");
  } catch (const IoError& e) {
    Log::Error(std::string("The preferences could not be saved: ") + e.what());
    return false;
  }
  return true;
}

}  // namespace fp
