#include "support/engine_fixture.h"

#include <atomic>
#include <chrono>
#include <random>

#include <unistd.h>

namespace fp::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  std::random_device rd;
  for (;;) {
    auto name = "flagpoint-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                std::to_string(rd() % 100000);
    path_ = base / name;
    std::error_code ec;
    if (std::filesystem::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
  Engine::Reset();
  dir_ = std::make_unique<TempDir>();
  dataDir_ = dir_->path();
  Application::SetPersistentDataPath(dataDir_.string());
}

void EngineTest::TearDown() {
  Engine::Reset();
  dir_.reset();
}

}  // namespace fp::test
