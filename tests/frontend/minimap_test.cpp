// The minimap: its camera's texture and mapping, the lettered spawn-point buttons made from the
// built-in in-game UI template, the player's spawn choice, blips and the map's two sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/color_scheme.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/math/euler_yaw.h"
#include "engine/object/template_library.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/ui/text.h"
#include "frontend/actor_blip.h"
#include "frontend/loadout_ui.h"
#include "frontend/minimap_blip.h"
#include "frontend/minimap_camera.h"
#include "frontend/minimap_ui.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "support/engine_fixture.h"
#include "support/minimap_fixture.h"
#include "support/registry_fixture.h"
#include "support/vehicle_fixture.h"
#include "frontend/vehicle_blip.h"

namespace fp {
namespace {

// A blip at a fixed world point, always shown.
class FixedBlip : public MinimapBlip {
 public:
  // The blip asks for place, heading and visibility through these overrides, so a test changes the
  // public fields and the marker follows at its next LateUpdate.
  Vector3 GetWorldPosition() const override { return where; }
  float GetHeading() const override { return heading; }
  bool ShouldShow() const override { return show; }
  Vector3 where;
  // Degrees of yaw. Under a camera that is not turned, heading 30 shows as a z rotation of -30.
  float heading = 0.0f;
  bool show = true;
};

// Supplies the built-in content and a small match of three spawn points. The minimap makes its
// buttons as it comes up, so the camera, the points and the registry have to stand before MakeUi
// runs.
class MinimapTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameContent::RegisterComponents();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
    // templates that did not load.
    ASSERT_TRUE(GameContent::Load().ok());
  }
  void TearDown() override {
    // The scale is static and outlives the test, and the minimap texture's size depends on it;
    // left changed, it would leak into later tests.
    GameManager::UI_SCALE = 1.0f;
    test::EngineTest::TearDown();
  }
  static MinimapCamera* MakeCamera() { return test::MakeTopDownMinimapCamera(); }

  // Owner 0 is the player's blue team, 1 is red and -1 is neutral. The owner is set before a frame
  // runs.
  static SpawnPoint* MakePoint(const char* name, const Vector3& at, int owner) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    SpawnPoint* sp = go->AddComponent<SpawnPoint>();
    sp->owner = owner;
    return sp;
  }
  MinimapUi* MakeUi() {
    const GameObject* t = TemplateLibrary::Find("Ingame UI");
    EXPECT_NE(t, nullptr);
    // The copy is switched on explicitly, and the frame after it lets MinimapUi register itself
    // and make its buttons. Callers assert the returned pointer, which is null if that did not
    // happen.
    Instantiate(t)->SetActive(true);
    Step();
    return MinimapUi::instance.get();
  }
  // Three points west to east (A blue, B neutral, C red) under a camera, and the minimap.
  MinimapUi* MatchWithThreePoints() {
    MakeCamera();
    points[0] = MakePoint("West", {-50, 0, 0}, 0);
    points[1] = MakePoint("Middle", {0, 0, 0}, -1);
    points[2] = MakePoint("East", {50, 0, 0}, 1);
    // Made once the points stand. A point created later has to be put into ActorManager's
    // spawnPoints by hand, as the front-line test does with its rear point.
    test::MakeRegistry();
    return MakeUi();
  }
  // Ordered west to east, the order of the letters A, B, C. The pointers stay null in tests that
  // do not call MatchWithThreePoints.
  SpawnPoint* points[3] = {};
};

