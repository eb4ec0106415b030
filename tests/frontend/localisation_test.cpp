// The text table and its lookup: the built-in table's rows, the look-up per language, and the
// once-only report of an untranslated key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unordered_set>

#include "core/game_manager.h"
#include "engine/runtime/log.h"
#include "core/multi_lang_const.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class LocalisationTest : public test::EngineTest {
 protected:
  void TearDown() override {
    GameManager::gameLanguage = "cn";
    test::EngineTest::TearDown();
  }
  static std::string Lookup(const char* language, const std::string& key) {
    GameManager::gameLanguage = language;
    return multiLangConst::GetValue(key);
  }
};

bool HasHanCharacter(const std::string& s) {
  // U+3400..U+9FFF in UTF-8: lead bytes 0xE3 (from 0x90) to 0xE9.
  for (size_t i = 0; i + 2 < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]), d = static_cast<unsigned char>(s[i + 1]);
    if ((c == 0xE3 && d >= 0x90) || (c >= 0xE4 && c <= 0xE9)) return true;
  }
  return false;
}

TEST_F(LocalisationTest, BuiltInTableHolds467DistinctKeysInOrderWithBothTexts) {
  std::vector<multiLangConst::Row> rows;
  SerialResult r = multiLangConst::ReadTable(multiLangConst::TablePath(), rows);
  ASSERT_TRUE(r) << r.message();
  ASSERT_EQ(rows.size(), 467u);
  EXPECT_EQ(multiLangConst::LangMap().size(), 467u);
  // The first, some middle and the last keys, in the order the table adds them.
  const std::pair<size_t, const char*> placed[] = {{0, "名字"},       {36, "雷霆出击"}, {37, "司登冲锋枪"},
                                                   {81, " 击败"},     {391, "塔井区"},  {399, "倉庫走廊"},
                                                   {439, "级"},      {440, "击败敌人，并获得胜利"},
                                                   {441, "ASSAULT"},  {465, "LAGOON"},
                                                   {466, "统治开始于 "}};
  for (auto [index, key] : placed) EXPECT_EQ(rows[index].key, key) << index;
  // Only the four keys whose meaning the English sentence carries elsewhere have no English text;
  // every traditional-Chinese text is filled, and no English text is left in Chinese.
  std::vector<std::string> emptyEnglish;
  for (const multiLangConst::Row& row : rows) {
    if (row.en.empty()) emptyEnglish.push_back(row.key);
    EXPECT_FALSE(row.ft.empty()) << row.key;
    EXPECT_FALSE(HasHanCharacter(row.en)) << row.key << " -> " << row.en;
  }
  EXPECT_EQ(emptyEnglish, (std::vector<std::string>{" 击败", "点", " 人", "级"}));
}

TEST_F(LocalisationTest, LooksTheKeyUpInTheCurrentLanguage) {
  struct Case {
    const char* language;
    const char* key;
    const char* want;
  };
  const Case cases[] = {
      {"en", " 人", ""},           {"en", "被 ", "KILLED BY"},  {"en", "装备", "Equipment"}, {"en", "装备 ", "select"},
      {"en", "等 级 ", "LEVEL "},  {"en", "等级", "Level"},     {"ft", "获胜", "獲勝"},      {"ft", " 击败", " 擊敗"},
      {"ft", "逃生倉", "逃生倉"},   {"en", "逃生倉", "Escape Pod"}, {"cn", "获胜", "获胜"},     {"en", "变异者", "Mutator Lv"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lookup(c.language, c.key), c.want) << c.language << " " << c.key;
}

TEST_F(LocalisationTest, UntranslatedKeyIsReportedOnceAndComesBackUnchanged) {
  struct Case {
    const char* language;
    const char* key;
    bool reported;
  };
  // Each key is new to this process; "cn" never reports, an unknown code reports even table keys.
  const Case cases[] = {{"en", "没有这个键A", true}, {"ft", "没有这个键B", true}, {"cn", "没有这个键C", false},
                        {"xx", "秒", true}};
  for (const Case& c : cases) {
    const size_t before = multiLangConst::meiYouFanYi().size();
    for (int i = 0; i < 2; ++i) {
      LogCapture log;
      EXPECT_EQ(Lookup(c.language, c.key), c.key);
      EXPECT_EQ(log.Contains(std::string(multiLangConst::UNTRANSLATED_PREFIX) + c.key), c.reported && i == 0) << c.key;
    }
    EXPECT_EQ(multiLangConst::meiYouFanYi().size(), before + (c.reported ? 1 : 0)) << c.key;
    if (c.reported) {
      EXPECT_EQ(multiLangConst::meiYouFanYi().back(), std::string("\"") + c.key + "\"");
    }
    EXPECT_EQ(multiLangConst::fanYi().count(c.key), c.reported ? 1u : 0u);
  }
}

TEST_F(LocalisationTest, BadTableDocumentIsRefusedWithItsFileAndFault) {
  struct Case {
    const char* name;
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
      {"broken", "{\"format\": \"flagpoint-texts\", \"rows\": [", "broken.json"},
      {"format", "{\"format\": \"other\", \"version\": 1, \"rows\": []}", "not a text table"},
      {"version", "{\"format\": \"flagpoint-texts\", \"version\": 9, \"rows\": []}", "version 9"},
      {"twice", "{\"format\": \"flagpoint-texts\", \"version\": 1, \"rows\": [{\"key\": \"a\"}, {\"key\": \"a\"}]}",
       "listed twice"},
      {"empty", "{\"format\": \"flagpoint-texts\", \"version\": 1, \"rows\": [{\"key\": \"\"}]}", "empty key"},
  };
  for (const Case& c : cases) {
    const std::string path = dataDir() + "/" + c.name + ".json";
    std::ofstream(path) << c.text;
    std::vector<multiLangConst::Row> rows{{"x", "y", "z"}};
    SerialResult r = multiLangConst::ReadTable(path, rows);
    EXPECT_FALSE(r) << c.name;
    EXPECT_NE(r.message().find(c.fault), std::string::npos) << r.message();
    EXPECT_NE(r.message().find(path), std::string::npos) << r.message();
    EXPECT_TRUE(rows.empty()) << c.name;
  }
  // A pipe where the table should be is refused at once, not waited on; so is an oversized table.
  const std::string fifo = dataDir() + "/fifo.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = dataDir() + "/huge.json";
  std::ofstream(huge) << "{";
  std::filesystem::resize_file(huge, multiLangConst::MAX_TABLE_BYTES + 1);
  for (const auto& [path, fault] : {std::pair{fifo, "not a plain file"}, std::pair{huge, "more than the 16777216"}}) {
    std::vector<multiLangConst::Row> rows{{"x", "y", "z"}};
    SerialResult r = multiLangConst::ReadTable(path, rows);
    EXPECT_FALSE(r) << path;
    EXPECT_NE(r.message().find(fault), std::string::npos) << r.message();
    EXPECT_NE(r.message().find(path), std::string::npos) << r.message();
    EXPECT_TRUE(rows.empty()) << path;
  }
}

}  // namespace
}  // namespace fp
