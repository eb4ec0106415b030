// The mobile edition's menu panels as a player clicks them, drawn offscreen through the event
// system: the menu page's button opens the daily task list, whose rows show each task's reward,
// name and progress; a finished task's claim button opens the single-or-double choice and the
// single claim pays its coins once.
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
#include "frontend/localisation/multi_lang_const.h"
#include "frontend/menus/main_menu.h"
#include "services/daily_task_manager.h"
#include "services/run_forever.h"
#include "services/scene_game_login.h"
#include "services/task_item.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 60.0f;
constexpr int W = 1280, H = 720;

class MobilePanelsWindowTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (!GraphicsDevice::OpenOffscreen(W, H)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    Screen::SetResolution(W, H, false);
    Canvas::SetScreenSize({static_cast<float>(W), static_cast<float>(H)});
    SceneGameLogin::ResetProcessState();
    RunForever::ResetProcessState();
    DailyTaskManager::ResetTasks();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
  }
  void TearDown() override {
    InputSimulator::Clear();
    GraphicsDevice::Close();
    Screen::Reset();
    Canvas::SetScreenSize({1920, 1080});
    EngineTest::TearDown();
    SceneGameLogin::ResetProcessState();
    RunForever::ResetProcessState();
    DailyTaskManager::ResetTasks();
  }
  void Frames(int n) { Engine::RunFrames(n, STEP); }
  static Vector2 Centre(Component* c) {
    auto corners = static_cast<RectTransform*>(c->transform())->GetWorldCorners();
    return Vector2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
  }
  void Click(Component* widget) {
    ASSERT_NE(widget, nullptr);
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    es->queue().Click(Centre(widget));
    Frames(2);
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

}  // namespace
}  // namespace fp