TEST_F(MinimapTest, TheTextureIs1024ASideUpToInterfaceScale1Point1And2048Above) {
  // The values lie on both sides of the limit: 1.1 itself still gets the small texture, 1.11 the
  // large one.
  const struct {
    float scale;
    int side;
  } cases[] = {{0.8f, 1024}, {1.1f, 1024}, {1.11f, 2048}, {2.0f, 2048}};
  for (const auto& c : cases) {
    // Set before the camera is made, because the texture's size follows the scale in force at that
    // time; hence a new camera for each case.
    GameManager::UI_SCALE = c.scale;
    MinimapCamera* mc = MakeCamera();
    ASSERT_TRUE(mc->GetTexture());
    EXPECT_EQ(mc->GetTexture()->width(), c.side) << c.scale;
    EXPECT_EQ(mc->GetTexture()->height(), c.side);
    EXPECT_EQ(mc->GetTexture()->depth(), 16);
    EXPECT_EQ(mc->camera->targetTexture(), mc->GetTexture());
    EXPECT_FALSE(mc->camera->enabled()) << "the camera never renders on its own";
    // Compared with a starting count, so pictures drawn while the camera was being set up do not
    // matter.
    const int before = mc->camera->renderCount();
    mc->Render();
    EXPECT_EQ(mc->camera->renderCount(), before + 1);
    EXPECT_FALSE(mc->camera->enabled());
    // Removed at once, so that the next case's camera does not share the scene with this one.
    Object::DestroyImmediate(mc->gameObject());
  }
}

TEST_F(MinimapTest, WorldPointsMapAcrossThePictureAndBlipsStickToItsEdge) {
  MinimapCamera* mc = MakeCamera();
  ASSERT_NE(mc, nullptr);
  const Vector3 centre = MinimapCamera::WorldToNormalizedPosition({0, 0, 0});
  EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
  // The picture spans 200 world units with its middle at the origin: 0.5 + 50/200 = 0.75 across
  // and 0.5 + 25/200 = 0.625 up. The height of 3 has no effect.
  const Vector3 ne = MinimapCamera::WorldToNormalizedPosition({50, 3, 25});
  EXPECT_NEAR(ne.x, 0.75f, 1e-4f) << "east is right";
  EXPECT_NEAR(ne.y, 0.625f, 1e-4f) << "north is up";

  GameObject* parent = GameObject::CreateWith<RectTransform>("Map");
  struct Case {
    Vector3 world;
    float u, v;
  };
  // Positions are held between 0.03 and 0.97 on both axes. The first point maps to -24.5 and 25.5
  // and ends in the upper left corner. The last one lies on the map and is left alone: 0.5 +
  // 20/200 = 0.6 and 0.5 - 40/200 = 0.3.
  const Case cases[] = {{{-5000, 0, 5000}, 0.03f, 0.97f}, {{400, 0, -400}, 0.97f, 0.03f}, {{20, 0, -40}, 0.6f, 0.3f}};
  for (const Case& c : cases) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Blip");
    go->transform()->SetParent(parent->transform(), false);
    // The image goes on before the blip, which shows and hides it through blipImage.
    go->AddComponent<RawImage>();
    FixedBlip* blip = go->AddComponent<FixedBlip>();
    blip->where = c.world;
    blip->heading = 30.0f;
    Step();
    auto* rt = static_cast<RectTransform*>(go->transform());
    EXPECT_NEAR(rt->anchorMin().x, c.u, 1e-4f);
    EXPECT_NEAR(rt->anchorMin().y, c.v, 1e-4f);
    // Equal anchors pin the marker to one point of the map; different ones would stretch it with
    // its parent.
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
    EXPECT_EQ(go->transform()->GetSiblingIndex(), 0) << "the newest blip is drawn first, under the buttons";
    // A heading grows clockwise on the map and a z rotation counter-clockwise, hence the minus.
    // DeltaAngle is used because the same turn may be read back as 330 instead of -30.
    EXPECT_NEAR(Mathf::DeltaAngle(go->transform()->localEulerAngles().z, -30.0f), 0.0f, 1e-3f);
    EXPECT_TRUE(blip->blipImage->enabled());
  }
  // A hidden blip keeps its place unless it always updates.
  GameObject* go = GameObject::CreateWith<RectTransform>("Hidden");
  go->AddComponent<RawImage>();
  FixedBlip* hidden = go->AddComponent<FixedBlip>();
  // Hidden before its first frame, so it has never been placed and its anchors still hold the
  // starting value of 0.5.
  hidden->show = false;
  hidden->where = {-5000, 0, 0};
  Step();
  auto* rt = static_cast<RectTransform*>(go->transform());
  EXPECT_FALSE(hidden->blipImage->enabled());
  EXPECT_EQ(rt->anchorMin(), Vector2(0.5f, 0.5f));
  // With this flag the marker follows its point even while ShouldShow says no: x = -5000 now lands
  // on the left edge at 0.03.
  hidden->alwaysUpdate = true;
  Step();
  EXPECT_NEAR(rt->anchorMin().x, 0.03f, 1e-4f);
}

