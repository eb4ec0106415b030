/*
 * Pins down the configuration record that sets how many adverts a weapon costs: how its weapon
 * list becomes a map, what lookups by name answer, how JSON text fills a record, and that the
 * packaged data covers the built-in weapons. A record is filled on its own first, in code or by
 * FromJson, and the static lookups see it once SetIns has made it current. The current record is
 * shared by the whole process, so the fixture restores the defaults around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/runtime/application.h"
#include "services/config_dyncmic_client.h"

namespace fp {
namespace {

class ConfigRecord : public ::testing::Test {
 protected:
  // Resetting first covers a record left current by another suite in the same process; resetting
  // afterwards keeps this suite's records from leaking out.
  void SetUp() override { ConfigDyncmicClient::ResetToDefaults(); }
  void TearDown() override { ConfigDyncmicClient::ResetToDefaults(); }
};

TEST_F(ConfigRecord, TheWeaponListKeepsTheLastWellFormedCountAndAlwaysFreesRK44) {
  ConfigDyncmicClient r;
  // "M4:5" replaces "M4:3". "bad" has no count, "AK:-1" is negative and "MP5:2:1" has three parts,
  // so those three add nothing. The expected "ak" is the default entry, which the list adds to
  // rather than replaces.
  r.weapon1_ad_list1 = std::vector<std::string>{"M4:3", "bad", "AK:-1", "MP5:2:1", "M4:5"};
  ConfigDyncmicClient::SetIns(r);
  const std::map<std::string, int, std::less<>> expected{{"ak", 0}, {"M4", 5}, {"RK-44", 0}};
  EXPECT_EQ(ConfigDyncmicClient::ins().weaponlist, expected);
  EXPECT_EQ(ConfigDyncmicClient::ins().weapon1_ad_list1->back(), "RK-44:0");
}

TEST_F(ConfigRecord, LimitTimesAndAdvertGatingByName) {
  // An empty name costs 0, while an unlisted one costs 999. WillWatchAD follows the count: false
  // for 0, true for 2 or 999.
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes(""), 0);
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("ak"), 0);
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("AK"), 999) << "names compare exactly";
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("Unlisted"), 999);
  EXPECT_TRUE(ConfigDyncmicClient::WillWatchAD("Unlisted"));
  EXPECT_FALSE(ConfigDyncmicClient::WillWatchAD("ak"));
  EXPECT_TRUE(ConfigDyncmicClient::WillWatchAD("RK-44")) << "not listed before a record is made current";
  ConfigDyncmicClient r;
  r.weapon1_ad_list1 = std::vector<std::string>{"Sniper:2"};
  ConfigDyncmicClient::SetIns(r);
  EXPECT_FALSE(ConfigDyncmicClient::WillWatchAD("RK-44"));
  EXPECT_TRUE(ConfigDyncmicClient::WillWatchAD("Sniper"));
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("Sniper"), 2);
}

TEST_F(ConfigRecord, AbsentKeysKeepTheDefaultsAndAWrongTypeFailsTheWholeRead) {
  ConfigDyncmicClient r;
  std::string error;
  ASSERT_TRUE(ConfigDyncmicClient::FromJson(R"({"url": "https://example.invalid/update", "VCode4": true,
      "EnableADBattleDie": 1, "OrderADReward": ["Meta", "CSJ"], "unknownKey": 5})", r, error))
      << error;
  EXPECT_EQ(r.url, "https://example.invalid/update");
  EXPECT_TRUE(r.VCode[4]);
  EXPECT_FALSE(r.VCode[5]);
  EXPECT_EQ(r.PointSwitch("EnableADBattleDie"), 1);
  EXPECT_EQ(r.PointSwitch("EnableADMain"), 0);
  EXPECT_EQ(r.OrderADReward, (std::vector<std::string>{"Meta", "CSJ"}));
  EXPECT_TRUE(r.OrderADBanner.empty());
  // From here on the keys are absent from the text, so these are the record's own defaults.
  EXPECT_EQ(r.NetworkModeUnlockMatchCount, 3);
  EXPECT_TRUE(r.EnableADReward);
  EXPECT_TRUE(r.EnableADBanner);
  EXPECT_FALSE(r.GoogleTest);
  EXPECT_EQ(r.weapon1_ad_list1, (std::vector<std::string>{"ak:0"}));

  // The url set beforehand shows that a failed read leaves the target as it was. "[]" is valid
  // JSON but not an object, so it fails too.
  ConfigDyncmicClient kept;
  kept.url = "kept";
  EXPECT_FALSE(ConfigDyncmicClient::FromJson(R"({"url": 12})", kept, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(kept.url, "kept");
  EXPECT_FALSE(ConfigDyncmicClient::FromJson("{not json", kept, error));
  EXPECT_FALSE(ConfigDyncmicClient::FromJson("[]", kept, error));
}

// Every weapon of the built-in catalogue is listed (an unlisted one needs 999 adverts and could
// never be chosen); tools/make_game_config.py writes the list.
TEST_F(ConfigRecord, ThePackagedConfigurationListsEveryCatalogueWeapon) {
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  ConfigDyncmicClient r;
  std::string error;
  ASSERT_TRUE(ConfigDyncmicClient::FromJson(read(Application::dataPath() + "/streaming/GameDate_TMX.json"), r, error))
      << error;
  ConfigDyncmicClient::SetIns(r);
  nlohmann::json managers = nlohmann::json::parse(read(Application::dataPath() + "/templates/managers.json"));
  int weapons = 0;
  // A std::function, because the lambda has to call itself. It finds weapon managers at whatever
  // depth they are nested.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.value("type", "") == "WeaponManager")
        for (const auto& w : j["fields"]["weapons"]) {
          ++weapons;
          // 999 is the answer for an unlisted name, so a smaller count proves that the weapon is
          // listed.
          EXPECT_LT(ConfigDyncmicClient::GetLimitTimes(w["name"].get<std::string>()), 999) << w["name"];
        }
      for (const auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (const auto& v : j) walk(v);
    }
  };
  walk(managers);
  // Without this, a walk that met no weapon manager would pass with nothing checked.
  EXPECT_GT(weapons, 10);
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("AK47自动步枪"), 0);
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("Barrett巴雷特狙击步枪"), 2);
}

}  // namespace
}  // namespace fp
