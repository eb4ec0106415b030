#include "engine/prefs/player_prefs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "engine/io/file.h"
#include "engine/io/io_error.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"

namespace fp {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
  bool loaded = false;
  std::string loadedFrom;
  std::map<std::string, Value, std::less<>> values;
};

Store& S() {
  static Store s;
  return s;
}

void LoadFrom(const std::string& path) {
  Store& s = S();
  s.values.clear();
  s.loaded = true;
  s.loadedFrom = path;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(buffer.str());
    if (!doc.is_object()) throw std::runtime_error("the top level is not an object");
  } catch (const std::exception& e) {
    std::string bad = path + ".bad";
    std::filesystem::rename(path, bad, ec);
    Log::Error("The preferences file '" + path + "' is corrupt (" + e.what() + "); it was kept as '" + bad +
               "' and defaults are used");
    return;
  }
  for (auto& [key, v] : doc.items()) {
    if (v.is_number_integer())
      s.values[key] = v.get<int>();
    else if (v.is_number_float())
      s.values[key] = v.get<float>();
    else if (v.is_string())
      s.values[key] = v.get<std::string>();
    else
      Log::Warning("Preference '" + key + "' has an unsupported value and is ignored");
  }
}

Store& Loaded() {
  std::string path = PlayerPrefs::FilePath();
  if (!S().loaded || S().loadedFrom != path) LoadFrom(path);
  return S();
}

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

void PlayerPrefs::Reload() { S().loaded = false; }

int PlayerPrefs::GetInt(std::string_view key, int d) { return Get<int>(key, d); }
float PlayerPrefs::GetFloat(std::string_view key, float d) { return Get<float>(key, d); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view d) { return Get<std::string>(key, std::string(d)); }
void PlayerPrefs::SetInt(std::string_view key, int value) { Loaded().values[std::string(key)] = value; }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Loaded().values[std::string(key)] = value; }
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
