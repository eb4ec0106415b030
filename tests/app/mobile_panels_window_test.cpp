// The mobile edition's menu panels as a player clicks them, drawn offscreen through the event
// system: the daily task list (rows with each task's reward, name and progress; the claim choice),
// the coin shop (goods for coins, the free first coin gift then adverts, coin tiles), the
// nickname panel, the remove-ads panel, a play page map's lock and the league (its ladder and its
// tasks). Adverts are the window's
// placeholder panel, closed by a click once its countdown has run.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/render.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "core/multi_lang_const.h"
#include "frontend/menus/main_menu.h"
#include "ads/advert_panel.h"
#include "engine/mobile/mobile_settings.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/input_field.h"
#include "engine/ui/toggle.h"
#include "frontend/menus/play_panel.h"
#include "services/daily_task_manager.h"
#include "services/daily_task_panel.h"
#include "services/goods_entry.h"
#include "services/pay_panel.h"
#include "services/shop_panel.h"
#include "services/change_neme_panel.h"
#include "services/ad_mask.h"
#include "services/coin_goods.h"
#include "services/super_league.h"
#include "services/super_league_entry.h"
#include "services/league_task_row.h"
#include "ads/google_ad_mob_manager.h"
#include "services/run_forever.h"
#include "services/scene_game_login.h"
#include "services/task_item.h"
#include "support/offscreen_window_fixture.h"

namespace fp {
namespace {

class MobilePanelsWindowTest : public test::OffscreenWindowTest {
 protected:
  void BeforeContentLoads() override {
    MobileSettings::Current().advertSeconds = 0.2f;
  }
  static Button* ButtonNamed(GameObject* root, const std::string& name) {
    for (Button* b : root->GetComponentsInChildren<Button>(true))
      if (b->gameObject()->name() == name) return b;
    return nullptr;
  }
  static GameObject* Child(GameObject* root, const std::string& name) {
    for (Transform* t : root->GetComponentsInChildren<Transform>(true))
      if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
  }
  // The placeholder advert that a click put up: waits out its countdown and clicks its close
  // button, so the advert counts as watched to the end.
  void WatchTheAdvert() {
    AdvertPanel* shown = nullptr;
    for (int i = 0; i < 30 && !shown; ++i) {
      for (AdvertPanel* p : FindObjectsOfType<AdvertPanel>(true))
        if (p->showing()) shown = p;
      if (!shown) Frames(1);
    }
    ASSERT_NE(shown, nullptr) << "the click put up an advert";
    for (int i = 0; i < 120 && shown->remaining() > 0.0f; ++i) Frames(1);
    Click(ButtonNamed(shown->gameObject(), "Close"));
    EXPECT_FALSE(shown->showing());
    Frames(2);
  }
  // Boots from the first scene to the menu page.
  MainMenu* ToMenuPage() {
    SceneManager::LoadScene(0);
    MainMenu* menu = nullptr;
    for (int i = 0; i < 120 && !(menu && MainMenu::ContentLoaded()); ++i) {
      Frames(1);
      menu = MainMenu::instance.get();
    }
    if (!menu) return nullptr;
    Click(ButtonNamed(menu->splash.get(), "Start Anywhere"));
    return menu->currentPage == MainMenu::PAGE_MENU ? menu : nullptr;
  }
};

TEST_F(MobilePanelsWindowTest, TheDailyTaskListOpensFromTheMenuAndASingleClaimPaysOnce) {
  MainMenu* menu = ToMenuPage();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(DailyTaskManager::instance) << "the title scene started the daily tasks";
  GameObject* canvas = menu->mainMenu->transform()->parent()->gameObject();
  GameObject* panelObject = Child(canvas, "Daily Tasks");
  ASSERT_NE(panelObject, nullptr);
  ASSERT_NE(panelObject->GetComponent<DailyTaskPanel>(), nullptr);
  EXPECT_FALSE(panelObject->activeSelf()) << "hidden until its button is pressed";

  Click(ButtonNamed(menu->mainMenu.get(), "Open Daily Tasks"));
  ASSERT_TRUE(panelObject->activeSelf());
  Frames(1);
  auto rows = panelObject->GetComponentsInChildren<TaskItem>(true);
  ASSERT_EQ(rows.size(), 6u) << "one row per daily task";
  struct Expect {
    const char* name;
    const char* reward;
  };
  const Expect expected[] = {{"每天登录奖励", "x50"},      {"击败10个敌人", "x100"}, {"观看3次激励视频", "x200"},
                             {"观看视频购买金币1次", "x300"}, {"击败敌人50个", "x400"}, {"商店购买1次", "x500"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i]->taskIndex, static_cast<int>(i)) << "rows in list order";
    EXPECT_EQ(rows[i]->taskName->text(), multiLangConst::GetValue(expected[i].name));
    EXPECT_EQ(rows[i]->rewardNum->text(), expected[i].reward);
  }

