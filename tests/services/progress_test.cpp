/*
 * Drives the static profile functions of RunForever against PlayerPrefs: experience levels, kill
 * counters, weapon unlocking, rental ends and advert counters. The tests write either through
 * RunForever or straight to a stored key and read back through the getters, so key spelling and
 * default values are part of what they pin down. Unlocking also draws on ConfigDyncmicClient and
 * on the map of mod weapons. The rental test relies on the fixture's clock standing at 2027-01-02
 * 10:00:00 until the test moves it.
 */
#include <gtest/gtest.h>

#include "core/multi_lang_const.h"
#include "mods/mod_information.h"
#include "mods/mod_manager.h"
#include "weapons/weapon_manager.h"
#include "support/mobile_fixture.h"

namespace fp {
namespace {

class Progress : public test::MobileTest {};

TEST_F(Progress, LevelsAndRankTitlesFollowTheExperienceBands) {
  const std::string L = multiLangConst::GetValue("等级");
  EXPECT_EQ(RunForever::GetExperience(), 50) << "a fresh profile";
  EXPECT_EQ(RunForever::GetLevel(), 1);
  EXPECT_EQ(RunForever::GetLevelTitle(), L + "1     " + multiLangConst::GetValue("列兵") + "1");
  struct Case {
    int exp, level;
    const char* title;
  };
  // The values sit on both sides of a band edge: 99 is still level 1 and 100 is level 2, 299 and
  // 300 part levels 2 and 3, and 5700 opens level 30, which 100000 does not exceed. A null title
  // skips the title check.
  for (const Case& c : {Case{99, 1, nullptr}, Case{100, 2, "列兵2"}, Case{299, 2, "列兵2"}, Case{300, 3, "三等兵"},
                        Case{5699, 29, "大將軍"}, Case{5700, 30, "元帥"}, Case{100000, 30, "元帥"}}) {
    PlayerPrefs::SetInt("Exp", c.exp);
    EXPECT_EQ(RunForever::GetLevel(), c.level) << c.exp;
    if (c.title)
      EXPECT_EQ(RunForever::GetLevelTitle(), L + std::to_string(c.level) + "     " + multiLangConst::GetValue(c.title))
          << c.exp;
  }
  // Below the first band the title is wholly empty, without even the level prefix.
  PlayerPrefs::SetInt("Exp", -1);
  EXPECT_EQ(RunForever::GetLevel(), 0);
  EXPECT_EQ(RunForever::GetLevelTitle(), "");
  // Deleting the keys also removes the -1, so the default is back: 50 + 60 = 110. SetExperience
  // adds to the total and does not overwrite it.
  PlayerPrefs::DeleteAll();
  RunForever::SetExperience(60);
  EXPECT_EQ(RunForever::GetExperience(), 110) << "adds to the default 50";
}

TEST_F(Progress, KillCountersAreCappedAndANewDayDeletesThem) {
  // Each call adds its argument, and both loops overshoot on purpose: 25 against a cap of 20, and
  // 11 against a cap of 10.
  for (int i = 0; i < 25; ++i) RunForever::SetPrimaryKillCount(1);
  for (int i = 0; i < 11; ++i) RunForever::SetBombKillCount(1);
  EXPECT_EQ(RunForever::GetPrimaryKillCount(), 20);
  EXPECT_EQ(RunForever::GetBombKillCount(), 10);
  PlayerPrefs::SetString("Task1", "done");
  RunForever::DeleteUpdateTaskData();
  EXPECT_EQ(RunForever::GetPrimaryKillCount(), 0);
  EXPECT_EQ(RunForever::GetBombKillCount(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("Task1"));
  PlayerPrefs::Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("Task1")) << "saved at once";
}

TEST_F(Progress, AWeaponUnlocksByItsAdvertCountTheShopOrTheLeague) {
  ConfigDyncmicClient r;
  // Each entry is a weapon name and the number of adverts it needs. After one of two adverts "Two"
  // stays locked although GetHasWatchAD is already true: that getter is satisfied by one advert,
  // while IsWeaponUnLock compares the count with the list.
  r.weapon1_ad_list1 = std::vector<std::string>{"Free:0", "Two:2"};
  ConfigDyncmicClient::SetIns(r);
  EXPECT_TRUE(RunForever::IsWeaponUnLock("Free")) << "a count of 0 is free for a fresh profile";
  EXPECT_FALSE(RunForever::IsWeaponUnLock("Two"));
  RunForever::SetHasWatchAD("Two");
  EXPECT_FALSE(RunForever::IsWeaponUnLock("Two"));
  EXPECT_TRUE(RunForever::GetHasWatchAD("Two"));
  RunForever::SetHasWatchAD("Two");
  EXPECT_TRUE(RunForever::IsWeaponUnLock("Two"));
  RunForever::ClearWeaponAD("Two");
  EXPECT_FALSE(RunForever::IsWeaponUnLock("Two"));

  EXPECT_FALSE(RunForever::IsWeaponUnLock("Unlisted")) << "needs 999 adverts";
  RunForever::SetHasWatchAllAD("Unlisted");
  EXPECT_TRUE(RunForever::IsWeaponUnLock("Unlisted"));
  // The shop and the league each leave an integer under a prefix plus the weapon name. Either one
  // unlocks a weapon that is not in the advert list and has no advert watched.
  PlayerPrefs::SetInt("WeaponShop" + std::string("Bought"), 1);
  EXPECT_TRUE(RunForever::IsWeaponUnLock("Bought"));
  PlayerPrefs::SetInt("SuperLeague" + std::string("Earned"), 1);
  EXPECT_TRUE(RunForever::IsWeaponUnLock("Earned"));
  RunForever::ClearHasWatchAD();
  EXPECT_FALSE(RunForever::GetHasWatchAD("Two"));
}

TEST_F(Progress, AContentBundlesWeaponIsFreeWhileAnUnlistedBuiltInOneIsNot) {
  ConfigDyncmicClient::SetIns(ConfigDyncmicClient{});
  WeaponManager::WeaponEntry builtIn;
  builtIn.name = "Unlisted Rifle";
  WeaponManager::WeaponEntry fromMod;
  // Both entries share one name, so only the registration of this entry's address in the mod map
  // can make the results differ.
  fromMod.name = "Unlisted Rifle";
  ModInformation mod;
  ModManager::weaponEntrySourceMods[&fromMod] = &mod;
  EXPECT_FALSE(RunForever::IsWeaponUnLock(&builtIn)) << "an unlisted built-in weapon needs 999 adverts";
  EXPECT_TRUE(RunForever::IsWeaponUnLock(&fromMod));
  // The map is static and its key is the address of a local, so the entry must go before fromMod
  // leaves scope, or a dangling key would remain for later tests.
  ModManager::weaponEntrySourceMods.erase(&fromMod);
}

TEST_F(Progress, RentalEndsAreStoredAsDatesAndAnAbsentOneReadsAsNow) {
  EXPECT_DOUBLE_EQ(RunForever::RemainTime("Rifle"), 0.0);
  // Minutes go in and seconds come out: 120 * 60 = 7200. The stored end is two hours after the
  // clock's 10:00:00.
  RunForever::SetRemainTime("Rifle", 120);
  EXPECT_DOUBLE_EQ(RunForever::RemainTime("Rifle"), 7200.0);
  EXPECT_EQ(PlayerPrefs::GetString("wp_endTimeRifle"), "2027-01-02 12:00:00");
  // 7200 - 7300 = -100: a finished rental reads as negative and does not stop at 0.
  DateTime::Advance(7300);
  EXPECT_DOUBLE_EQ(RunForever::RemainTime("Rifle"), -100.0);
  PlayerPrefs::SetString("wp_endTimeBroken", "1/2/2027 10:00:00 AM");
  EXPECT_DOUBLE_EQ(RunForever::RemainTime("Broken"), 0.0) << "an unreadable date reads as now";

  DateTime::SetClock(nullptr);  // the host's clock: a fraction of a second at most
  const double remain = RunForever::RemainTime("Never");
  EXPECT_LE(remain, 0.0);
  EXPECT_GT(remain, -1.0);
}

TEST_F(Progress, GeneralAdvertCountersAndMatchMarks) {
  RunForever::SetWatchAD("Coins");
  RunForever::SetWatchAD("Coins");
  EXPECT_EQ(RunForever::GeWatchAD("Coins"), 2);
  RunForever::SetWatchADZero("Coins");
  EXPECT_EQ(RunForever::GeWatchAD("Coins"), 0);
  EXPECT_FALSE(RunForever::GetMacthWeapon("Rifle"));
  RunForever::SetMacthWeapon("Rifle");
  EXPECT_TRUE(RunForever::GetMacthWeapon("Rifle"));
  RunForever::SetMacthExp(7);
  RunForever::SetMacthExp(5);
  EXPECT_EQ(RunForever::GetMacthExp(), 12);
}

}  // namespace
}  // namespace fp
