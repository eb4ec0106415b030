/*
 * Gives each engine test a reset engine and a temporary folder of its own, which doubles as the
 * persistent data folder. SetUp resets before it sets the path, and TearDown resets again before
 * the folder is deleted, so the engine is unloaded while its files still exist.
 */
#include "support/engine_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "engine/startup/engine_startup.h"

namespace fp::test {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/flagpoint-test-XXXXXX";
  // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = buf.data();
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempDir::Entries() const {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(path_)) names.push_back(e.path().filename().string());
  // Directory iteration order is unspecified; sorting lets tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

bool RenderResourcesRequired() {
  const char* v = std::getenv(REQUIRE_GL_ENV);
  return v && *v && std::string(v) != "0";
}

void EngineTest::SetUp() {
  // As the program does at start-up, so copies re-point their references as they do there.
  StartEngineLibraries();
  Engine::Reset();
  dir_ = std::make_unique<TempDir>();
  Application::SetPersistentDataPath(dir_->path());
}

void EngineTest::TearDown() {
  Engine::Reset();
  dir_.reset();
}

}  // namespace fp::test
