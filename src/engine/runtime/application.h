#pragma once
// Where the game's files are and how the process is asked to stop.
#include <string>
#include <vector>

namespace fp {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
 public:
  // Reads --data-dir DIR from the arguments, else FLAGPOINT_DATA_DIR, else the XDG data folder,
  // and makes it the persistent data folder. Returns "" when it is usable, else a message naming
  // the folder and the fault (the folder is then not used and nothing has been written).
  static std::string Init(const std::vector<std::string>& args);
  // The built-in content folder (content/ of the source tree, or FLAGPOINT_CONTENT_DIR).
  static const std::string& dataPath();
  static void SetDataPath(std::string path);
  // Where the game keeps what it writes (preferences, saves, mods); created on first use.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // Why `path` cannot hold the game's files ("" when it can): empty, not a folder, not creatable
  // or not writable. Creates the folder when it is missing.
  static std::string CheckPersistentDataPath(const std::string& path);
  static const std::string& streamingAssetsPath();
  static const std::vector<std::string>& commandLineArgs();

  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool isPlaying() { return true; }
  static bool isMobilePlatform();
  static RuntimePlatform platform();
  static const std::string& version();
  static bool isDebugBuild();

  static void Quit();
  static bool quitRequested();
  // Engine reset: forget a quit request.
  static void ResetQuit();
};

}  // namespace fp
