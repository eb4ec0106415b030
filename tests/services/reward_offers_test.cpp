/*
 * Exercises the offers that trade an advert for a reward: spare ammunition, two hours without
 * adverts, a HUD weapon and a rented loadout weapon. Most tests build the interface component by
 * hand, call its button method and step a few frames so that the advert can finish and its reward
 * arrive. OfferTest gives them a frozen date, cleared mobile state and an initialised advert
 * manager. The magazine rounding is a plain calculation and needs no fixture.
 */
#include <gtest/gtest.h>

#include "ads/google_ad_mob_manager.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/object/template_library.h"
#include "engine/runtime/time.h"
#include "frontend/ingame_ui.h"
#include "player/fps_actor_controller.h"
#include "services/pay_panel.h"
#include "support/mobile_fixture.h"
#include "support/soldier_fixture.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp {
namespace {

TEST(RewardOffers, SpareRoundsGoToTheNearestWholeMagazineWithHalvesToEven) {
  struct Case {
    int spare, magazine, expected;
  };
  // 75/30 is 2.5 and goes to the even 2, giving 60; 45/30 is 1.5 and also goes to 2, giving 60
  // again. 16/30 rounds up to one magazine and 14/30 down to none. Negative counts, and any count
  // with a magazine size of 0, come back unchanged.
  for (const Case& c : {Case{150, 30, 150}, Case{75, 30, 60}, Case{45, 30, 60}, Case{-2, 30, -2}, Case{-1, 30, -1},
                        Case{20, 0, 20}, Case{16, 30, 30}, Case{14, 30, 0}})
    EXPECT_EQ(IngameUi::WholeMagazines(c.spare, c.magazine), c.expected) << c.spare << "/" << c.magazine;
}

class OfferTest : public test::SoldierTest {
 protected:
  // The base is the soldier fixture, so the mobile state is reset here by hand. That comes before
  // the clock and the adverts are set up, so that the reset cannot undo them.
  void SetUp() override {
    test::SoldierTest::SetUp();
    test::MobileTest_ResetAll();
    DateTime::FreezeAt(DateTime::FromLocal(2027, 1, 2, 10, 0, 0).seconds());
    GoogleAdMobManager::GetInstance()->InitGAD(AdvertUnitIds{"r", "i", "b", false});
    Step(2);
  }
  // An offer pauses the game, so a test that stops early could leave the time scale at 0 for the
  // next one.
  void TearDown() override {
    GameManager::UnpauseGame();
    test::SoldierTest::TearDown();
    PlayerPrefs::DeleteAll();
  }
};

TEST_F(OfferTest, TheRefillOpensOncePerSixtySecondsOfRealTimeAndItsAdvertAdds666) {
  FlatGround();
  Actor* player = SpawnSoldier("Player Soldier Eagle", Vector3(0, 0, 0));
  ASSERT_NE(player, nullptr);
  Step(5);
  // The refill goes to the active weapon, so the test makes one if the soldier spawned without it.
  if (!player->activeWeapon) {
    // A plain weapon in the player's hands.
    GameObject* gun = GameObject::Create("Gun");
    gun->transform()->SetParent(player->transform(), false);
    Weapon* plain = gun->AddComponent<Weapon>();
    plain->spareAmmo = 30;
    player->activeWeapon = Ref<Weapon>(plain);
  }
  Weapon* w = player->activeWeapon.get();
  ASSERT_NE(w, nullptr);
  GameObject* hudGo = GameObject::Create("Hud");
  IngameUi* hud = hudGo->AddComponent<IngameUi>();
  GameObject* panel = GameObject::Create("AddBullet");
  panel->SetActive(false);
  hud->addBulletPanel = Ref<GameObject>(panel);

  hud->OpenAddBulletAD();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the offer pauses the game";
  hud->CloseAddBulletAD();
  EXPECT_FALSE(panel->activeSelf());
  hud->OpenAddBulletAD();
  EXPECT_FALSE(panel->activeSelf()) << "within 60 s the offer stays shut";
  Step(2950, 0.02f);  // 59 s
  hud->OpenAddBulletAD();
  EXPECT_FALSE(panel->activeSelf());
  // 60 steps of 0.02 s add 1.2 s to the earlier 59, which makes 60.2 s and just passes the limit.
  // The refused attempt at 59 s did not restart the wait.
  Step(60, 0.02f);
  hud->OpenAddBulletAD();
  EXPECT_TRUE(panel->activeSelf());

  // The starting count is read and not assumed, since the weapon may be the soldier's own. With
  // the plain weapon's 30 rounds the result would be 30 + 666 = 696.
  const int spare = w->spareAmmo;
  hud->AddBulletADButton();
  Step(3);
  EXPECT_EQ(w->spareAmmo, spare + 666);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(OfferTest, TheThirdRemoveAdsAdvertGivesTwoHoursWithoutAdverts) {
  RunForever* r = GameObject::Create("Profile")->AddComponent<RunForever>();
  PayPanel* pay = GameObject::Create("Pay")->AddComponent<PayPanel>();
  Step(1);
  EXPECT_EQ(pay->adNum1, "0");
  // Two adverts raise the counter but grant nothing yet; the period starts only with the third.
  for (int i = 0; i < 2; ++i) {
    pay->ClickAd();
    Step(3);
  }
  EXPECT_EQ(pay->adNum1, "2");
  EXPECT_FALSE(r->IsNoAd());
  pay->ClickAd();
  Step(3);
  EXPECT_EQ(pay->adNum1, "3");
  EXPECT_EQ(pay->adNum2, "3");
  // IsNoAd turns true while the NoAd key stays 0, so the timed grant is kept apart from that key.
  EXPECT_EQ(PlayerPrefs::GetInt("NoAd"), 0);
  EXPECT_TRUE(r->IsNoAd());
  // 7200 - 55 = 7145 s, which is 3600 + 59 * 60 + 5, shown without leading zeros. The date is
  // frozen, so the frames stepped before this take nothing off.
  DateTime::Advance(55.0);
  Step(1);
  EXPECT_TRUE(pay->djsEnabled);
  EXPECT_EQ(pay->DjsText, "1h:59m:5s");
  EXPECT_EQ(PayPanel::Countdown(7200), "2h:0m:0s");
}

TEST_F(OfferTest, ARentalLastsOneHundredTwentyMinutes) {
  RunForever::SetRemainTime("Limited", 120);
  EXPECT_DOUBLE_EQ(RunForever::RemainTime("Limited"), 7200.0);
}

}  // namespace
}  // namespace fp