// A marker whose place and turn stay the same leaves its pose untouched; after each kind of change
// it shows exactly what a fresh placement gives.
TEST_F(MinimapTest, AStillBlipKeepsItsPoseAndEveryChangeIsFollowed) {
  MinimapCamera* mc = MakeCamera();
  ASSERT_NE(mc, nullptr);
  GameObject* parent = GameObject::CreateWith<RectTransform>("Map");
  GameObject* go = GameObject::CreateWith<RectTransform>("Blip");
  go->transform()->SetParent(parent->transform(), false);
  go->AddComponent<RawImage>();
  FixedBlip* blip = go->AddComponent<FixedBlip>();
  blip->where = {20, 0, -40};
  blip->heading = 30.0f;
  auto* rt = static_cast<RectTransform*>(go->transform());
  Transform* cam = mc->camera->transform();
  // `moves` tells whether the blip has to write its pose in the frame after the change.
  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves;
  };
  // The cases build on one another and must stay in this order. After the camera's 40 degree turn,
  // x = -5000 and x = -6000 both lie far outside on both axes and are held at the same corner, so
  // the second brings no write. The two cases set elsewhere disturb the pose itself, and the blip
  // has to restore it.
  const Case cases[] = {
      {"nothing", [] {}, false},
      {"the marked thing moves", [&] { blip->where = {-30, 0, 10}; }, true},
      {"it turns", [&] { blip->heading = 75.0f; }, true},
      {"the map camera turns", [&] { cam->SetRotation(Quaternion::Euler(90, 40, 0)); }, true},
      {"it leaves the map and sticks to the edge", [&] { blip->where = {-5000, 0, 0}; }, true},
      {"it moves along the edge it sticks to", [&] { blip->where = {-6000, 0, 0}; }, false},
      {"its turn is set elsewhere", [&] { rt->SetLocalRotation(Quaternion::identity()); }, true},
      {"its anchors are set elsewhere", [&] { rt->SetAnchors(Vector2(0.2f, 0.2f), Vector2(0.4f, 0.4f)); }, true},
      {"nothing again", [] {}, false},
  };
  // Places the marker for the first time, so that the first case starts from a settled pose.
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    // Cleared after the change, since some changes write to this very transform. What the flag
    // shows after the step is the blip's own writing.
    rt->hasChanged = false;
    Step();
    EXPECT_EQ(rt->hasChanged, c.moves);
    // The expected place comes from the same mapping and clamping functions, worked out afresh, so
    // it can be compared without a tolerance.
    const Vector2 p = MinimapBlip::ClampToMap(MinimapCamera::WorldToNormalizedPosition(blip->where));
    EXPECT_EQ(rt->anchorMin(), p);
    EXPECT_EQ(rt->anchorMax(), p);
    const Quaternion want =
        Quaternion::Normalize(Quaternion::Euler(0.0f, 0.0f, cam->rotation().eulerAngles().y - blip->heading));
    const Quaternion have = rt->localRotation();
    // Compared part by part and exactly; a tolerance could let a slightly outdated turn pass.
    EXPECT_TRUE(want.x == have.x && want.y == have.y && want.z == have.z && want.w == have.w);
  }
}

