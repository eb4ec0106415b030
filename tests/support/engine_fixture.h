#pragma once
// A clean engine for each test (EngineTest): everything unloaded, the clock at zero, a fixed frame time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

namespace fp::test {

// A unique temporary folder, removed when this goes out of scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs n frames of `dt` seconds each.
  void Step(int n = 1, float dt = 0.02f) { Engine::RunFrames(n, dt); }
  // A fresh folder for this test, removed afterwards; also the persistent data folder.
  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  std::unique_ptr<TempDir> dir_;
  std::filesystem::path dataDir_;
};

}  // namespace fp::test
