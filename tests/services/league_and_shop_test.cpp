/*
 * Checks the league screen and the shop side of the mobile services: levels and claimable rows,
 * experience from daily tasks, coin gifts and purchases, map locks opened by adverts, and the
 * nickname panel. Coins, experience and unlocks are reached through static calls, so a change made
 * by one component shows in others and in the loadout's unlock test. Where an advert is involved,
 * the click only starts it and the reward arrives during the following steps. The adverts must
 * therefore have been initialised and stepped until loaded.
 */
#include <gtest/gtest.h>

#include "ads/google_ad_mob_manager.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "services/ad_mask.h"
#include "services/change_neme_panel.h"
#include "services/coin_goods.h"
#include "services/super_league.h"
#include "core/multi_lang_const.h"
#include "support/mobile_fixture.h"

namespace fp {
namespace {

class League : public test::MobileTest {
 protected:
  // The host stays inactive while the list is filled, so the component wakes with its rows already
  // there. Rows 0, 3, 6 and 9 are coin rows; the others carry a weapon named after their index,
  // such as "Weapon1".
  SuperLeague* Screen(int rows = 12) {
    GameObject* go = GameObject::Create("League");
    go->SetActive(false);
    SuperLeague* l = go->AddComponent<SuperLeague>();
    for (int i = 0; i < rows; ++i) l->leagueList.push_back({i % 3 == 0 ? "500金币" : "Weapon" + std::to_string(i)});
    go->SetActive(true);
    return l;
  }
};

TEST_F(League, LevelsAndTheFillOfTheCurrentRow) {
  SuperLeague* l = Screen();
  EXPECT_EQ(SuperLeague::GetLevel(), 1);
  // A row's stage is 0 while out of reach, 1 when claimable and 2 once claimed.
  EXPECT_EQ(l->entries[0].stage, 1) << "level 1 is claimable at once";
  EXPECT_FLOAT_EQ(l->entries[0].fill, 0.0f);
  EXPECT_EQ(l->entries[1].stage, 0);
  // A level takes 150 experience: 149 leaves the bar just short, and one more reaches level 2 and
  // makes row 1 claimable. The open screen follows AddExp without being redrawn by the test.
  SuperLeague::AddExp(149);
  EXPECT_FLOAT_EQ(l->entries[0].fill, 149.0f / 150.0f);
  EXPECT_EQ(SuperLeague::GetLevel(), 1);
  SuperLeague::AddExp(1);
  EXPECT_EQ(SuperLeague::GetLevel(), 2);
  EXPECT_FLOAT_EQ(l->entries[0].fill, 1.0f);
  EXPECT_EQ(l->entries[1].stage, 1);
  EXPECT_FLOAT_EQ(l->entries[1].fill, 0.0f);
  // The last row has no next row to fill towards, so it has no bar.
  EXPECT_FALSE(l->entries.back().progBar);
}

TEST_F(League, TheSixthRowOpensTheSecondBandWithSuffixOneAndTheFirstStar) {
  SuperLeague* l = Screen();
  // Bands hold five rows. Index 5 gives band 5 / 5 = 1, suffix 5 % 5 + 1 = 1 and unlock level 5 +
  // 1 = 6, while index 4 is still the fifth of band 0.
  const SuperLeague::Row& sixth = l->entries[5];
  EXPECT_EQ(sixth.band, 1);
  EXPECT_EQ(sixth.suffix, 1);
  EXPECT_EQ(sixth.star, 0);
  EXPECT_EQ(sixth.unlockLevel, 6);
  EXPECT_EQ(l->entries[4].suffix, 5);
  EXPECT_TRUE(l->entries[0].coinRow);
  EXPECT_FALSE(l->entries[1].coinRow);
}

TEST_F(League, ARowIsClaimedOnceForItsReward) {
  SuperLeague* l = Screen();
  LogCapture log;
  l->OnLeagueClick(0);
  EXPECT_EQ(GameManager::GetCoin(), 500);
  EXPECT_EQ(l->entries[0].stage, 2);
  l->OnLeagueClick(0);
  EXPECT_EQ(GameManager::GetCoin(), 500);
  EXPECT_TRUE(log.Contains("已领取或者解锁"));
  l->OnLeagueClick(1);  // not reached
  EXPECT_FALSE(SuperLeague::IsWeaponUnLock("Weapon1"));
  // Row 1 needs level 2, which 150 experience reaches, so the click refused above now succeeds.
  SuperLeague::AddExp(150);
  l->OnLeagueClick(1);
  EXPECT_TRUE(SuperLeague::IsWeaponUnLock("Weapon1"));
  EXPECT_TRUE(RunForever::IsWeaponUnLock("Weapon1")) << "the league unlock counts for the loadout";
}

TEST_F(League, TaskClaimsPayFiftyOrAHundredWithAnAdvertAndTheDoubleNeedsALoadedOne) {
  SuperLeague* l = Screen();
  // The setter adds its argument to the count, so 25 calls go past the target of 20, yet the text
  // stops at 20/20.
  for (int i = 0; i < 25; ++i) RunForever::SetPrimaryKillCount(1);
  EXPECT_TRUE(SuperLeague::TaskReady(0));
  EXPECT_EQ(SuperLeague::TaskText(0), multiLangConst::GetValue("突击步枪击败") + "(20/20)" + multiLangConst::GetValue("敌人"));
  // Chooses the task that the single and double buttons act on afterwards.
  l->OnClickGetTaskExpShowMsg(0);
  l->OnClickDoubleEXP();  // no rewarded advert loaded
  EXPECT_TRUE(l->adTipsShown);
  EXPECT_EQ(SuperLeague::GetExp(), 0);
  EXPECT_FALSE(SuperLeague::TaskClaimed(0));
  // 51 steps of 0.02 s make 1.02 s, just past the notice's second.
  Step(51, 0.02f);
  EXPECT_FALSE(l->adTipsShown) << "the notice shows for 1 s";

  GoogleAdMobManager* m = GoogleAdMobManager::GetInstance();
  m->InitGAD(AdvertUnitIds{"r", "i", "b", false});
  Step(2);
  // The refused attempt left the task unclaimed, so it can still be doubled from 50 to 100.
  l->OnClickDoubleEXP();
  Step(3);
  EXPECT_EQ(SuperLeague::GetExp(), 100);
  EXPECT_TRUE(SuperLeague::TaskClaimed(0));
  l->OnClickSingleEXP();
  EXPECT_EQ(SuperLeague::GetExp(), 100) << "claimed once a day";

  for (int i = 0; i < 10; ++i) RunForever::SetBombKillCount(1);
  l->OnClickGetTaskExpShowMsg(1);
  l->OnClickSingleEXP();
  // 100 + 50 = 150, exactly the experience for level 2, which opens row 1.
  EXPECT_EQ(SuperLeague::GetExp(), 150);
  EXPECT_EQ(l->entries[1].stage, 1) << "the screen follows the experience";
}

class Shop : public test::MobileTest {
 protected:
  // The base set-up has to come first, as the adverts and the task manager are built on it. The
  // manager is needed because coin adverts and purchases report progress to the daily tasks.
  void SetUp() override {
    MobileTest::SetUp();
    GoogleAdMobManager::GetInstance()->InitGAD(AdvertUnitIds{"r", "i", "b", false});
    Step(2);
    if (!DailyTaskManager::instance) GameObject::Create("Tasks")->AddComponent<DailyTaskManager>();
    Step(1);
  }
};

TEST_F(Shop, TheFirstCoinGiftIsFreeAndLaterOnesNeedAnAdvert) {
  ShopPanel* shop = GameObject::Create("Shop")->AddComponent<ShopPanel>();
  EXPECT_TRUE(shop->firstCoinAdFree);
  EXPECT_EQ(shop->coinText, multiLangConst::GetValue("免费"));
  // Counting all device calls, not just shows, proves that the free gift does not touch the advert
  // device at all.
  const size_t shows = AdvertDevice::Calls().size();
  shop->OnClickCoinAd();
  EXPECT_EQ(GameManager::GetCoin(), 100);
  EXPECT_EQ(AdvertDevice::Calls().size(), shows) << "no advert for the first gift";
  EXPECT_EQ(PlayerPrefs::GetInt("FirstCoinAd"), 1);
  EXPECT_EQ(shop->coinText, multiLangConst::GetValue("观看视频"));
  shop->OnClickCoinAd();
  EXPECT_EQ(GameManager::GetCoin(), 100) << "the advert runs first";
  Step(3);
  EXPECT_EQ(GameManager::GetCoin(), 200);
  EXPECT_EQ(DailyTaskManager::dailyTasks()[3].progress, 1) << "the coin advert task";
  // A new panel learns from the stored FirstCoinAd flag that the free gift is gone.
  ShopPanel* again = GameObject::Create("Shop2")->AddComponent<ShopPanel>();
  EXPECT_FALSE(again->firstCoinAdFree);
}

TEST_F(Shop, BuyingChargesWholeCoinsOnceAndRefusesWithoutEnough) {
  ShopPanel* shop = GameObject::Create("Shop")->AddComponent<ShopPanel>();
  GameManager::AddCoin(3000);
  // The fraction is dropped: 3000 - 2999 leaves 1 coin. The price text below is cut in the same
  // way.
  shop->OnClickCoinBuy(2999.5, "Rifle");
  EXPECT_EQ(GameManager::GetCoin(), 1);
  EXPECT_TRUE(ShopPanel::IsWeaponUnLock("Rifle"));
  EXPECT_TRUE(RunForever::IsWeaponUnLock("Rifle"));
  EXPECT_EQ(DailyTaskManager::dailyTasks()[5].progress, 1) << "a purchase";
  // The remaining coin would cover this price, so the refusal comes from already owning the weapon
  // and not from lack of coins.
  shop->OnClickCoinBuy(1, "Rifle");
  EXPECT_EQ(ShopPanel::lastTip, "不能重复购买");
  EXPECT_EQ(GameManager::GetCoin(), 1);
  shop->OnClickCoinBuy(2, "Pistol");
  EXPECT_EQ(ShopPanel::lastTip, "金币不足");
  EXPECT_FALSE(ShopPanel::IsWeaponUnLock("Pistol"));
  EXPECT_EQ(ShopPanel::GetPriceString({"Rifle", 2999.5}), multiLangConst::GetValue("金币") + " 2999");
}

TEST_F(Shop, CoinTilesShareTheirCountAndPayAtTheirNumber) {
  CoinGoods* a = GameObject::Create("A")->AddComponent<CoinGoods>();
  a->coinReward = 300;
  a->maxAdTime = 2;
  CoinGoods* b = GameObject::Create("B")->AddComponent<CoinGoods>();
  b->coinReward = 300;
  b->maxAdTime = 2;
  // Both tiles give 300 coins and so share one stored count: one advert on each makes the two
  // needed, and 300 is paid once.
  a->ClickAd();
  Step(3);
  b->Redraw();
  EXPECT_EQ(b->adTime, "Watch Ad(1/2)") << "one stored count for one reward";
  b->ClickAd();
  Step(3);
  EXPECT_EQ(GameManager::GetCoin(), 300);
  EXPECT_EQ(b->adTime, "Watch Ad(0/2)");
}

TEST_F(Shop, AMapLockLiftsAfterItsAdvertsAndOneOfNoneIsHiddenAtOnce) {
  GameObject* free = GameObject::Create("Free");
  // The number is set before the first step, in which the mask hides itself if no adverts are
  // needed.
  free->AddComponent<AdMask>()->adTime = 0;
  Step(1);
  EXPECT_FALSE(free->activeSelf());
  GameObject* locked = GameObject::Create("Locked");
  AdMask* mask = locked->AddComponent<AdMask>();
  mask->unlockCode = "island";
  mask->adTime = 2;
  Step(1);
  EXPECT_TRUE(locked->activeSelf());
  EXPECT_EQ(mask->adText, "0/2");
  mask->ClickUnLock();
  Step(3);
  EXPECT_EQ(mask->adText, "(1/2)");
  EXPECT_TRUE(locked->activeSelf());
  mask->ClickUnLock();
  Step(3);
  EXPECT_FALSE(locked->activeSelf());
  // The count is stored under "map_" plus the unlock code.
  EXPECT_EQ(PlayerPrefs::GetInt("map_island"), 2);
}

TEST_F(Shop, AnEmptyNicknameKeepsTheOldOne) {
  ChangeNemePanel* p = GameObject::Create("Name")->AddComponent<ChangeNemePanel>();
  EXPECT_EQ(p->NameTxt, "Soilder");
  p->nameinputField = "Ace";
  p->OnClickChangeName();
  Step(3);
  EXPECT_EQ(p->NameTxt, "Ace");
  EXPECT_EQ(p->MenuPlayerName, "Ace");
  // The panel is reopened by hand and the test types nothing new: the click still closes it and
  // the stored name stays.
  p->shown = true;
  p->OnClickChangeName();
  Step(3);
  EXPECT_EQ(PlayerPrefs::GetString("nickName"), "Ace");
  EXPECT_FALSE(p->shown);
}

}  // namespace
}  // namespace fp
