/*
 * Checks that stored preferences survive a save and reload, and that a damaged, out-of-range or
 * misplaced store file is reported without losing data. The tests share one store reached through
 * static calls, so each starts from a reload in the fixture. A typical case writes the file by
 * hand, calls Reload, starts a LogCapture and then reads a key. That order matters: the file is
 * read at the first access after Reload, which is when warnings and ".bad" copies appear. Echo is
 * switched off around the accesses expected to log and back on afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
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
    // Values held in memory would otherwise carry over from the test before. It comes after the
    // base set-up so that the store is read in the environment that set-up prepares.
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
  // A finished save leaves no temporary file beside the store.
  EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath() + ".tmp"));
}

TEST_F(PrefsTest, MissingOrMistypedKeysAnswerTheDefault) {
  PlayerPrefs::SetFloat("f", 2.5f);
  // A key holding a float is not converted: GetInt answers the default 7, not 2 cut from 2.5,
  // while HasKey still finds the key.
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
    // The inner scope closes the stream, so the half file is fully on disk before Reload.
    std::ofstream out(PlayerPrefs::FilePath(), std::ios::trunc);
    out << whole.substr(0, whole.size() / 2);
  }
  PlayerPrefs::Reload();
  // Capturing starts after Reload and still has to see the error, because the load happens inside
  // the GetInt below.
  LogCapture log;
  Log::SetEcho(false);
  // Nothing is salvaged from the intact first half: the caller's -1 comes back, not 42.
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

TEST_F(PrefsTest, StoredNumbersOutsideTheStoresRangeAreIgnoredNotWrapped) {
  {
    std::ofstream out(PlayerPrefs::FilePath());
    // "big" is 2^32 and would wrap to 0 in 32 bits; "low" is one below the smallest int and would
    // wrap to 2147483647. "huge" exceeds the largest float, about 3.4e38, while "tiny" just fits.
    // "max" and "min" are the int limits themselves and must be accepted.
    out << R"({"big": 4294967296, "low": -2147483649, "huge": 1e300, "max": 2147483647, "min": -2147483648,
               "half": 3.5, "tiny": -3.4e38})";
  }
  PlayerPrefs::Reload();
  LogCapture log;
  Log::SetEcho(false);
  // This first read loads the whole file, so the warnings for all the keys are logged here, while
  // echo is off.
  EXPECT_EQ(PlayerPrefs::GetInt("max"), 2147483647);
  Log::SetEcho(true);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), -2147483648);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("half"), 3.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("tiny"), -3.4e38f);
  // Each rejected key is absent altogether rather than clamped, and is named in a warning of its
  // own.
  for (const char* key : {"big", "low", "huge"}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("'") + key + "'")) << key;
  }
  // The values left out are not lost: the file as it was is kept in a ".bad" copy before the next
  // save drops them.
  const std::string bad = PlayerPrefs::FilePath() + ".bad";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept as '" + bad + "'"));
  EXPECT_TRUE(PlayerPrefs::Save());
  // Read after the save, which has rewritten the store itself; the copy must still hold the
  // original text, digit for digit.
  std::ifstream kept(bad);
  const std::string text((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_NE(text.find("\"big\": 4294967296"), std::string::npos) << text;
  EXPECT_NE(text.find("\"huge\": 1e300"), std::string::npos) << text;
  // One copy per reading, however many values were left out.
  EXPECT_FALSE(std::filesystem::exists(bad + ".2"));
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefusedWhenSetSoWhatIsSavedReadsBack) {
  // A good value goes in first, so that the refused ones can be seen to leave it unchanged.
  PlayerPrefs::SetFloat("v", 0.5f);
  LogCapture log;
  Log::SetEcho(false);
  // JSON has no way to write NaN or an infinity, so storing one would give a file that does not
  // read back.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()})
    PlayerPrefs::SetFloat("v", bad);
  Log::SetEcho(true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not a finite number"));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reload();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("v"), 0.5f);
}

TEST_F(PrefsTest, TemporaryFilesOfInterruptedSavesAreRemovedOnLoad) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(PlayerPrefs::FilePath()).parent_path();
  // Each temporary ofstream closes at the end of its statement, so the files are complete before
  // the reload.
  for (const char* name : {".prefs.json.tmp-a1B2c3", ".prefs.json.tmp-zzzzzz"}) std::ofstream(dir / name) << "{";
  std::ofstream(dir / ".other.json.tmp-a1B2c3") << "{";  // another file's: not ours to remove
  PlayerPrefs::Reload();
  // The key does not matter; any access makes the store load, and the clean-up belongs to the
  // load.
  PlayerPrefs::HasKey("x");
  EXPECT_FALSE(fs::exists(dir / ".prefs.json.tmp-a1B2c3"));
  EXPECT_FALSE(fs::exists(dir / ".prefs.json.tmp-zzzzzz"));
  EXPECT_TRUE(fs::exists(dir / ".other.json.tmp-a1B2c3"));
}

TEST_F(PrefsTest, EachCorruptionIsKeptInItsOwnCopy) {
  namespace fs = std::filesystem;
  LogCapture log;
  Log::SetEcho(false);
  // Three different breaks: an object without its value, an unclosed array and a bare word. Each
  // round overwrites the same store path, so the earlier text survives just in its copy. The
  // copies are numbered in order: ".bad", ".bad.2", ".bad.3".
  for (const char* damaged : {"{\"first\": ", "[\"second\"", "third"}) {
    std::ofstream(PlayerPrefs::FilePath(), std::ios::trunc) << damaged;
    PlayerPrefs::Reload();
    PlayerPrefs::HasKey("x");
  }
  Log::SetEcho(true);
  EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".bad"), "{\"first\": ");
  EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".bad.2"), "[\"second\"");
  EXPECT_EQ(ReadFile(PlayerPrefs::FilePath() + ".bad.3"), "third");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept as '" + PlayerPrefs::FilePath() + ".bad.3'"));
}

TEST_F(PrefsTest, AFolderInThePlaceOfTheStoreIsReportedAsSuch) {
  // A directory now occupies the store's path, so it can be neither read as text nor replaced by a
  // save.
  std::filesystem::create_directories(PlayerPrefs::FilePath());
  PlayerPrefs::Reload();
  LogCapture log;
  Log::SetEcho(false);
  EXPECT_EQ(PlayerPrefs::GetInt("x", 5), 5);
  PlayerPrefs::SetInt("x", 1);
  // Save has to return false here; setting the value in memory beforehand is still allowed.
  EXPECT_FALSE(PlayerPrefs::Save());
  Log::SetEcho(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a file"));
  // Parsing the folder as if it were an empty file would give this misleading message, so the kind
  // of path has to be checked first.
  EXPECT_FALSE(log.Contains(LogLevel::Error, "unexpected end of input"));
  EXPECT_TRUE(std::filesystem::is_directory(PlayerPrefs::FilePath()));
}

TEST_F(PrefsTest, AStoreNestedTooDeepIsRefusedAsCorrupt) {
  // The brackets balance, so the depth of 100000 is the sole reason to refuse it. A parser
  // recursing once per level without a limit could run out of stack here.
  std::ofstream(PlayerPrefs::FilePath()) << "{\"a\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
  PlayerPrefs::Reload();
  LogCapture log;
  Log::SetEcho(false);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  Log::SetEcho(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nested deeper than"));
}

}  // namespace
}  // namespace fp