// The markers of a frame share one reading of the map camera: after every kind of change to the
// camera, in a later frame or between two markers of the same frame, a marker shows exactly what
// the camera maps its point to then.
TEST_F(MinimapTest, MarkersFollowEveryChangeOfTheMapCamera) {
  MinimapCamera* mc = MakeCamera();
  ASSERT_NE(mc, nullptr);
  GameObject* rig = GameObject::Create("Camera Rig");
  // The camera keeps its world place when it is hung under the rig, so from here on moving or
  // turning the rig moves the camera without touching its local pose.
  mc->transform()->SetParent(rig->transform(), true);
  GameObject* parent = GameObject::CreateWith<RectTransform>("Map");
  auto makeBlip = [&](const Vector3& where, float heading) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Blip");
    go->transform()->SetParent(parent->transform(), false);
    go->AddComponent<RawImage>();
    FixedBlip* blip = go->AddComponent<FixedBlip>();
    blip->where = where;
    blip->heading = heading;
    return blip;
  };
  // Different places and headings, so a result handed from one marker to the other by mistake
  // would show.
  FixedBlip* blips[] = {makeBlip({20, 0, -40}, 30.0f), makeBlip({-70, 0, 15}, -110.0f)};
  // Works out every marker's pose from the camera as it is at the time of the call. It captures mc
  // by reference because the last case replaces the camera.
  auto expectFresh = [&](const char* when) {
    for (FixedBlip* blip : blips) {
      auto* rt = static_cast<RectTransform*>(blip->transform());
      const Vector2 p = MinimapBlip::ClampToMap(MinimapCamera::WorldToNormalizedPosition(blip->where));
      EXPECT_EQ(rt->anchorMin(), p) << when;
      EXPECT_EQ(rt->anchorMax(), p) << when;
      const Quaternion want = Quaternion::Normalize(
          Quaternion::Euler(0.0f, 0.0f, mc->camera->transform()->rotation().eulerAngles().y - blip->heading));
      const Quaternion have = rt->localRotation();
      EXPECT_TRUE(want.x == have.x && want.y == have.y && want.z == have.z && want.w == have.w) << when;
    }
  };
  // Reassigned together with mc in the last case. The lambdas capture it by reference, so they act
  // on the current camera.
  Transform* cam = mc->camera->transform();
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // Different ways for a shared reading to go stale: the camera's own transform, its parent's, the
  // zoom, which changes no transform, and a new camera object. The changes add up from case to
  // case.
  const Case cases[] = {
      {"the camera slides east", [&] { cam->SetPosition({30, 500, 0}); }},
      {"the camera turns", [&] { cam->SetRotation(Quaternion::Euler(90, 25, 0)); }},
      {"the rig it hangs from moves", [&] { rig->transform()->SetPosition({0, 0, -20}); }},
      {"the rig turns", [&] { rig->transform()->SetRotation(Quaternion::Euler(0, -60, 0)); }},
      {"the camera zooms out", [&] { mc->camera->orthographicSize = 250.0f; }},
      {"a marker turns back to where the other was", [&] { blips[1]->heading = 30.0f; }},
      {"another map camera takes over",
       [&] {
         // The old camera has to be gone before the new one is made, so that the new one is the
         // map camera the markers read. It is then moved, so a reading kept from the old one would
         // give other positions.
         Object::DestroyImmediate(mc->gameObject());
         mc = MakeCamera();
         mc->transform()->SetPosition({-40, 500, 10});
         cam = mc->camera->transform();
       }},
  };
  // Lets the markers take a first reading of the camera, which the cases then have to outdate.
  Step();
  for (const Case& c : cases) {
    c.change();
    Step();
    expectFresh(c.what);
  }
  // Within one frame: the first marker reads the camera, the camera moves, the second marker and
  // the first again read it as it is now.
  blips[0]->LateUpdate();
  // LateUpdate is called by hand and no frame passes, so a reading kept for the whole frame would
  // still hold the old position here.
  cam->SetPosition({10, 500, 60});
  for (FixedBlip* blip : blips) blip->LateUpdate();
  expectFresh("the camera moved between two markers of one frame");
}

