#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class PrefsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PlayerPrefs::Reload();
  }
  std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
  PlayerPrefs::SetInt("t_music", 1);
  PlayerPrefs::SetFloat("s_volume", 0.75f);
  PlayerPrefs::SetString("d_language", "中文");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();  // as a new process would
  EXPECT_EQ(PlayerPrefs::GetInt("t_music"), 1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("s_volume"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("d_language"), "中文");
  EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath() + ".tmp"));
}

TEST_F(PrefsTest, MissingOrMistypedKeysAnswerTheDefault) {
  PlayerPrefs::SetFloat("f", 2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("f", 7), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("none", 3), 3);
  EXPECT_TRUE(PlayerPrefs::HasKey("f"));
  PlayerPrefs::DeleteKey("f");
  EXPECT_FALSE(PlayerPrefs::HasKey("f"));
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}

TEST_F(PrefsTest, AStoreCutInHalfIsReportedKeptAsideAndDefaultsUsed) {
  PlayerPrefs::SetInt("score", 42);
  PlayerPrefs::SetString("name", "a fairly long player name to cut through");
  ASSERT_TRUE(PlayerPrefs::Save());
  std::string whole = ReadFile(PlayerPrefs::FilePath());
  {
    std::ofstream out(PlayerPrefs::FilePath(), std::ios::trunc);
    out << whole.substr(0, whole.size() / 2);
  }
  PlayerPrefs::Reload();
  LogCapture log;
  Log::SetEcho(false);
  EXPECT_EQ(PlayerPrefs::GetInt("score", -1), -1);
  Log::SetEcho(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "corrupt"));
  EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath() + ".bad"));
  // The game goes on and saves a good store again.
  PlayerPrefs::SetInt("score", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("score"), 1);
}

}  // namespace
}  // namespace fp
