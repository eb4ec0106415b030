// The screens seen from the player's view: squad orders on the strategy screen (a tap, the menu by
// ownership, a point off the map, a dead player), the call button's overlay (the aimed order
// point, the target cone), an objective's bar and distance and the flag marker's view test.
#include <gtest/gtest.h>

#include "actors/actor_manager.h"
#include "ai/squad_leader_kit.h"
#include "ai/squad_order_point.h"
#include "ai/squad_point_ui.h"
#include "ai/strategy_ui.h"
#include "core/game_content.h"
#include "modes/objective_ui.h"
#include "modes/flag_arrow.h"
#include "modes/objective_entry.h"
#include "engine/object/template_library.h"
#include "engine/render/camera.h"
#include "frontend/minimap_ui.h"
#include "frontend/minimap_camera.h"
#include "modes/spawn_point.h"
#include "player_fixture.h"
#include "support/minimap_fixture.h"
#include "support/registry_fixture.h"

namespace fp {
namespace {

// Puts two spawn points on the x axis, owner 0 at -50 and owner 1 at 50, so a test picks a menu by
// tapping near one of them. The player's own side is 0, which is why the own point offers defend
// and the enemy one attack.
class PlayerScreensTest : public PlayerControllerTest {
 protected:
  void SetUp() override {
    PlayerControllerTest::SetUp();
    // Screen() and the order marker both go through the minimap camera, so it has to exist before
    // any test converts a point. The numbers in the tests fit a view of 200 m centred on the
    // origin: normalized = 0.5 + metres / 200.
    test::MakeTopDownMinimapCamera();
    own = MakePoint("Own", {-50, 0, 0}, 0);
    enemy = MakePoint("Enemy", {50, 0, 0}, 1);
    if (!ActorManager::instance) test::MakeRegistry();
    else ActorManager::instance->StartGame();
    Instantiate(TemplateLibrary::Find("Ingame UI"))->SetActive(true);
    Frames(2);
    // Read only after the screen has been instantiated and two frames have run. A fatal failure
    // here in SetUp keeps the test body from running, so the tests use ui without a null check.
    ui = StrategyUi::instance.get();
    ASSERT_NE(ui, nullptr);
    // The taps and menu entries order the player's squad about, so a player without one gets a
    // squad of one.
    if (!player->playerSquad) player->playerSquad = Squad::Create({player});
  }
  static SpawnPoint* MakePoint(const char* name, const Vector3& at, int owner) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    SpawnPoint* sp = go->AddComponent<SpawnPoint>();
    sp->owner = owner;
    return sp;
  }
  // The screen pixel of a world point on the strategy panel.
  Vector2 Screen(const Vector3& world) const {
    // Interpolates between opposite corners of the panel, 0 and 2. World {10, 0, 20} normalizes to
    // (0.55, 0.6), which is 55% of the panel's width and 60% of its height from corner 0.
    const Vector3 n = MinimapCamera::WorldToNormalizedPosition(world);
    const auto c = ui->strategyPanel->GetWorldCorners();
    return Vector2(c[0].x + n.x * (c[2].x - c[0].x), c[0].y + n.y * (c[2].y - c[0].y));
  }
  bool Shown(int place) const {
    // A missing button counts as not shown. The check is activeInHierarchy, so a button also
    // counts as hidden while the dropdown around it is closed.
    Button* b = ui->DropdownButton(place);
    return b && b->gameObject()->activeInHierarchy();
  }
  // Reads the marker's own flag, so the answer doesn't depend on whether the objects above it are
  // active.
  bool MarkerShown() const { return ui->squadOrderMarker->gameObject()->activeSelf(); }
  StrategyUi* ui = nullptr;
  SpawnPoint *own = nullptr, *enemy = nullptr;
};

TEST_F(PlayerScreensTest, ATapSendsTheSquadAndTheMenuOffersAttackOrDefendByOwnership) {
  StrategyUi::Show();
  EXPECT_TRUE(player->IsCursorFree()) << "the screen takes the pointer";
  // A tap: a go-to order, shown by the marker at the point; nothing stays selected.
  ui->ClickedPoint(Screen({10, 0, 20}));
  ASSERT_TRUE(MarkerShown());
  // The anchor is a fraction of the map: 0.5 + 10 / 200 = 0.55 across and 0.5 + 20 / 200 = 0.6 up.
  const Vector2 at = ui->squadOrderMarker->rectTransform()->anchorMin();
  EXPECT_NEAR(at.x, 0.55f, 1e-3f);
  EXPECT_NEAR(at.y, 0.6f, 1e-3f);
  EXPECT_FALSE(ui->hasSelection);

  // The first two points lie about 7 m from a spawn point and pick it; the third is over 100 m
  // from both and picks none. That leaves only the move button, which every menu has.
  const struct {
    Vector3 where;
    SpawnPoint* picked;
    bool attack, defend;
  } menus[] = {{{45, 0, 5}, enemy, true, false}, {{-45, 0, -5}, own, false, true}, {{0, 0, 90}, nullptr, false, false}};
  for (const auto& m : menus) {
    ui->OpenContextMenu(Screen(m.where));
    Frames(1);
    ASSERT_TRUE(ui->hasSelection) << m.where.x;
    EXPECT_EQ(ui->selectedSpawnPoint.get(), m.picked);
    EXPECT_TRUE(ui->pointDropdown->gameObject()->activeSelf());
    EXPECT_TRUE(ui->pointGraphic->gameObject()->activeSelf());
    EXPECT_EQ(Shown(StrategyUi::ATTACK_BUTTON), m.attack) << m.where.x;
    EXPECT_EQ(Shown(StrategyUi::DEFEND_BUTTON), m.defend) << m.where.x;
    EXPECT_FALSE(Shown(StrategyUi::ENTER_BUTTON)) << "no vehicle is ever selected";
    EXPECT_TRUE(Shown(StrategyUi::MOVE_BUTTON));
  }
  // Attack from the menu: the marker moves to the spawn point; the button clears the selection.
  ui->OpenContextMenu(Screen({45, 0, 5}));
  ui->DropdownButton(StrategyUi::ATTACK_BUTTON)->Press();
  EXPECT_FALSE(ui->hasSelection);
  // The press drops hasSelection at once; the dropdown is checked after a further frame.
  Frames(1);
  EXPECT_FALSE(ui->pointDropdown->gameObject()->activeSelf());
  // 0.75 is the spawn point's own place, 0.5 + 50 / 200. The menu was opened at x = 45, which
  // would give 0.725, so the order goes to the point and not to the spot tapped.
  EXPECT_NEAR(ui->squadOrderMarker->rectTransform()->anchorMin().x, 0.75f, 1e-3f);

  // A point off the minimap opens no menu.
  ui->OpenContextMenuAtWorldPoint({150, 0, 0});
  // x = 150 normalizes to 1.25, outside the map's 0 to 1. The attack press had already cleared the
  // selection, so false here means that no menu opened.
  EXPECT_FALSE(ui->hasSelection);
  ui->OpenContextMenuAtWorldPoint({45, 0, 5});
  EXPECT_TRUE(ui->hasSelection);
  EXPECT_TRUE(Shown(StrategyUi::ATTACK_BUTTON));
}

TEST_F(PlayerScreensTest, ADeadPlayersTapGivesNoOrderAndClearsTheSelection) {
  StrategyUi::Show();
  ui->OpenContextMenu(Screen({45, 0, 5}));
  // The selection is made while the player is alive, so its absence after the tap below shows that
  // the tap cleared it.
  ASSERT_TRUE(ui->hasSelection);
  actor->dead = true;
  ui->ClickedPoint(Screen({10, 0, 20}));
  EXPECT_FALSE(ui->hasSelection);
  EXPECT_FALSE(MarkerShown()) << "no order";
  ui->OpenContextMenu(Screen({45, 0, 5}));
  EXPECT_FALSE(ui->hasSelection) << "nor a menu";
  actor->dead = false;
}

// The eye stays at the origin with no rotation and looks along +z, so a point's directness is the
// z part of its normalized position.
TEST_F(PlayerScreensTest, TheAimedOrderPointIsTheMostDirectOneWithinItsIssueDistance) {
  GameObject* eye = GameObject::Create("Eye");
  Camera* cam = eye->AddComponent<Camera>();
  // Each point carries its own issue distance, 100 m unless the case gives another.
  auto point = [](const Vector3& at, float maxDistance = 100.0f) {
    GameObject* go = GameObject::Create("Order Point");
    go->transform()->SetPosition(at);
    auto* p = go->AddComponent<SquadOrderPoint>();
    p->maxIssueDistance = maxDistance;
    return Ref<SquadOrderPoint>(p);
  };
  // Directness and distance of each: ahead 1.0 at 50 m, farAhead 1.0 at 150 m and so beyond its
  // 100 m, aside 0.928, behind -1, nearAhead 0.9999 at 60 m.
  const Ref<SquadOrderPoint> ahead = point({0, 0, 50}), farAhead = point({0, 0, 150}), aside = point({20, 0, 50}),
                             behind = point({0, 0, -30}), nearAhead = point({1, 0, 60}, 200.0f);
  // In the fifth case ahead is listed second and still wins, so directness decides and not the
  // order of the list. In the last, aside fails the 0.95 limit and nearAhead is left.
  const struct {
    std::vector<Ref<SquadOrderPoint>> points;
    SquadOrderPoint* aimed;
  } cases[] = {
      {{ahead, farAhead}, ahead.get()},      {{farAhead}, nullptr},         {{aside}, nullptr},
      {{behind}, nullptr},                    {{nearAhead, ahead}, ahead.get()}, {{nearAhead, aside}, nearAhead.get()},
  };
  for (const auto& c : cases) EXPECT_EQ(SquadPointUi::PickAimedPoint(c.points, cam), c.aimed);
  EXPECT_NEAR(Vector3::Dot(Vector3::forward(), Vector3(20, 0, 50).normalized()), 0.928f, 1e-3f) << "below 0.95";
  // Registered with the overlay, a point without an icon gets one; its label names its order.
  Frames(1);
  EXPECT_TRUE(ahead->registered);
  EXPECT_NE(ahead->image.get(), nullptr);
  ahead->targetText = "THE HILL";
  EXPECT_EQ(ahead->ToString(), "Attack THE HILL");
  // With the type it starts with, the label puts "Attack" before the target text; a custom point
  // shows the text alone.
  ahead->type = SquadOrderPoint::Type::Custom;
  EXPECT_EQ(ahead->ToString(), "THE HILL");
}

TEST_F(PlayerScreensTest, TheAttackTargetLiesInsideTheViewConeEvenWhenANearerEnemyStandsOutside) {
  // 45 degrees off the view line and about 8.5 m away, against 40 m for the one straight ahead.
  Actor* outside = test::LightSoldier(1, {6, 0, 6});
  Actor* inside = test::LightSoldier(1, {0, 0, 40});
  GameObject* eye = GameObject::Create("Eye");
  // Raising the eye to the height of the target's centre puts that target exactly on the view
  // line, with a dot product of 1.
  eye->transform()->SetPosition(Vector3(0, inside->CenterPosition().y, 0));
  Camera* cam = eye->AddComponent<Camera>();
  cam->fieldOfView = 60.0f;
  // At a field of view of 60 the cone's half angle is 0.2 x 60 = 12 degrees, a cosine of 0.978.
  // The outside soldier's cosine is 0.707.
  EXPECT_EQ(SquadPointUi::PickAttackTarget(0, cam, false), inside);
  inside->dead = true;
  EXPECT_EQ(SquadPointUi::PickAttackTarget(0, cam, false), nullptr) << "the nearer one is 45 degrees off";
  inside->dead = false;
  // A field of view wide enough takes in the nearer one too: the cone is cos(0.2 x fov), and the one
  // on the view line still wins (8.5 m - 50 x 0.18 against 40 m - 50).
  cam->fieldOfView = 250.0f;
  // The half angle is now 50 degrees, a cosine of 0.643, and 0.707 passes. The scores come to
  // about -0.5 for the outside soldier and -10 for the inside one, and the lower wins.
  EXPECT_EQ(SquadPointUi::PickAttackTarget(0, cam, false), inside);
  inside->dead = true;
  // With the other dead the outside soldier is picked, so it was in the cone before and lost on
  // score alone.
  EXPECT_EQ(SquadPointUi::PickAttackTarget(0, cam, false), outside);
  inside->dead = false;
}

TEST_F(PlayerScreensTest, AnObjectivesBarPointsAtItsTargetWithTheDistanceCutToWholeMetres) {
  ObjectiveUi::CreateObjective("setup");  // the list exists
  Camera* view = player->GetActiveCamera();
  ASSERT_NE(view, nullptr);
  ASSERT_FALSE(MinimapUi::DrawObjectiveMarkersOnMinimap()) << "the in-game minimap is collapsed";
  // Flattening the view direction and normalizing it again keeps the target level with the feet,
  // so the distance is exactly the factor used, whatever the camera's pitch.
  Vector3 ahead = view->transform()->forward();
  ahead.y = 0.0f;
  ahead = ahead.normalized();
  const Vector3 feet = actor->Position();
  // 12.9 m tells cutting from rounding: cut it reads 12, rounded it would read 13.
  ObjectiveEntry* row = ObjectiveUi::CreateObjective("reach the hill", feet + ahead * 12.9f);
  ASSERT_NE(row, nullptr);
  Frames(1);
  EXPECT_EQ(row->distanceText->text(), "12 m");
  EXPECT_TRUE(row->distanceText->enabled());
  EXPECT_TRUE(row->worldIndicator->gameObject()->activeSelf());
  // Dead, the label hides and the bar still points.
  actor->dead = true;
  Frames(1);
  EXPECT_FALSE(row->distanceText->enabled());
  EXPECT_TRUE(row->worldIndicator->gameObject()->activeSelf());
  actor->dead = false;
  // Behind the camera the bar hides; with the minimap shown it points at the map instead.
  row->SetWorldTarget(feet - ahead * 10.0f);
  Frames(1);
  EXPECT_FALSE(row->worldIndicator->gameObject()->activeSelf());
  StrategyUi::Show();
  // The target is still behind the camera; only the minimap being shown brings the bar back.
  ASSERT_TRUE(MinimapUi::DrawObjectiveMarkersOnMinimap());
  Frames(1);
  EXPECT_TRUE(row->worldIndicator->gameObject()->activeSelf());
}

TEST_F(PlayerScreensTest, AFlagBehindTheFirstPersonCameraIsNeverInView) {
  const Transform* eye = player->fpCamera->transform();
  const Vector3 behind = eye->position() - eye->forward() * 10.0f;
  // The perspective divide mirrors a point behind the camera back into the picture, here to its
  // very centre. A test of x and y alone would take it for visible, so the depth has to count as
  // well.
  const Vector3 v = player->fpCamera->WorldToViewportPoint(behind);
  EXPECT_NEAR(v.x, 0.5f, 0.01f) << "the point straight behind maps into the viewport";
  EXPECT_NEAR(v.y, 0.5f, 0.01f);
  EXPECT_FALSE(FlagArrow::IsInView(behind));
  EXPECT_TRUE(FlagArrow::IsInView(eye->position() + eye->forward() * 10.0f));
  EXPECT_FALSE(FlagArrow::IsInView(eye->position() + eye->right() * 10.0f)) << "off to the side";
}

TEST_F(PlayerScreensTest, TheLeaderKitReadsWholeMetresUpTo999AndFiringOpensTheStrategyScreen) {
  // No hit reads 999 whatever the distance. 12.5 going to 13 fixes halves as rounding up, where
  // rounding to even would give 12, and 5000 is held at 999.
  const struct {
    bool hit;
    float distance;
    int reading;
  } cases[] = {{false, 10.0f, 999}, {true, 12.4f, 12}, {true, 12.5f, 13}, {true, 998.6f, 999}, {true, 5000.0f, 999}};
  for (const auto& c : cases) EXPECT_EQ(SquadLeaderKit::RangeReading(c.hit, c.distance), c.reading) << c.distance;
  auto* kit = GameObject::Create("Leader Kit")->AddComponent<SquadLeaderKit>();
  ASSERT_FALSE(StrategyUi::IsOpen());
  kit->Fire(Vector3::forward(), false);
  EXPECT_TRUE(StrategyUi::IsOpen());
  EXPECT_FALSE(ui->hasSelection) << "not aiming: no menu";
  kit->Holster();
  EXPECT_FALSE(StrategyUi::IsOpen()) << "putting the kit away closes the screen";
}

}  // namespace
}  // namespace fp