TEST_F(MinimapTest, SpawnPointsGetLetteredButtonsInTheirOwnersColoursSelectableOnlyForThePlayersTeam) {
  MinimapUi* ui = MatchWithThreePoints();
  ASSERT_NE(ui, nullptr);
  ASSERT_EQ(ui->minimapSpawnPointButton.size(), 3u);
  ASSERT_EQ(ui->spawnTopPointImage.size(), 3u);
  EXPECT_EQ(ui->minimap->texture, MinimapCamera::instance->GetTexture());
  // Letters follow the order in which the points were made, west to east.
  const char* letters[] = {"A", "B", "C"};
  const Color topColours[] = {{0.43359375f, 0.4375f, 1.0f, 1.0f}, ColorScheme::TeamColor(-1), {1.0f, 0.26953125f, 0.26953125f, 1.0f}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(letters[i]);
    SpawnPoint* p = points[i];
    Button* b = ui->SpawnPointButton(p);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Text>()->text(), letters[i]);
    auto* rt = static_cast<RectTransform*>(b->transform());
    // Buttons use the same mapping as the blips: x = -50, 0 and 50 give 0.25, 0.5 and 0.75.
    const Vector3 n = MinimapCamera::WorldToNormalizedPosition(p->transform()->position());
    EXPECT_NEAR(rt->anchorMin().x, n.x, 1e-5f);
    EXPECT_NEAR(rt->anchorMin().y, n.y, 1e-5f);
    const Color c = ColorScheme::TeamColor(p->owner);
    EXPECT_EQ(b->colors.normalColor, c);
    EXPECT_EQ(b->colors.highlightedColor, c + Color(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(b->colors.pressedColor, Color::white());
    EXPECT_EQ(b->colors.disabledColor, c * Color(0.6f, 0.6f, 0.6f, 1.0f));
    // Player's team is 0 here, so a neutral point cannot be picked either.
    EXPECT_EQ(b->interactable(), p->owner == 0) << "only the player's team's points can be picked";
    Image* top = ui->SpawnPointTopImage(p);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetComponentInChildren<Text>()->text(), letters[i]);
    EXPECT_EQ(top->color(), topColours[i]);
  }
  // A captured point turns its button; a disabled point hides it.
  points[1]->owner = 0;
  // Switches off the component, not its object. No frame runs here, so the buttons show both
  // changes only through the update call that follows.
  points[2]->SetEnabled(false);
  MinimapUi::UpdateSpawnPointButtons();
  EXPECT_TRUE(ui->SpawnPointButton(points[1])->interactable());
  EXPECT_FALSE(ui->SpawnPointButton(points[2])->gameObject()->activeSelf());
  // Forbidding the choice makes every button inert.
  MinimapUi::SetPlayerCanSelectSpawnPoint(false);
  // West belongs to the player's team and could be picked before, so its button shows the effect
  // of the ban without another update call.
  EXPECT_FALSE(ui->SpawnPointButton(points[0])->interactable());
}

