#pragma once
// A clean engine for each test (EngineTest): everything unloaded, the clock at zero, a fixed frame time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/time.h"

namespace fp::test {

// The environment switch that turns a missing OpenGL context or font from a skip into a failure.
// .ci/run sets it, so a runner without offscreen GL or the CJK font cannot pass by skipping.
inline constexpr const char* REQUIRE_GL_ENV = "FP_REQUIRE_GL";
// Whether REQUIRE_GL_ENV is set to something other than "" or "0".
bool RenderResourcesRequired();

// In a test body or SetUp, where the GL context or the font is missing:
//   if (!device.ok()) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << error);
// skips with the message, or fails with it when RenderResourcesRequired().
#define FP_SKIP_OR_FAIL(message)                                                                   \
  do {                                                                                             \
    if (::fp::test::RenderResourcesRequired()) {                                                   \
      GTEST_FAIL() << message << " (" << ::fp::test::REQUIRE_GL_ENV << " is set: this must run)"; \
    } else {                                                                                       \
      GTEST_SKIP() << message;                                                                     \
    }                                                                                              \
  } while (0)

// A unique temporary folder, removed when this goes out of scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  const std::string& str() const { return path_; }
  // The path of `name` inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Names of everything directly in the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs n frames of `dt` seconds each.
  void Step(int n = 1, float dt = 0.02f) { Engine::RunFrames(n, dt); }
  // A fresh folder for this test, removed afterwards; also the persistent data folder.
  const std::string& dataDir() const { return dir_->path(); }

 private:
  std::unique_ptr<TempDir> dir_;
};

}  // namespace fp::test
