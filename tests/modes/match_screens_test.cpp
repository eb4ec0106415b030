// The match screens made from the built-in templates over three spawn points: the configure-flags
// cycle and Play, the battle plan's defend orders and erasing, the objective rows' order, places
// and distance label, and the flag marker's colours.
#include <gtest/gtest.h>

#include "actors/actor_manager.h"
#include "ai/battle_plan_ui.h"
#include "ai/order_manager.h"
#include "ai/tactics_order_indicator.h"
#include "ai/tactics_point.h"
#include "core/color_scheme.h"
#include "core/game_content.h"
#include "engine/input/input.h"
#include "engine/object/template_library.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "frontend/minimap_camera.h"
#include "frontend/minimap_ui.h"
#include "modes/config_flags_ui.h"
#include "modes/flag_arrow.h"
#include "modes/objective_entry.h"
#include "modes/objective_ui.h"
#include "modes/spawn_point.h"
#include "support/engine_fixture.h"
#include "support/minimap_fixture.h"
#include "support/registry_fixture.h"

namespace fp {
namespace {

// Lays three points along the x axis at -50, 0 and 50, owned by blue, nobody and red, so each
// starting owner occurs once.
class MatchScreensTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameContent::RegisterComponents();
    // A failed load ends SetUp here, and gtest then skips the test body, so no test runs on
    // missing templates.
    ASSERT_TRUE(GameContent::Load().ok());
    test::MakeTopDownMinimapCamera();
    points[0] = MakePoint("West", {-50, 0, 0}, SpawnPoint::Team::Blue);
    points[1] = MakePoint("Middle", {0, 0, 0}, SpawnPoint::Team::Neutral);
    points[2] = MakePoint("East", {50, 0, 0}, SpawnPoint::Team::Red);
    test::MakeRegistry();
    // Started last, when the points and the registry it works with are already there.
    GameObject::Create("Order Manager")->AddComponent<OrderManager>()->StartGame();
  }
  // Sets the default and the current owner alike, so screens that read either one start from the
  // same state.
  static SpawnPoint* MakePoint(const char* name, const Vector3& at, SpawnPoint::Team owner) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    SpawnPoint* sp = go->AddComponent<SpawnPoint>();
    sp->defaultOwner = owner;
    sp->owner = static_cast<int>(owner);
    sp->shortName = name;
    return sp;
  }
  // The copy is switched on and stepped once, so that its first-frame setup is over before the
  // test reads it.
  GameObject* Make(const char* templateName) {
    const GameObject* t = TemplateLibrary::Find(templateName);
    EXPECT_NE(t, nullptr) << templateName;
    GameObject* go = Instantiate(t);
    go->SetActive(true);
    Step();
    return go;
  }
  SpawnPoint* points[3] = {};
};

TEST_F(MatchScreensTest, ConfigureFlagsCyclesEachPointsSettingAndPlayAppliesThem) {
  using S = ConfigFlagsUi::FlagSetting;
  // Has to happen before the screen is made, because the starting settings are taken from the
  // points at that moment.
  points[1]->gameObject()->SetActive(false);
  ConfigFlagsUi* ui = Make("Configure Flags")->GetComponent<ConfigFlagsUi>();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ConfigFlagsUi::isOpen);
  EXPECT_EQ(ui->SettingOf(points[0]), S::Blue);
  EXPECT_EQ(ui->SettingOf(points[1]), S::Disabled) << "an inactive point starts disabled";
  EXPECT_EQ(ui->SettingOf(points[2]), S::Red);
  Button* east = ui->ButtonOf(points[2]);
  ASSERT_NE(east, nullptr);
  EXPECT_EQ(east->GetComponentInChildren<Text>()->text(), "East") << "labelled with the short name";
  const struct {
    S after;
    Color color;
  } cycle[] = {{S::Disabled, Color(0.2f, 0.2f, 0.2f, 0.5f)}, {S::Neutral, ColorScheme::TeamColor(-1)},
               {S::Blue, ColorScheme::TeamColor(0)}, {S::Red, ColorScheme::TeamColor(1)}};
  // East starts as red, so four presses go once round the cycle and bring it back to red.
  for (const auto& c : cycle) {
    east->Press();
    EXPECT_EQ(ui->SettingOf(points[2]), c.after);
    EXPECT_EQ(east->colors.normalColor, c.color);
  }
  east->Press();  // disabled
  ui->ButtonOf(points[0])->Press();  // red
  ui->ButtonOf(points[1])->Press();  // neutral
  // Each point has been moved one setting on by now, so a reset that did nothing would leave the
  // first point red and the third disabled.
  ui->Reset();
  EXPECT_EQ(ui->SettingOf(points[0]), S::Blue) << "reset goes back to the starting settings";
  EXPECT_EQ(ui->SettingOf(points[2]), S::Red);
  ui->ButtonOf(points[0])->Press();  // red
  ui->ButtonOf(points[1])->Press();  // neutral
  east->Press();                      // disabled
  ui->playButton->Press();
  // Gives the screen a step to finish destroying itself before isOpen is read.
  Step();
  EXPECT_EQ(points[0]->owner, 1);
  EXPECT_EQ(points[1]->owner, -1);
  EXPECT_FALSE(points[2]->gameObject()->activeSelf()) << "a disabled point's object is deactivated";
  EXPECT_FALSE(ConfigFlagsUi::isOpen) << "the screen destroys itself";
}