TEST_F(MinimapTest, SelectedSpawnPointFollowsTheChoiceTheLoadoutScreenAndTheFrontLine) {
  MinimapUi* ui = MatchWithThreePoints();
  ASSERT_NE(ui, nullptr);
  // West (blue) neighbours Middle (neutral): the front line. A blue rear point has only blue neighbours.
  SpawnPoint* rear = MakePoint("Rear", {-90, 0, 0}, 0);
  // Neighbours are set by hand, in both directions between West and Rear. A point is on the front
  // line when a neighbour has another owner: West has the neutral Middle, Rear has West alone.
  points[0]->allNeighbors = {Ref<SpawnPoint>(points[1]), Ref<SpawnPoint>(rear)};
  rear->allNeighbors = {Ref<SpawnPoint>(points[0])};
  // Rear is put first in the registry on purpose: that West is still returned shows that the front
  // line counts before the registry's order.
  ActorManager::instance->spawnPoints.insert(ActorManager::instance->spawnPoints.begin(), Ref<SpawnPoint>(rear));
  EXPECT_EQ(MinimapUi::SelectedSpawnPoint(), points[0]) << "no choice: the first front-line point of the team";

  Actor* player = test::LightSoldier(0, {-50, 0, 0}, false);
  FpsActorController* controller = FpsActorController::instance.get();
  ASSERT_NE(controller, nullptr);
  // Ties the controller to the soldier, so that the soldier's `dead` flag below counts as the
  // player's.
  controller->actor = player;
  ui->SpawnPointButton(points[0])->Press();
  EXPECT_EQ(ui->chosenSpawnPoint.get(), points[0]);
  controller->readyToSpawn = true;
  // A chosen point and readyToSpawn are not enough; the loadout screen must have been opened once
  // as well.
  EXPECT_EQ(controller->SelectedSpawnPoint(), nullptr) << "the player never opened the loadout screen";

  // The loadout screen is open: no point.
  GameObject* loadoutGo = GameObject::Create("Loadout");
  Canvas* loadoutCanvas = loadoutGo->AddComponent<Canvas>();
  loadoutGo->AddComponent<LoadoutUi>()->canvas = loadoutCanvas;
  // The loadout screen counts as open while its canvas is enabled, so the test opens and closes it
  // through the canvas.
  loadoutCanvas->SetEnabled(true);
  EXPECT_EQ(MinimapUi::SelectedSpawnPoint(), nullptr);
  loadoutCanvas->SetEnabled(false);
  // Set by hand, since enabling the canvas directly bypasses the screen's own opening. With it,
  // the controller passes on the minimap's choice.
  loadoutGo->GetComponent<LoadoutUi>()->hasBeenOpened = true;
  EXPECT_EQ(controller->SelectedSpawnPoint(), points[0]) << "the player controller asks the minimap";
  controller->readyToSpawn = false;
  EXPECT_EQ(controller->SelectedSpawnPoint(), nullptr) << "until the player asks to spawn";

  // The chosen point falls to the enemy while the player lives: still returned, the screen stays shut.
  points[0]->owner = 1;
  // The choice is kept although the point has changed hands; ownership is not a condition for
  // returning a chosen point.
  EXPECT_EQ(MinimapUi::SelectedSpawnPoint(), points[0]);
  EXPECT_FALSE(LoadoutUi::IsOpen());
  // ... and while the player is dead it reopens the loadout screen.
  player->dead = true;
  // The query has a side effect here: asked for a dead player whose chosen point is lost, it opens
  // the loadout screen and still returns the point.
  EXPECT_EQ(MinimapUi::SelectedSpawnPoint(), points[0]);
  EXPECT_TRUE(LoadoutUi::IsOpen());
  // Closed again, because SelectedSpawnPoint returns null while the screen is open and the checks
  // below would then fail.
  loadoutCanvas->SetEnabled(false);

  // Forbidding the choice clears it: the first front-line point of the team again (now Rear,
  // whose neighbour West turned red).
  MinimapUi::SetPlayerCanSelectSpawnPoint(false);
  EXPECT_EQ(ui->chosenSpawnPoint.get(), nullptr);
  EXPECT_EQ(MinimapUi::SelectedSpawnPoint(), rear);

  // A team that holds every point has no front line: its first point in the registry, and
  // none for a team that holds no point.
  for (SpawnPoint* p : points) p->owner = 0;
  // Makes sure that the next result comes from the fallback for a team holding everything and not
  // from the front-line rule.
  ASSERT_FALSE(rear->IsFrontLine() || points[0]->IsFrontLine());
  EXPECT_EQ(MinimapUi::SelectedSpawnPoint(), rear);
  // Rear leaves the registry, which makes West its first entry; the fallback must follow that
  // order.
  ActorManager::instance->spawnPoints.erase(ActorManager::instance->spawnPoints.begin());
  EXPECT_EQ(MinimapUi::SelectedSpawnPoint(), points[0]);
  // East has no neighbours listed, so turning it neutral creates no front line. It only breaks the
  // condition that the team holds every point.
  points[2]->owner = -1;
  EXPECT_EQ(MinimapUi::SelectedSpawnPoint(), nullptr) << "one point not the team's: no fallback";
  for (SpawnPoint* p : points) p->owner = 1;
  EXPECT_EQ(MinimapUi::SelectedSpawnPoint(), nullptr);
}

TEST_F(MinimapTest, ALevelWithoutAMinimapCameraWarnsAndMakesNoButtons) {
  MakePoint("West", {-50, 0, 0}, 0);
  test::MakeRegistry();
  // Capture has to start before the UI is made, because the warning is logged while the UI comes
  // up.
  LogCapture log;
  MinimapUi* ui = MakeUi();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No minimap camera found!"));
  EXPECT_TRUE(ui->minimapSpawnPointButton.empty());
  // The picture's texture comes from the map camera, so without one it stays empty.
  EXPECT_FALSE(ui->minimap->texture);
}