  // Three kills: the ten-kill row shows 3/10, its bar at three tenths, and no claim.
  DailyTaskManager::AddTaskProgress(DailyTaskManager::DailyTaskType::DefeatEnemy, 3);
  Frames(1);
  TaskItem* kills = rows[1];
  EXPECT_EQ(kills->proText->text(), "<color=red>3</color>/10");
  EXPECT_FLOAT_EQ(kills->proImage->fillAmount(), 0.3f);
  EXPECT_FALSE(kills->getButton->gameObject()->activeSelf());
  EXPECT_TRUE(kills->onGoingObj->activeSelf());
  EXPECT_FALSE(kills->compeledObj->activeSelf());

  // Seven more finish it: the claim button shows, the choice opens, the single claim pays 100.
  DailyTaskManager::AddTaskProgress(DailyTaskManager::DailyTaskType::DefeatEnemy, 7);
  Frames(1);
  EXPECT_EQ(kills->proText->text(), "<color=#5F5F60>" + multiLangConst::GetValue("已完成") + "</color>");
  EXPECT_FLOAT_EQ(kills->proImage->fillAmount(), 1.0f);
  ASSERT_TRUE(kills->getButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(kills->onGoingObj->activeSelf());
  DailyTaskPanel* panel = panelObject->GetComponent<DailyTaskPanel>();
  const int coins = GameManager::GetCoin();
  Click(kills->getButton.get());
  ASSERT_TRUE(panel->doublePanel->activeSelf()) << "the claim opens the single-or-double choice";
  EXPECT_EQ(panel->selectedTask, 1);
  Click(panel->singleButton.get());
  EXPECT_FALSE(panel->doublePanel->activeSelf());
  EXPECT_EQ(GameManager::GetCoin(), coins + 100);
  EXPECT_FALSE(kills->getButton->gameObject()->activeSelf()) << "claimed once";
  EXPECT_TRUE(kills->compeledObj->activeSelf());
  EXPECT_TRUE(DailyTaskManager::dailyTasks()[1].rewarded);

  // The close button hides the list.
  Click(ButtonNamed(panelObject, "Close"));
  EXPECT_FALSE(panelObject->activeSelf());
}

TEST_F(MobilePanelsWindowTest, TheCoinShopSellsForCoinsGivesTheFirstGiftFreeAndPaysItsTiles) {
  MainMenu* menu = ToMenuPage();
  ASSERT_NE(menu, nullptr);
  Click(ButtonNamed(menu->mainMenu.get(), "Open Coin Shop"));
  ShopPanel* shop = ShopPanel::current.get();
  ASSERT_NE(shop, nullptr) << "the shop screen is open";
  ASSERT_TRUE(shop->gameObject()->activeInHierarchy());
  Frames(1);
  auto rows = shop->gameObject()->GetComponentsInChildren<GoodsEntry>(true);
  ASSERT_EQ(rows.size(), shop->goods.size());
  ASSERT_GE(rows.size(), 2u);
  GoodsEntry* awp = rows[1];
  ASSERT_EQ(awp->goods.name, "AWP狙击步枪");
  EXPECT_EQ(awp->price->text(), multiLangConst::GetValue("金币") + " 2999") << "2999.5 is shown and charged as 2999";
  EXPECT_FALSE(awp->purchaseBg->activeSelf());
  EXPECT_EQ(shop->coinLabel->text(), multiLangConst::GetValue("免费"));

  // Too few coins: the tip and nothing bought.
  EXPECT_EQ(GameManager::GetCoin(), 0);
  Click(awp->purchaseButton.get());
  EXPECT_EQ(shop->tipLabel->text(), multiLangConst::GetValue("金币不足"));
  EXPECT_FALSE(ShopPanel::IsWeaponUnLock("AWP狙击步枪"));

  // The first coin gift is free: 100 coins without an advert; then the button needs an advert.
  Click(shop->coinAdButton.get());
  EXPECT_EQ(GameManager::GetCoin(), 100);
  EXPECT_EQ(shop->coinLabel->text(), multiLangConst::GetValue("观看视频"));
  Click(shop->coinAdButton.get());
  WatchTheAdvert();
  EXPECT_EQ(GameManager::GetCoin(), 200) << "the advert's reward";
  EXPECT_EQ(DailyTaskManager::dailyTasks()[3].progress, 1) << "the coin-advert task advanced";

  // Bought for 2999 coins: the bought mark shows; a second purchase is refused.
  GameManager::AddCoin(3000 - 200);
  Click(awp->purchaseButton.get());
  EXPECT_EQ(GameManager::GetCoin(), 1);
  EXPECT_TRUE(ShopPanel::IsWeaponUnLock("AWP狙击步枪"));
  EXPECT_TRUE(awp->purchaseBg->activeSelf());
  EXPECT_EQ(DailyTaskManager::dailyTasks()[5].progress, 1) << "the shop task advanced";
  Click(awp->purchaseButton.get());
  EXPECT_EQ(shop->tipLabel->text(), multiLangConst::GetValue("不能重复购买"));
  EXPECT_EQ(GameManager::GetCoin(), 1);

  // The 300-coin tile pays after its second advert, then counts again.
  CoinGoods* tile = nullptr;
  for (CoinGoods* c : shop->gameObject()->GetComponentsInChildren<CoinGoods>(true))
    if (c->coinReward == 300) tile = c;
  ASSERT_NE(tile, nullptr);
  ASSERT_EQ(tile->maxAdTime, 2);
  Text* adTime = tile->adTimeLabel.get();
  ASSERT_NE(adTime, nullptr);
  EXPECT_EQ(adTime->text(), "Watch Ad(0/2)");
  EXPECT_EQ(tile->rewardLabel->text(), "300" + multiLangConst::GetValue("金币"));
  Click(tile->GetComponent<Button>());
  WatchTheAdvert();
  EXPECT_EQ(adTime->text(), "Watch Ad(1/2)");
  Click(tile->GetComponent<Button>());
  WatchTheAdvert();
  EXPECT_EQ(adTime->text(), "Watch Ad(0/2)");
  EXPECT_EQ(GameManager::GetCoin(), 301);
}

TEST_F(MobilePanelsWindowTest, TheNicknameRemoveAdsAndMapLockPanelsTakeTheirAdverts) {
  MainMenu* menu = ToMenuPage();
  ASSERT_NE(menu, nullptr);
  GameObject* canvas = menu->mainMenu->transform()->parent()->gameObject();

  // Nickname: the stored name (default "Soilder"), a new one after the advert; an empty input
  // keeps it.
  Click(ButtonNamed(menu->mainMenu.get(), "Open Nickname"));
  ChangeNemePanel* names = canvas->GetComponentInChildren<ChangeNemePanel>(true);
  ASSERT_NE(names, nullptr);
  ASSERT_TRUE(names->gameObject()->activeInHierarchy());
  EXPECT_EQ(names->nameLabel->text(), "Soilder");
  names->nameInput->SetText("Ace");
  Click(names->changeButton.get());
  WatchTheAdvert();
  EXPECT_EQ(PlayerPrefs::GetString("nickName"), "Ace");
  EXPECT_EQ(names->menuPlayerNameLabel->text(), "Ace") << "the play page's name";
  EXPECT_FALSE(names->gameObject()->activeSelf()) << "the panel closes after the change";
  ASSERT_NE(menu->ChangeNameTips.get(), nullptr);
  EXPECT_TRUE(menu->ChangeNameTips->activeSelf()) << "the name-changed tip";
  Frames(70);
  EXPECT_FALSE(menu->ChangeNameTips->activeSelf()) << "for one second";
  Click(ButtonNamed(menu->mainMenu.get(), "Open Nickname"));
  EXPECT_EQ(names->nameLabel->text(), "Ace");
  Click(names->changeButton.get());
  WatchTheAdvert();
  EXPECT_EQ(PlayerPrefs::GetString("nickName"), "Ace") << "an empty input keeps the old name";

  // Remove adverts: the third advert gives two hours without adverts and hides the offer.
  Click(ButtonNamed(menu->mainMenu.get(), "Open Remove Ads"));
  PayPanel* pay = canvas->GetComponentInChildren<PayPanel>(true);
  ASSERT_NE(pay, nullptr);
  ASSERT_TRUE(pay->gameObject()->activeInHierarchy());
  Frames(1);
  EXPECT_EQ(pay->adNum1Label->text(), "0");
  for (int i = 1; i <= 2; ++i) {
    Click(pay->adButton.get());
    WatchTheAdvert();
    EXPECT_EQ(pay->adNum1Label->text(), std::to_string(i));
    EXPECT_TRUE(pay->noadPanel->activeSelf());
  }
  Click(pay->adButton.get());
  WatchTheAdvert();
  Frames(1);
  EXPECT_FALSE(pay->noadPanel->activeSelf()) << "the offer hides while the ad-free time runs";
  ASSERT_TRUE(pay->djsLabel->gameObject()->activeSelf());
  EXPECT_EQ(pay->djsLabel->text().rfind("1h:59m:", 0), 0u) << pay->djsLabel->text();
  EXPECT_EQ(PlayerPrefs::GetInt("NoAd"), 0);
  Click(ButtonNamed(pay->gameObject(), "Close"));

  // The locked map of the third pack: its lock catches the tile's clicks and lifts after three adverts.
  Click(ButtonNamed(menu->mainMenu.get(), "Play"));
  ASSERT_EQ(menu->currentPage, MainMenu::PAGE_PLAY);
  PlayPanel* play = PlayPanel::ins.get();
  ASSERT_NE(play, nullptr);
  Click(play->toggles[2].get());
  ASSERT_TRUE(play->panels[2]->activeSelf());
  AdMask* lock = play->panels[2]->GetComponentInChildren<AdMask>(true);
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->adTime, 3);
  ASSERT_TRUE(lock->gameObject()->activeSelf());
  EXPECT_EQ(lock->adTextLabel->text(), "0/3");
  for (int i = 1; i <= 3; ++i) {
    Click(lock->GetComponent<Button>());
    WatchTheAdvert();
    if (i < 3) {
      EXPECT_EQ(lock->adTextLabel->text(), "(" + std::to_string(i) + "/3)");
    }
  }
  EXPECT_FALSE(lock->gameObject()->activeSelf()) << "lifted";
  EXPECT_EQ(PlayerPrefs::GetInt("map_" + lock->unlockCode), 3);
}

TEST_F(MobilePanelsWindowTest, TheLeagueLadderClimbsWithExperienceAndItsTasksPayExperience) {
  MainMenu* menu = ToMenuPage();
  ASSERT_NE(menu, nullptr);
  GameObject* canvas = menu->mainMenu->transform()->parent()->gameObject();
  Click(ButtonNamed(menu->mainMenu.get(), "Open League"));
  SuperLeague* league = canvas->GetComponentInChildren<SuperLeague>(true);
  ASSERT_NE(league, nullptr);
  ASSERT_TRUE(league->gameObject()->activeInHierarchy());
  Frames(1);
  ASSERT_EQ(league->views.size(), league->leagueList.size());
  ASSERT_GE(league->views.size(), 6u);
  EXPECT_EQ(league->maxLevel, static_cast<int>(league->leagueList.size()));

  // No experience is level 1: the first row is claimable at once, its bar empty; the rest locked.
  SuperLeagueEntry* first = league->views[0].get();
  EXPECT_EQ(first->stage, 1);
  EXPECT_FLOAT_EQ(first->progImage->fillAmount(), 0.0f);
  EXPECT_EQ(first->levelText->text(), "1");
  EXPECT_EQ(league->views[1]->stage, 0);
  EXPECT_FALSE(first->gotMask->activeSelf());
  // The sixth row: the second rank band with the suffix 1 and the first star template.
  SuperLeagueEntry* sixth = league->views[5].get();
  EXPECT_EQ(sixth->duanWeiText->text(), multiLangConst::GetValue(league->duanWeiStrings[1]) + "1");
  ASSERT_EQ(sixth->starParent->childCount(), 1);
  EXPECT_EQ(sixth->starParent->GetChild(0)->childCount(), 1) << "one star";
  EXPECT_EQ(league->views[4]->starParent->GetChild(0)->childCount(), 5) << "the fifth row: five stars";
  EXPECT_FALSE(league->views.back()->transform()->Find("ProgBar")->gameObject()->activeSelf()) << "the last row has no bar";

  SuperLeague::AddExp(149);
  Frames(1);
  EXPECT_FLOAT_EQ(first->progImage->fillAmount(), 149.0f / 150.0f);
  EXPECT_EQ(league->views[1]->stage, 0);

  // The first row (500 coins) claimed by a click, once.
  ASSERT_EQ(league->leagueList[0].name, "500金币");
  const int coins = GameManager::GetCoin();
  Click(first->GetComponent<Button>());
  EXPECT_EQ(GameManager::GetCoin(), coins + 500);
  EXPECT_EQ(first->stage, 2);
  EXPECT_TRUE(first->gotMask->activeSelf());
  Click(first->GetComponent<Button>());
  EXPECT_EQ(GameManager::GetCoin(), coins + 500) << "claimed once";

  // Twenty primary kills make the first task claimable; the single claim adds 50: level 2.
  LeagueTaskRow* kills = league->m_Tasks[0].get();
  ASSERT_NE(kills, nullptr);
  EXPECT_FALSE(kills->receiveBtn->activeSelf());
  RunForever::SetPrimaryKillCount(20);
  Frames(1);
  EXPECT_EQ(kills->text->text(), multiLangConst::GetValue("突击步枪击败") + "(20/20)" + multiLangConst::GetValue("敌人"));
  ASSERT_TRUE(kills->receiveBtn->activeSelf());
  Click(kills->receiveBtn->GetComponent<Button>());
  ASSERT_TRUE(league->m_TaskMsgPanel->activeSelf());
  Click(league->singleButton.get());
  EXPECT_FALSE(league->m_TaskMsgPanel->activeSelf());
  EXPECT_EQ(SuperLeague::GetExp(), 199);
  EXPECT_EQ(SuperLeague::GetLevel(), 2);
  EXPECT_EQ(league->views[1]->stage, 1) << "the second row is reached";
  EXPECT_TRUE(kills->receiveImg->activeSelf());
  EXPECT_FALSE(kills->receiveBtn->activeSelf());

  // Without a loaded rewarded advert the double claim shows the notice for a second and claims nothing.
  LeagueTaskRow* bombs = league->m_Tasks[1].get();
  RunForever::SetBombKillCount(10);
  Frames(1);
  ASSERT_TRUE(bombs->receiveBtn->activeSelf());
  Click(bombs->receiveBtn->GetComponent<Button>());
  GoogleAdMobManager::GetInstance()->IsloadRewardComplete = false;
  Click(league->doubleButton.get());
  EXPECT_TRUE(league->Adtips->activeSelf());
  EXPECT_EQ(SuperLeague::GetExp(), 199);
  Frames(70);
  EXPECT_FALSE(league->Adtips->activeSelf());
  EXPECT_TRUE(bombs->receiveBtn->activeSelf()) << "still to claim";
}

}  // namespace
}  // namespace fp