TEST_F(MatchScreensTest, TheBattlePlanDefendsOnARepeatedPointIgnoresEmptyMapAndARightSweepErases) {
  Make("Ingame UI");
  BattlePlanUi* plan = BattlePlanUi::instance.get();
  ASSERT_NE(plan, nullptr);
  BattlePlanUi::Setup();
  TacticsPoint* west = plan->PointOf(points[0]);
  ASSERT_NE(west, nullptr);
  EXPECT_EQ(west->graphic->color(), ColorScheme::TeamColor(0)) << "coloured by its owner";
  // The plan's point sits on the same anchors as the minimap's button for that spawn point, so
  // both show at one place.
  EXPECT_EQ(west->rect()->anchorMin(), MinimapUi::instance->SpawnPointButton(points[0])->GetComponent<RectTransform>()->anchorMin());
  OrderManager* orders = OrderManager::instance.get();

  // Released over empty map: no order.
  plan->StartDragPoint(west);
  // Leaving the point clears it as the drop target, so EndDrag has nothing to give an order for.
  plan->PointerEntered(west);
  plan->PointerExited(west);
  plan->EndDrag();
  EXPECT_TRUE(orders->playerOrders.empty());
  EXPECT_FALSE(plan->dragging);

  // Released on the same point: a defend order of priority 10 under a shield.
  plan->StartDragPoint(west);
  // The same drag without the exit: the point is still hovered on release, which makes it both
  // source and target.
  plan->PointerEntered(west);
  plan->EndDrag();
  ASSERT_EQ(orders->playerOrders.size(), 1u);
  const OrderPtr defend = orders->playerOrders.front();
  EXPECT_EQ(defend->type, Order::OrderType::Defend);
  EXPECT_EQ(defend->source.get(), points[0]);
  EXPECT_EQ(defend->target.get(), points[0]);
  EXPECT_EQ(defend->basePriority, 10);
  EXPECT_TRUE(defend->isIssuedByPlayer);
  ASSERT_EQ(plan->Indicators().size(), 1u);
  TacticsOrderIndicator* shield = plan->Indicators().begin()->second.get();
  // Instantiate appends "(Clone)" to the template's name, so this tells which template the
  // indicator was made from.
  EXPECT_EQ(shield->gameObject()->name(), "Defend Shield(Clone)");

  // Without the right button the indicator takes no pointer; with it, entering erases the order.
  PointerEventData e(nullptr);
  Step();
  EXPECT_FALSE(shield->graphic->raycastTarget);
  // The handler is called directly, past the raycast test, so it must check the right button
  // itself and keep the order.
  shield->OnPointerEnter(e);
  EXPECT_EQ(orders->playerOrders.size(), 1u);
  InputSimulator::PressMouseButton(1);
  // The indicator takes up the button's state during a step, so raycastTarget is only read after
  // one.
  Step();
  EXPECT_TRUE(shield->graphic->raycastTarget);
  shield->OnPointerEnter(e);
  // Lets the indicator's removal finish before the list is checked.
  Step();
  EXPECT_TRUE(orders->playerOrders.empty());
  EXPECT_TRUE(plan->Indicators().empty());
}