TEST_F(MinimapTest, ChangeMiniMapOpensAndCollapsesTheInGameMap) {
  MinimapUi* ui = MatchWithThreePoints();
  ASSERT_NE(ui, nullptr);
  RectTransform* rt = ui->ingameMinimapRect.get();
  ASSERT_NE(rt, nullptr);
  EXPECT_TRUE(ui->ingameMinimapCollapsed);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 201.8f));
  EXPECT_EQ(rt->sizeDelta(), Vector2(10, 10));
  ASSERT_TRUE(ui->m_miniminimap && ui->m_miniminimap->activeSelf());
  // Goes through the button, which shows that it is wired to the switch; the way back below calls
  // ChangeMiniMap directly.
  ui->changeMiniMapButton->Press();
  EXPECT_FALSE(ui->ingameMinimapCollapsed);
  // Opened, the map is a square with a side of 578.1, and the small map is hidden as long as it is
  // open.
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, -578.1f));
  EXPECT_EQ(rt->sizeDelta(), Vector2(578.1f, 578.1f));
  EXPECT_FALSE(ui->m_miniminimap->activeSelf());
  ui->ChangeMiniMap();
  EXPECT_TRUE(ui->ingameMinimapCollapsed);
  // Exactly the starting values again, so switching back and forth does not let the rectangle
  // drift.
  EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 201.8f));
  EXPECT_EQ(rt->sizeDelta(), Vector2(10, 10));
}

TEST_F(MinimapTest, SoldiersGetBlipsInTheirTeamColourShownForThePlayersTeam) {
  MinimapUi* ui = MatchWithThreePoints();
  ASSERT_NE(ui, nullptr);
  Actor* friendBot = test::LightSoldier(0, {10, 0, 10});
  Actor* enemy = test::LightSoldier(1, {-10, 0, -10});
  Step();
  // Finds a soldier's marker among the children of the map picture; null when that soldier has
  // none.
  auto blipOf = [ui](Actor* a) -> ActorBlip* {
    for (ActorBlip* b : ui->minimap->GetComponentsInChildren<ActorBlip>())
      if (b->actor.get() == a) return b;
    return nullptr;
  };
  ActorBlip* f = blipOf(friendBot);
  ActorBlip* e = blipOf(enemy);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(e, nullptr);
  // The team colour moved a fifth of the way to white.
  EXPECT_EQ(f->blipImage->color(), Color::Lerp(ColorScheme::TeamColor(0), Color::white(), 0.2f));
  EXPECT_TRUE(f->blipImage->enabled()) << "a living soldier of the player's team shows";
  EXPECT_FALSE(e->blipImage->enabled()) << "an enemy shows only while highlighted";
  enemy->Highlight();
  Step();
  EXPECT_TRUE(e->blipImage->enabled());
  // The flag is set directly. The marker is hidden by switching off its image and the object
  // stays, so f can still be read.
  friendBot->dead = true;
  Step();
  EXPECT_FALSE(f->blipImage->enabled()) << "the dead vanish";
}

