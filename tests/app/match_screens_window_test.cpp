// The match screens in the window over the program's match on "island": the scoreboard, the
// battle plan on the loadout's tactics tab and the strategy screen, drawn and clicked.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/battle_plan_ui.h"
#include "ai/tactics_point.h"
#include "ai/order_manager.h"
#include "ai/strategy_ui.h"
#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/scene/find_objects.h"
#include "engine/render/render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/loadout_ui.h"
#include "frontend/minimap_camera.h"
#include "island_play_fixture.h"
#include "modes/config_flags_ui.h"
#include "modes/scoreboard_ui.h"
#include "modes/scoreboard_actor_entry.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"

namespace fp {
namespace {

// The match in an offscreen window of 1280 x 720.
class MatchScreensWindowTest : public IslandPlayTest {
 protected:
  // The base fixture comes first, as the window is drawn over its match. A fatal failure in the
  // base only leaves the base's own function, so it is asked for here before a window is opened.
  // The canvas gets the window's size so that a rectangle's corners can serve both as pointer
  // positions and as pixel areas in the captures.
  void SetUp() override {
    IslandPlayTest::SetUp();
    if (HasFatalFailure()) return;
    if (!GraphicsDevice::OpenOffscreen(1280, 720)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    Canvas::SetScreenSize(Vector2(1280, 720));
  }
  // Undoes SetUp in reverse, the window before the match. GoogleTest calls this after a failed or
  // skipped SetUp too, so Close is also reached when no window was opened.
  void TearDown() override {
    GraphicsDevice::Close();
    IslandPlayTest::TearDown();
  }
  // The player's soldier on the island, kept alive while the screens are clicked; null if it never
  // came in.
  FpsActorController* InvulnerablePlayerOnIsland() {
    FpsActorController* player = PlayerOnIsland();
    if (player) player->actor->isInvulnerable = true;
    return player;
  }
  // The screen point at the middle of a rect.
  static Vector2 CentreOf(const RectTransform* rect) {
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle: (100, 200) and (300,
    // 260) give (200, 230).
    const auto c = rect->GetWorldCorners();
    return Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
  }
};

// Compares a capture from before the key press with one taken while Tab is held, and looks for the
// difference inside each row's name rectangle. Tab therefore stays down until all rows are
// checked.
TEST_F(MatchScreensWindowTest, HoldingTheScoreboardKeyShowsARowForEverySoldierOfTheMatch) {
  FpsActorController* player = InvulnerablePlayerOnIsland();
  ASSERT_NE(player, nullptr);
  ScoreboardUi* board = ScoreboardUi::instance.get();
  ASSERT_NE(board, nullptr) << "the match's in-game UI carries the scoreboard";
  EXPECT_FALSE(ScoreboardUi::IsOpen());
  int width = 0, height = 0;
  // The baseline has to be read before Tab goes down; every later pixel count is measured against
  // it.
  const std::vector<Color32> closed = ScreenCapture::ReadScreen(width, height);
  InputSimulator::PressKey(KeyCode::Tab);
  Frames(2);
  ASSERT_TRUE(ScoreboardUi::IsOpen()) << "open while the key is held";
  EXPECT_TRUE(player->IsCursorFree());
  const std::vector<Color32> open = ScreenCapture::ReadScreen(width, height);
  ASSERT_TRUE(ScreenCapture::WriteScreenshot(dataDir() + "/scoreboard.png"));
  const std::vector<Actor*> actors = ActorManager::AliveActors();
  // With at least three soldiers alive, the row checks below cover others besides the player.
  ASSERT_GT(actors.size(), 2u);
  // Goes through the manager's own list, not the living soldiers counted above, so a soldier needs
  // a row whether or not he is alive just now. Empty references are skipped.
  for (const Ref<Actor>& ref : ActorManager::instance->actors) {
    Actor* a = ref.get();
    if (!a) continue;
    ScoreboardActorEntry* row = ScoreboardUi::GetEntry(ref);
    ASSERT_NE(row, nullptr) << a->gameObject()->name() << " has a row";
    const std::vector<ScoreboardActorEntry*> team = board->TeamEntries(a->team);
    EXPECT_NE(std::find(team.begin(), team.end(), row), team.end()) << "in its team's panel";
    ASSERT_NE(row->nameText.get(), nullptr);
    EXPECT_EQ(row->nameText->text(), a->gameObject()->name());
    // Comparing the two booleans checks both directions: lit for the player's row, unlit for
    // everyone else's.
    EXPECT_EQ(row->background->enabled(), a == player->actor.get()) << "only the player's row is lit";
    EXPECT_GT(ChangedPixelsIn(row->nameText->rectTransform(), open, closed, width, height), 10)
        << a->gameObject()->name() << "'s name is drawn";
  }
  InputSimulator::ReleaseKey(KeyCode::Tab);
  Frames(2);
  EXPECT_FALSE(ScoreboardUi::IsOpen());
}

// Opens the loadout by key, switches to the tactics tab, then drags between two markers through
// the event queue. The resulting order is checked in the order manager, in the lookup by spawn
// point and as an arrow on the plan.
TEST_F(MatchScreensWindowTest, DraggingOnTheBattlePlanFromAnOwnPointToAnEnemyPointGivesTheTeamAnAttackOrderOnIt) {
  FpsActorController* player = InvulnerablePlayerOnIsland();
  ASSERT_NE(player, nullptr);
  auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  // A frame runs between press and release so that the key is seen going down. Unlike the
  // scoreboard, the loadout stays open once its key is up.
  InputSimulator::PressKey(KeyCode::L);
  Frames(1);
  InputSimulator::ReleaseKey(KeyCode::L);
  Frames(1);
  ASSERT_TRUE(LoadoutUi::IsOpen());
  LoadoutUi::instance->tacticsButton->GetComponent<Button>()->Press();
  Frames(2);
  BattlePlanUi* plan = BattlePlanUi::instance.get();
  ASSERT_NE(plan, nullptr) << "the loadout screen carries the battle plan";
  ASSERT_TRUE(plan->tacticsPanel->gameObject()->activeInHierarchy()) << "the tactics tab shows the plan";
  const int team = player->actor->team;
  // The first point of each side is taken. Teams are 0 and 1, so 1 - team is the opponent: for
  // team 0 it is 1. A point with any other owner matches neither test.
  SpawnPoint *own = nullptr, *enemy = nullptr;
  for (const Ref<SpawnPoint>& sp : ActorManager::instance->spawnPoints) {
    if (!own && sp->owner == team) own = sp.get();
    if (!enemy && sp->owner == 1 - team) enemy = sp.get();
  }
  ASSERT_TRUE(own && enemy);
  TacticsPoint* from = plan->PointOf(own);
  TacticsPoint* to = plan->PointOf(enemy);
  ASSERT_TRUE(from && to) << "a marker per spawn point";
  // The pointer rests on the source marker for a frame before the drag starts from there.
  events->queue().PointerMove(CentreOf(from->rect()));
  Frames(1);
  events->queue().Drag(CentreOf(from->rect()), CentreOf(to->rect()), 8);
  Frames(2);
  OrderManager* orders = OrderManager::instance.get();
  ASSERT_NE(orders, nullptr);
  // Fatal on any other count, because front() on an empty list is undefined.
  ASSERT_EQ(orders->playerOrders.size(), 1u);
  const OrderPtr order = orders->playerOrders.front();
  EXPECT_EQ(order->type, Order::OrderType::Attack);
  EXPECT_EQ(order->source.get(), own);
  EXPECT_EQ(order->target.get(), enemy);
  EXPECT_EQ(order->basePriority, 10);
  EXPECT_TRUE(order->IsEnabled());
  EXPECT_EQ(OrderManager::GetHighestPriorityOrderFromSpawnPoint(own, nullptr), order)
      << "the squads leaving the own point take the drawn order";
  ASSERT_EQ(plan->Indicators().size(), 1u) << "an arrow shows the order";
  ASSERT_TRUE(ScreenCapture::WriteScreenshot(dataDir() + "/battle_plan.png"));
}

// Uses one map position twice: the first click places the squad's order marker, the right click
// opens the menu for the same point. Y toggles this screen, so a second press closes it at the
// end.
TEST_F(MatchScreensWindowTest, TheLeaderKitKeyOpensTheStrategyScreenWhereATapSendsTheSquadAndTheMenuOffersAnAttack) {
  FpsActorController* player = InvulnerablePlayerOnIsland();
  ASSERT_NE(player, nullptr);
  auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  StrategyUi* ui = StrategyUi::instance.get();
  ASSERT_NE(ui, nullptr) << "the match's in-game UI carries the strategy screen";
  int width = 0, height = 0;
  const std::vector<Color32> closed = ScreenCapture::ReadScreen(width, height);
  InputSimulator::PressKey(KeyCode::Y);
  Frames(1);
  InputSimulator::ReleaseKey(KeyCode::Y);
  Frames(2);
  ASSERT_TRUE(StrategyUi::IsOpen());
  EXPECT_TRUE(player->IsCursorFree());
  const std::vector<Color32> open = ScreenCapture::ReadScreen(width, height);
  ASSERT_TRUE(ScreenCapture::WriteScreenshot(dataDir() + "/strategy.png"));
  // The window has 1280 x 720 = 921600 pixels, so the threshold is a little over one percent of
  // it.
  EXPECT_GT(ChangedPixelsIn(ui->strategyPanel.get(), open, closed, width, height), 10000) << "the map is drawn";
  // A tap on an enemy point's map position: a go-to order there.
  SpawnPoint* enemy = nullptr;
  for (const Ref<SpawnPoint>& sp : ActorManager::instance->spawnPoints)
    if (!enemy && sp->owner == 1 - player->actor->team) enemy = sp.get();
  ASSERT_NE(enemy, nullptr);
  // The world position becomes a fraction of the map, which is then stretched over the panel's
  // rectangle. With a panel from x = 200 to 800, n.x = 0.25 gives 200 + 0.25 * 600 = 350.
  const Vector3 n = MinimapCamera::WorldToNormalizedPosition(enemy->transform()->position());
  const auto c = ui->strategyPanel->GetWorldCorners();
  const Vector2 at(c[0].x + n.x * (c[2].x - c[0].x), c[0].y + n.y * (c[2].y - c[0].y));
  events->queue().Click(at);
  Frames(2);
  ASSERT_TRUE(ui->squadOrderMarker->gameObject()->activeSelf()) << "the squad's order shows on the map";
  // The marker is placed by its anchors, which are fractions of its parent, so they compare
  // directly with n.x; 0.02 allows two percent of the width.
  EXPECT_NEAR(ui->squadOrderMarker->rectTransform()->anchorMin().x, n.x, 0.02f);
  // The other button opens the menu there, with the attack entry for the enemy's point.
  events->queue().Click(at, PointerButton::Right);
  Frames(2);
  ASSERT_TRUE(ui->hasSelection);
  EXPECT_EQ(ui->selectedSpawnPoint.get(), enemy);
  Button* attack = ui->DropdownButton(StrategyUi::ATTACK_BUTTON);
  ASSERT_TRUE(attack && attack->gameObject()->activeInHierarchy());
  // The point belongs to the other team, so attack is offered and defend stays hidden.
  EXPECT_FALSE(ui->DropdownButton(StrategyUi::DEFEND_BUTTON)->gameObject()->activeInHierarchy());
  events->queue().Click(CentreOf(attack->GetComponent<RectTransform>()));
  Frames(2);
  EXPECT_FALSE(ui->hasSelection) << "the attack entry was clicked";
  InputSimulator::PressKey(KeyCode::Y);
  Frames(1);
  InputSimulator::ReleaseKey(KeyCode::Y);
  Frames(1);
  EXPECT_FALSE(StrategyUi::IsOpen());
}

// Clicks change only the screen's setting for the point; its owner is checked after Play, which
// carries the setting over to the match.
TEST_F(MatchScreensWindowTest, TheConfigureFlagsScreenCyclesAClickedPointsOwnerAndPlayAppliesIt) {
  FpsActorController* player = InvulnerablePlayerOnIsland();
  ASSERT_NE(player, nullptr);
  auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameManager::ShowConfigFlagsScreen();
  Frames(2);
  ConfigFlagsUi* ui = FindObjectOfType<ConfigFlagsUi>();
  ASSERT_NE(ui, nullptr) << "the game manager's template of the screen";
  EXPECT_TRUE(ConfigFlagsUi::isOpen);
  EXPECT_TRUE(player->IsCursorFree());
  SpawnPoint* point = ActorManager::instance->spawnPoints.front().get();
  Button* button = ui->ButtonOf(point);
  ASSERT_NE(button, nullptr) << "a button per spawn point";
  ASSERT_TRUE(ScreenCapture::WriteScreenshot(dataDir() + "/configure_flags.png"));
  // Kept so that the click can be checked against NextSetting, whatever setting the point starts
  // with.
  const ConfigFlagsUi::FlagSetting before = ui->SettingOf(point);
  events->queue().Click(CentreOf(button->GetComponent<RectTransform>()));
  Frames(1);
  const ConfigFlagsUi::FlagSetting after = ui->SettingOf(point);
  EXPECT_EQ(after, ConfigFlagsUi::NextSetting(before)) << "a click cycles the point's setting";
  // Does nothing if the first click already reached Red. Otherwise it relies on the cycle passing
  // through Red, with a frame after each click so that the new setting is there to read.
  while (ui->SettingOf(point) != ConfigFlagsUi::FlagSetting::Red) {
    events->queue().Click(CentreOf(button->GetComponent<RectTransform>()));
    Frames(1);
  }
  events->queue().Click(CentreOf(ui->playButton->GetComponent<RectTransform>()));
  Frames(2);
  EXPECT_EQ(point->owner, 1) << "Play gives the point to the red team";
  EXPECT_FALSE(ConfigFlagsUi::isOpen) << "and closes the screen";
  // The screen is gone from the scene by now, so ui and button must not be used from here on.
  EXPECT_EQ(FindObjectOfType<ConfigFlagsUi>(), nullptr);
  EXPECT_TRUE(LoadoutUi::IsOpen()) << "the loadout screen follows";
}

}  // namespace
}  // namespace fp