TEST_F(MatchScreensTest, ObjectiveRowsSortByTheirMinimapPointAndTakePlacesFromOne) {
  Make("Ingame UI");
  ObjectiveUi* ui = ObjectiveUi::instance.get();
  ASSERT_NE(ui, nullptr);
  // The rows are created in the reverse of the expected order, so leaving them unsorted fails the
  // test.
  ObjectiveEntry* none = ObjectiveUi::CreateObjective("no target");
  ObjectiveEntry* south = ObjectiveUi::CreateObjective("south", Vector3(0, 0, -80));
  ObjectiveEntry* north = ObjectiveUi::CreateObjective("north", points[1]->transform());
  // Moved after the row was made: the row must follow the transform and not the position it had at
  // creation.
  north->targetTransform->SetPosition(Vector3(0, 0, 80));
  ObjectiveEntry* northEast = ObjectiveUi::CreateObjective("north east", Vector3(60, 0, 80));
  ASSERT_TRUE(none && south && north && northEast);
  EXPECT_EQ(ui->entries.size(), 4u) << "each row once";
  // Far below the key of a row with a place on the map, which puts rows without a target last.
  EXPECT_EQ(ObjectiveUi::SortKey(none), -1000.0f);
  // The height on the map counts fully and the width by half: z = 80 lies at 0.9 and x = 60 at
  // 0.8, so the key is 1.3. Higher keys come first, which sets north east before north.
  EXPECT_NEAR(ObjectiveUi::SortKey(northEast), 0.9f + 0.5f * 0.8f, 1e-4f);
  ObjectiveUi::SortEntries();
  const ObjectiveEntry* order[] = {northEast, north, south, none};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ui->entries[static_cast<size_t>(i)].get(), order[i]);
    EXPECT_EQ(order[i]->transform()->GetSiblingIndex(), i + 1) << "place 0 is never a row's";
  }
  // A destroyed target falls back to the fixed position.
  Object::DestroyImmediate(points[1]->gameObject());
  // This row was made with a transform only, so its fixed position is still the zero vector and
  // not the place where the target last stood.
  EXPECT_EQ(north->GetTargetWorldPosition(), Vector3());
  // Closing keeps the world indicator until it is dropped.
  south->SetCompleted();
  EXPECT_TRUE(south->isCompleted);
  EXPECT_TRUE(south->worldIndicator->gameObject()->activeSelf());
  EXPECT_TRUE(south->strikethrough->gameObject()->activeSelf());
  EXPECT_FALSE(south->indicatorLine->gameObject()->activeSelf());
  south->SetFailed();
  EXPECT_TRUE(south->isCompleted && south->isFailed) << "independent flags";
  south->DropWorldTarget();
  EXPECT_FALSE(south->worldIndicator->gameObject()->activeSelf());
  // Clears both marks at once, whichever order they were set in.
  south->SetUncleared();
  EXPECT_FALSE(south->isCompleted || south->isFailed);
}

TEST(ObjectiveLabels, TheDistanceIsCutToWholeMetresAndFlagsTakeTheOwnersColour) {
  const struct {
    float metres;
    const char* label;
  } cases[] = {{12.9f, "12 m"}, {0.4f, "0 m"}, {100.0f, "100 m"}};
  // The fraction is dropped and not rounded: 12.9 gives 12 m where rounding would give 13 m.
  for (const auto& c : cases) EXPECT_EQ(ObjectiveEntry::DistanceLabel(c.metres), c.label);
  EXPECT_EQ(FlagArrow::OwnerColor(1), Color(1, 0, 0, 1));
  EXPECT_EQ(FlagArrow::OwnerColor(0), Color(0, 0, 1, 1));
  EXPECT_EQ(FlagArrow::OwnerColor(-1), Color(0.42f, 0.42f, 0.42f, 1));
}

}  // namespace
}  // namespace fp