// The marker reads its soldier's facing through the yaw the body's turn keeps: it must follow the
// facing as it sways from frame to frame and when the bot turns at once, bit for bit.
TEST_F(MinimapTest, ASoldiersBlipHeadsWhereItsControllerFaces) {
  MinimapUi* ui = MatchWithThreePoints();
  ASSERT_NE(ui, nullptr);
  Actor* bot = test::LightSoldier(0, {10, 0, 10});
  Step();
  ActorBlip* blip = nullptr;
  for (ActorBlip* b : ui->minimap->GetComponentsInChildren<ActorBlip>())
    if (b->actor.get() == bot) blip = b;
  ASSERT_NE(blip, nullptr);
  // Worked out anew at each call from the direction the controller faces at that moment.
  const auto expected = [bot] { return EulerYaw(Quaternion::LookRotation(bot->controller->FacingDirection())); };
  // The second direction has a height part, which must not change the yaw: it still heads due
  // south, as (0, 0, -1) would.
  for (const Vector3& along : {Vector3(1, 0, 0), Vector3(0, 0.2f, -1), Vector3(-1, 0, 1)}) {
    test::BotOf(bot)->FaceAlong(along);
    EXPECT_FLOAT_EQ(blip->GetHeading(), expected()) << "at once, before any frame";
    for (int frame = 0; frame < 3; ++frame) {
      Step();
      // Both values are read in the same frame with no step between them, so the sway cannot come
      // between the two.
      const float heading = blip->GetHeading(), wanted = expected();
      // Compares the bytes, so a difference in the last bit fails as well, where EXPECT_FLOAT_EQ
      // would let it through.
      EXPECT_EQ(std::memcmp(&heading, &wanted, sizeof heading), 0) << heading << " vs " << wanted;
    }
  }
}

TEST_F(MinimapTest, RegisteredVehiclesGetBlipsThatFollowThemInTheirOwnersColourUntilTheyDie) {
  MinimapUi* ui = MatchWithThreePoints();
  ASSERT_NE(ui, nullptr);
  Vehicle* jeep = test::MakeVehicle("Jeep", 2);
  // Icon and scale are set before the first frame, because the vehicle registers then and its blip
  // takes them over.
  jeep->blip = std::make_shared<Texture2D>(2, 2);
  jeep->blipScale = 0.75f;
  jeep->transform()->SetPosition({20, 0, -40});
  jeep->transform()->SetEulerAngles({0, 60, 0});
  Step(2);  // the vehicle registers on its first frame
  std::vector<VehicleBlip*> blips = ui->minimap->GetComponentsInChildren<VehicleBlip>();
  ASSERT_EQ(blips.size(), 1u) << "one blip per registered vehicle";
  // A Ref turns empty when its object is destroyed, so it can still be asked after the vehicle's
  // death; the raw pointer in the list could not.
  const Ref<VehicleBlip> blip(blips[0]);
  EXPECT_EQ(blip->vehicle.get(), jeep);
  EXPECT_EQ(blip->blipImage->texture, jeep->blip) << "the vehicle's own icon";
  // The marker's scale is twice the vehicle's own: 0.75 gives 1.5.
  EXPECT_FLOAT_EQ(blip->transform()->localScale().x, 0.75f * 2.0f);
  // Empty and from no spawner: shown grey at its place on the map, turned by its heading.
  EXPECT_TRUE(blip->blipImage->enabled());
  EXPECT_EQ(blip->blipImage->color(), Color::grey());
  auto* rt = static_cast<RectTransform*>(blip->transform());
  // The vehicle stands at (20, -40), which maps to 0.5 + 20/200 = 0.6 and 0.5 - 40/200 = 0.3.
  EXPECT_NEAR(rt->anchorMin().x, 0.6f, 1e-4f);
  EXPECT_NEAR(rt->anchorMin().y, 0.3f, 1e-4f);
  EXPECT_NEAR(Mathf::DeltaAngle(blip->transform()->localEulerAngles().z, -60.0f), 0.0f, 1e-3f);
  jeep->transform()->SetPosition({-5000, 0, 0});
  Actor* enemy = test::LightSoldier(1, {-5000, 0, 2});
  // The vehicle was grey while empty; with this soldier aboard it takes the colour of team 1.
  ASSERT_TRUE(enemy->EnterVehicle(jeep));
  Step();
  EXPECT_NEAR(rt->anchorMin().x, 0.03f, 1e-4f) << "a vehicle off the map sticks to its edge";
  EXPECT_EQ(blip->blipImage->color(), Color::Lerp(ColorScheme::TeamColor(1), Color::white(), 0.2f));
  jeep->Die(nullptr);
  // Frames for the marker to notice the death and be removed. Unlike a dead soldier's blip, which
  // is only hidden, this one is destroyed.
  Step(2);
  EXPECT_FALSE(blip) << "a dead vehicle's blip goes";
}

}  // namespace
}  // namespace fp
