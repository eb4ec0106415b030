#pragma once
// The key-value preferences store: ints, floats and strings by key, kept as "prefs.json" in the
// persistent data folder. Reads are served from memory; Save writes the file atomically (a
// temporary file renamed into place), so a crash never leaves a half-written store. A corrupt
// store is reported, kept aside as "prefs.json.bad", and the game starts from defaults.
#include <string>
#include <string_view>

namespace fp {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store to disk; false (and an error in the log) when it could not be written.
  static bool Save();

  // The file the store lives in (in the current persistent data folder).
  static std::string FilePath();
  // Forgets what is in memory so the next access reads the file again (tests, a folder change).
  static void Reload();
};

}  // namespace fp
