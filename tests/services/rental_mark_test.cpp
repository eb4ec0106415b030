// The loadout weapon button's advert mark: shown while the weapon needs adverts, hidden once it is
// unlocked or needs none; a rented time-limited weapon shows its time left and locks again when
// the rental runs out (on the injected clock).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "services/config_dyncmic_client.h"
#include "services/run_forever.h"
#include "services/weapon_selected_ad.h"
#include "support/mobile_fixture.h"
#include "weapons/weapon_manager.h"

namespace fp {
namespace {

class RentalMarkTest : public test::MobileTest {
 protected:
  void SetUp() override {
    MobileTest::SetUp();
    ConfigDyncmicClient::ins().EnableADReward = true;
    rental_ = Entry("Rental Rifle", WeaponUnlockType::AdTimeLimit);
    advert_ = Entry("Advert Rifle", WeaponUnlockType::AD);
  }
  void TearDown() override {
    auto& all = WeaponManager::allWeapons;
    all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& e) { return e == rental_ || e == advert_; }), all.end());
    MobileTest::TearDown();
  }
  static WeaponManager::EntryPtr Entry(const char* name, WeaponUnlockType type) {
    auto e = std::make_shared<WeaponEntry>();
    e->name = name;
    e->unlockType = type;
    WeaponManager::AddWeaponEntry(e);
    return e;
  }
  // A weapon button as the loadout's weapon list makes it: named after its weapon, with its mark.
  static WeaponSelectedAD* Button(const char* weapon, GameObject*& mark, Text*& time) {
    GameObject* b = GameObject::Create(weapon);
    mark = GameObject::Create("AD");
    mark->transform()->SetParent(b->transform(), false);
    GameObject* t = GameObject::Create("Time");
    t->transform()->SetParent(mark->transform(), false);
    time = t->AddComponent<Text>();
    WeaponSelectedAD* ad = b->AddComponent<WeaponSelectedAD>();
    ad->mark = Ref<GameObject>(mark);
    ad->timeText = Ref<Text>(time);
    return ad;
  }
  WeaponManager::EntryPtr rental_, advert_;
};

TEST_F(RentalMarkTest, ARentalShowsItsTimeLeftAndLocksAgainWhenItRunsOut) {
  GameObject* mark = nullptr;
  Text* time = nullptr;
  Button("Rental Rifle", mark, time);
  Step(1);
  EXPECT_TRUE(mark->activeSelf()) << "locked: the weapon needs its adverts";
  EXPECT_EQ(time->text(), "");

  // Rented: its adverts watched and its rental of 120 minutes started.
  RunForever::SetHasWatchAllAD("Rental Rifle");
  RunForever::SetRemainTime("Rental Rifle", 120);
  Step(1);
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_EQ(time->text(), "2h:0m:0s");
  DateTime::Advance(60 * 60 + 25);
  Step(1);
  EXPECT_EQ(time->text(), "0h:59m:35s");
  EXPECT_TRUE(RunForever::IsWeaponUnLock("Rental Rifle"));

  // Run out: the watched count goes back to 0 and the weapon is locked again.
  DateTime::Advance(60 * 60);
  Step(1);
  EXPECT_EQ(PlayerPrefs::GetInt("wp_ad_Rental Rifle"), 0);
  EXPECT_FALSE(RunForever::IsWeaponUnLock("Rental Rifle"));
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_EQ(time->text(), "");
}

TEST_F(RentalMarkTest, TheMarkHidesWhenTheWeaponIsUnlockedNeedsNoAdvertsOrAdvertsAreOff) {
  GameObject* mark = nullptr;
  Text* time = nullptr;
  Button("Advert Rifle", mark, time);
  Step(1);
  EXPECT_TRUE(mark->activeSelf());
  ConfigDyncmicClient::ins().EnableADReward = false;
  Step(1);
  EXPECT_FALSE(mark->activeSelf()) << "rewarded adverts off";
  ConfigDyncmicClient::ins().EnableADReward = true;
  ConfigDyncmicClient::ins().weaponlist["Advert Rifle"] = 0;
  Step(1);
  EXPECT_FALSE(mark->activeSelf()) << "a weapon that needs no adverts";
  ConfigDyncmicClient::ins().weaponlist["Advert Rifle"] = 2;
  Step(1);
  EXPECT_TRUE(mark->activeSelf());
  RunForever::SetHasWatchAllAD("Advert Rifle");
  Step(1);
  EXPECT_FALSE(mark->activeSelf()) << "unlocked for good: no time to show";
  ConfigDyncmicClient::ins().weaponlist.erase("Advert Rifle");
}

}  // namespace
}  // namespace fp