namespace fp {
namespace {

TEST_F(OfferTest, TheHudAdvertWeaponPlaysOnceAndAWatchedOneOnlyHidesItsButton) {
  IngameUi* hud = GameObject::Create("Hud")->AddComponent<IngameUi>();
  GameObject* button = GameObject::Create("AdWeapon");
  hud->ADWeaponImage = Ref<GameObject>(button);
  auto watched = std::make_shared<WeaponEntry>();
  watched->name = "Watched";
  auto fresh = std::make_shared<WeaponEntry>();
  fresh->name = "Fresh";
  hud->ADWeapons = {watched, fresh};
  RunForever::SetHasWatchAD("Watched");
  // The count is taken before the press, so an equal count afterwards proves that no advert call
  // was made.
  const size_t calls = AdvertDevice::Calls().size();
  hud->WeaponAdButton(0);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(AdvertDevice::Calls().size(), calls) << "no advert for a weapon already watched";
  // The first press hid the button. It is shown again so that the last check can tell whether the
  // second press hides it too.
  button->SetActive(true);
  hud->WeaponAdButton(1);
  Step(3);
  EXPECT_TRUE(RunForever::GetHasWatchAD("Fresh"));
  EXPECT_EQ(PlayerPrefs::GetInt("wp_ad_Fresh"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("lastADWpDay"), "2027-01-02 10:00:00");
  EXPECT_FALSE(button->activeSelf());
}

}  // namespace
}  // namespace fp

#include "frontend/loadout_ui.h"

namespace fp {
namespace {

TEST_F(OfferTest, TheRecommendedWeaponIsRentedIntoThePrimarySlotAndNeverOfferedWhenAllAreUnlocked) {
  GameObject* go = GameObject::Create("Loadout");
  // The object stays inactive while its fields are filled, so LoadoutUi does not start before its
  // panel and its list of time-limited weapons are in place.
  go->SetActive(false);
  LoadoutUi* ui = go->AddComponent<LoadoutUi>();
  GameObject* panel = GameObject::Create("Recommended");
  panel->SetActive(false);
  ui->recomandWP = Ref<GameObject>(panel);
  auto limited = std::make_shared<WeaponEntry>();
  limited->name = "Limited";
  limited->unlockType = WeaponUnlockType::AdTimeLimit;
  ui->timeLimitWeapon = {limited};
  go->SetActive(true);
  Step(1);

  ui->OpenADPanel();
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(ui->recommandWeapon, limited);
  // One watched advert has several effects, all checked below: the panel closes, the offer is
  // marked as taken, the weapon fills the primary slot, its rental starts and game time runs
  // normally.
  ui->PlayAd();
  Step(3);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(ui->recommendedTaken);
  EXPECT_EQ(ui->CurrentLoadout().primary, limited);
  EXPECT_DOUBLE_EQ(RunForever::RemainTime("Limited"), 120 * 60.0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  RunForever::SetHasWatchAllAD("Limited");  // every time-limited weapon unlocked
  ui->OpenADPanel();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace fp
