/*
 * Holds the process-wide settings: folders, arguments, frame-rate limit and quit flag, all in one
 * AppState. Init belongs at start-up, since it takes the data folder from the arguments; otherwise
 * each path is filled in on its first read from the environment or a fallback. Problems with the
 * data folder come back from Init as text, while SetPersistentDataPath only logs them.
 */
#include "engine/runtime/application.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"

#ifndef FP_CONTENT_DIR
// Used when the build defines no content folder. It is relative, so it depends on the working
// directory.
#define FP_CONTENT_DIR "content"
#endif

namespace fp {
namespace {

struct AppState {
  std::string dataPath;
  std::string persistentPath;
  std::string streamingPath;
  std::vector<std::string> args;
  int targetFrameRate = -1;
  bool quit = false;
};

// The state is constructed on the first call, so it is ready even when used during static
// initialisation.
AppState& A() {
  static AppState a;
  return a;
}

// The first variable that is set and not empty wins. With only HOME=/home/u the result is
// /home/u/.local/share/flagpoint.
std::string DefaultPersistentPath() {
  if (const char* env = std::getenv("FLAGPOINT_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/flagpoint";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/flagpoint";
  return "flagpoint-data";
}

std::string DefaultDataPath() {
  if (const char* env = std::getenv("FLAGPOINT_CONTENT_DIR"); env && *env) return env;
  return FP_CONTENT_DIR;
}

}  // namespace

std::string Application::Init(const std::vector<std::string>& args) {
  A().args = args;
  std::string path = DefaultPersistentPath();
  // Stopping one short of the end keeps args[i + 1] in range, so a trailing --data-dir without a
  // value is ignored. If the option is repeated, the last one wins.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--data-dir") path = args[i + 1];
  std::string error = CheckPersistentDataPath(path);
  if (error.empty()) A().persistentPath = path;
  return error;
}

// Returns an empty string when the folder can be used, otherwise the reason. It is more than a
// query: a missing folder is created, parents included.
std::string Application::CheckPersistentDataPath(const std::string& path) {
  namespace fs = std::filesystem;
  if (path.empty()) return "the data folder path is empty";
  const std::string quoted = "the data folder '" + path + "' ";
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (fs::exists(st) && !fs::is_directory(st)) return quoted + "is not a folder";
  if (!fs::exists(st)) {
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) return quoted + "cannot be created: " + (ec ? ec.message() : "unknown error");
  }
  // Writing is what the folder is for: prove it with a probe file that is removed at once.
  std::string probe = path + "/.write-probe-XXXXXX";
  // mkstemp replaces the X characters in place, so it needs a writable, null-terminated buffer;
  // the unlink then uses the name it produced.
  std::vector<char> buf(probe.begin(), probe.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0) return quoted + "is not writable: " + std::strerror(errno);
  ::close(fd);
  ::unlink(buf.data());
  return {};
}

const std::string& Application::dataPath() {
  if (A().dataPath.empty()) A().dataPath = DefaultDataPath();
  return A().dataPath;
}

void Application::SetDataPath(std::string path) { A().dataPath = std::move(path); }

const std::string& Application::persistentDataPath() {
  if (A().persistentPath.empty()) SetPersistentDataPath(DefaultPersistentPath());
  return A().persistentPath;
}

// The path is stored even when the folder cannot be created, so later file operations there may
// fail.
void Application::SetPersistentDataPath(std::string path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) Log::Error("Cannot create the data folder '" + path + "': " + ec.message());
  A().persistentPath = std::move(path);
}

const std::string& Application::streamingAssetsPath() {
  // Built once from dataPath() and then kept, so SetDataPath influences it only if called before
  // the first read.
  if (A().streamingPath.empty()) A().streamingPath = dataPath() + "/streaming";
  return A().streamingPath;
}

const std::vector<std::string>& Application::commandLineArgs() { return A().args; }
int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { A().targetFrameRate = fps; }
bool Application::isMobilePlatform() { return false; }
RuntimePlatform Application::platform() { return RuntimePlatform::LinuxPlayer; }

const std::string& Application::version() {
  static const std::string v = "0.1.0";
  return v;
}

bool Application::isDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void Application::Quit() { A().quit = true; }
bool Application::quitRequested() { return A().quit; }
void Application::ResetQuit() { A().quit = false; }

namespace {
// The run's reset lifts the frame-rate limit (the paths are the program's start-up settings and stay).
const bool kApplicationReset = RunReset::Add("Application", [] {
  A().targetFrameRate = -1;
});
}  // namespace

}  // namespace fp
