// The command room's cameras and clickables, driven by the pointer through the engine's input and
// a ray cast into the room: groups switching colliders, hover with its delayed hover-stay, clicks
// ignored during a flight, right clicks on nothing, the pan and swivel viewpoints and the group
// canvases.
#include <gtest/gtest.h>

#include "campaign/ui/clickable_group_canvas.h"
#include "campaign/ui/clickable_manager.h"
#include "campaign/ui/command_room_camera.h"
#include "campaign/ui/command_room_clickable.h"
#include "campaign/ui/command_room_main_camera.h"
#include "campaign/ui/start_battle_ui.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

// Builds a small room in front of a simulated mouse and checks what the main camera does with it.
// The fixture makes two downward-looking viewpoints, the main camera that moves between them, and
// one clickable in each viewpoint's group. Tests project a world point to the screen, put the
// mouse there and advance frames with Step, after which the camera's ray drives the counters of
// the clickable it hits. The shown groups come from the camera's active target, so a change of
// viewpoint also changes which colliders the ray can find. A frame is 0.02 s unless a test passes
// its own length, and the waits are chosen from that.
constexpr int W = 800, H = 600;

// Counts the callbacks the camera sends. The two hover overrides still call the base class,
// because the tests also check the glow object that the base switches; the other three replace the
// base behaviour with a plain count.
class CountingClickable : public CommandRoomClickable {
 public:
  int starts = 0, ends = 0, stays = 0, clicks = 0, rightClicks = 0;
  void OnStartHover() override {
    CommandRoomClickable::OnStartHover();
    ++starts;
  }
  void OnEndHover() override {
    CommandRoomClickable::OnEndHover();
    ++ends;
  }
  void OnHoverStay() override { ++stays; }
  void OnClick() override { ++clicks; }
  void OnRightClick() override { ++rightClicks; }
};

// Lets a test choose the answer to a right click on nothing: true means the board used the click
// up, false leaves it to the camera.
class HandlingBoard : public CampaignBase {
 public:
  bool handles = true;
  int asked = 0;
  bool OnNothingRightClicked() override {
    ++asked;
    return handles;
  }
};

class CommandRoomTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    // The edge and corner positions in the tests are computed from W and H, so the screen must
    // really have this size.
    Screen::SetResolution(W, H, false);
    GameObject::Create("Clickable Manager")->AddComponent<ClickableManager>();
    overview = Viewpoint<CommandRoomCamera>("Overview", Vector3(0, 10, 0), {0});
    near = Viewpoint<CommandRoomCamera>("Near", Vector3(0, 6, 0), {1});
    // Only the near viewpoint gets a back target. The overview has none, which the last step of
    // the right-click test depends on.
    near->backTarget = overview;
    GameObject* cam = GameObject::Create("Main Camera");
    // The camera object stays inactive until its default target is set, so its activation already
    // finds a viewpoint to start from.
    cam->SetActive(false);
    cam->transform()->SetPositionAndRotation(Vector3(0, 10, 0), Quaternion::Euler(90, 0, 0));
    cam->AddComponent<Camera>()->fieldOfView = 60;
    main = cam->AddComponent<CommandRoomMainCamera>();
    main->defaultTarget = overview;
    cam->SetActive(true);
    // A belongs to the overview's group 0 and B to the near viewpoint's group 1, so at either
    // viewpoint exactly one of them can be reached.
    a = Clickable("A", Vector3(0, 0, 0), 0);
    b = Clickable("B", Vector3(3, 0, 0), 1);
    // The default viewpoint is taken at the end of the first frame; before that there is no active
    // target for the tests to use.
    Step(2);
  }
  // Creates a viewpoint of the given camera type looking straight down. Its groups are filled in
  // while the object is inactive, so they are in place when it is switched on.
  template <class T>
  T* Viewpoint(const std::string& name, const Vector3& at, std::vector<int> groups) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->transform()->SetPositionAndRotation(at, Quaternion::Euler(90, 0, 0));
    T* v = go->AddComponent<T>();
    v->clickableGroups = std::move(groups);
    go->SetActive(true);
    return v;
  }
  // Creates a clickable with one box collider and a child object as its hover glow. Collider,
  // group and glow are all in place before activation.
  CountingClickable* Clickable(const std::string& name, const Vector3& at, int group) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>();
    GameObject* glow = GameObject::Create(name + " Glow");
    glow->transform()->SetParent(go->transform(), false);
    auto* c = go->AddComponent<CountingClickable>();
    c->clickableGroup = group;
    c->hoverActivate = glow;
    go->SetActive(true);
    return c;
  }
  // The pointer over a world point, as the window's mouse would put it.
  void PointAt(const Vector3& world) {
    // The projection holds only for the camera's present pose, so a test has to point again after
    // the camera has moved.
    const Vector3 p = main->camera->WorldToScreenPoint(world);
    InputSimulator::SetMousePosition(Vector2(p.x, p.y));
  }
  void PointAtScreen(float x, float y) { InputSimulator::SetMousePosition(Vector2(x, y)); }
  // Press and release get a frame each, so the input sees two separate changes. A call therefore
  // costs two frames, 0.04 s, which counts towards flights and hover times.
  void Press(int button) {
    InputSimulator::PressMouseButton(button);
    Step(1);
    InputSimulator::ReleaseMouseButton(button);
    Step(1);
  }
  // Looking at the first collider is enough, since Clickable adds just one.
  static bool CollidersOn(CommandRoomClickable* c) { return c->clickableColliders.at(0)->enabled(); }

  CommandRoomCamera *overview = nullptr, *near = nullptr;
  CommandRoomMainCamera* main = nullptr;
  CountingClickable *a = nullptr, *b = nullptr;
};

TEST_F(CommandRoomTest, TheViewpointsGroupsSwitchTheClickablesColliders) {
  EXPECT_EQ(main->activeTarget.get(), overview) << "the default viewpoint at the end of the first frame";
  EXPECT_TRUE(overview->isActive);
  EXPECT_EQ(a->gameObject()->layer(), CommandRoomClickable::LAYER);
  EXPECT_TRUE(CollidersOn(a));
  EXPECT_FALSE(CollidersOn(b));
  // No Step follows this call: the active flags and colliders change as the flight begins, not
  // when the camera arrives.
  main->TransitionToTarget(near);
  EXPECT_FALSE(overview->isActive);
  EXPECT_TRUE(near->isActive);
  EXPECT_FALSE(CollidersOn(a));
  EXPECT_TRUE(CollidersOn(b));
  EXPECT_TRUE(ClickableManager::IsClickableGroupActive(1));
  // One active group in the list is enough; group 4 belongs to no viewpoint here.
  EXPECT_TRUE(ClickableManager::IsAnyClickableGroupActive({4, 1}));
  EXPECT_FALSE(ClickableManager::IsAnyClickableGroupActive({0, 4}));
}

TEST_F(CommandRoomTest, WithNoCurrentViewpointEveryGroupCountsAsShown) {
  main->activeTarget.reset();
  // No viewpoint lists group 7, so only the missing target can make it count as shown.
  EXPECT_TRUE(CommandRoomMainCamera::IsGroupShownByTarget(7));
  main->activeTarget = overview;
  EXPECT_FALSE(CommandRoomMainCamera::IsGroupShownByTarget(7));
}

TEST_F(CommandRoomTest, HoverStartsEndsAndStaysOnceAfterSixTenthsOfASecond) {
  PointAt(a->transform()->position());
  Step(1);
  EXPECT_EQ(a->starts, 1);
  EXPECT_TRUE(a->hoverActivate->activeSelf());
  Step(25);  // 0.5 s
  EXPECT_EQ(a->stays, 0);
  // The hover has now lasted about 32 frames, or 0.64 s, just past the 0.6 s delay; the check
  // before it came at about 0.52 s.
  Step(6);
  EXPECT_EQ(a->stays, 1);
  Step(50);
  EXPECT_EQ(a->stays, 1) << "once per hover";
  EXPECT_EQ(a->starts, 1);
  // A spot clear of both clickables, so the ray leaves A without entering another hover.
  PointAt(Vector3(-3, 0, 2));
  Step(1);
  EXPECT_EQ(a->ends, 1);
  EXPECT_FALSE(a->hoverActivate->activeSelf());
  PointAt(a->transform()->position());
  // One stretch of 32 frames, 0.64 s, covers both the new hover's start and its full delay.
  Step(32);
  EXPECT_EQ(a->starts, 2);
  EXPECT_EQ(a->stays, 2) << "a new hover has its own hover-stay";
}

TEST_F(CommandRoomTest, AClickableOutsideTheShownGroupsIsNeitherHoveredNorClicked) {
  PointAt(b->transform()->position());
  Press(0);
  EXPECT_EQ(b->starts, 0) << "its colliders are off";
  EXPECT_EQ(b->clicks, 0);
  // Switching the colliders on by hand gets past the first barrier and leaves the group check as
  // the only one: the ray now hits B, but the overview does not show group 1.
  b->ActivateColliders();
  Step(1);
  EXPECT_EQ(b->starts, 1) << "hit, but outside the groups: start and end of hover in one frame";
  EXPECT_EQ(b->ends, 1);
  EXPECT_EQ(main->hoveredClickable.get(), nullptr);
}

TEST_F(CommandRoomTest, ClicksDuringTheHalfSecondFlightAreIgnored) {
  PointAt(a->transform()->position());
  Step(1);
  ASSERT_EQ(a->starts, 1);
  // Flying to the viewpoint that is already active leaves the camera in place and A under the
  // pointer, so only the flight itself can stop the click.
  main->TransitionToTarget(overview);
  Press(0);
  EXPECT_EQ(a->clicks, 0);
  EXPECT_EQ(a->ends, 1) << "hover ends during a flight";
  EXPECT_TRUE(CommandRoomMainCamera::IsTransitioning());
  // With the two frames of the press this makes 27 frames, 0.54 s, which outlasts the half second.
  Step(25);
  EXPECT_FALSE(CommandRoomMainCamera::IsTransitioning());
  Press(0);
  EXPECT_EQ(a->clicks, 1);
  Press(1);
  EXPECT_EQ(a->rightClicks, 1);
  EXPECT_EQ(a->clicks, 1);
}

TEST_F(CommandRoomTest, TheCameraFliesWithAnEasedPoseAndThenFollowsTheViewpoint) {
  // The two viewpoints get different fields of view so that the blend between them can be
  // measured.
  overview->fieldOfView = 40;
  near->fieldOfView = 20;
  Step(1);
  EXPECT_FLOAT_EQ(main->camera->fieldOfView, 40.0f);
  main->TransitionToTarget(near);
  Step(12, 0.02083333f);  // a quarter of the flight: smoothstep(0.5) = 0.5
  // A frame of zero length lets the camera update once more without moving the clock.
  Step(1, 0.0f);
  // The expected pose is computed from the camera's own timer, so it does not hang on exact frame
  // sums. At a ratio of 0.5, for instance, t is 0.5, the field of view 30 and the height 8.
  const float t = Mathf::SmoothStep(0, 1, main->transitionTimer.Ratio());
  EXPECT_NEAR(main->camera->fieldOfView, 40.0f + (20.0f - 40.0f) * t, 0.01f);
  EXPECT_NEAR(main->transform()->position().y, 10.0f + (6.0f - 10.0f) * t, 1e-3f);
  Step(30);
  EXPECT_FLOAT_EQ(main->camera->fieldOfView, 20.0f);
  EXPECT_NEAR((main->transform()->position() - near->transform()->position()).magnitude(), 0.0f, 1e-5f);
}

TEST_F(CommandRoomTest, ARightClickOnNothingAsksTheBoardFirstAndElseGoesBack) {
  main->TransitionToTarget(near);
  // 0.6 s, enough to finish the flight; a right click during it would be ignored and the board
  // never asked.
  Step(30);
  PointAtScreen(5, 5);
  GameObject* go = GameObject::Create("Board");
  auto* board = go->AddComponent<HandlingBoard>();
  Press(1);
  EXPECT_EQ(board->asked, 1);
  EXPECT_EQ(main->activeTarget.get(), near) << "the board handled it";
  board->handles = false;
  Press(1);
  EXPECT_EQ(main->activeTarget.get(), overview) << "back to the viewpoint's back target";
  // Lets the flight back end first, so that the next click is turned down for want of a back
  // target and not because of the flight.
  Step(30);
  Press(1);
  EXPECT_EQ(main->activeTarget.get(), overview) << "no back target: nothing";
}

TEST_F(CommandRoomTest, ThePanViewpointSlidesAtTheScreenEdgesWithinItsLimits) {
  auto* pan = Viewpoint<CommandRoomPanCamera>("Pan", Vector3(0, 8, 0), {1});
  // The limits differ per axis, so a mix-up of horizontal and vertical would show.
  pan->maxPanHorizontal = 0.5f;
  pan->maxPanVertical = 0.25f;
  pan->panSpeed = 1.0f;
  PointAtScreen(W / 2.0f, H / 2.0f);
  Step(1);
  // Taken after a frame with the viewpoint inactive; later positions are compared with this
  // resting place.
  const Vector3 rest = pan->restLocalPosition;
  main->ActivateTargetWithoutTransition(pan);
  EXPECT_EQ(pan->panOffset, Vector2(0, 0)) << "the pointer ray last hit nothing off the pan plane";
  PointAtScreen(5, H - 5);  // left and top edges
  // Ten frames are 0.2 s, which at speed 1 gives an offset of 0.2 on both axes.
  Step(10, 0.02f);
  EXPECT_NEAR(pan->panOffset.x, -0.2f, 1e-3f) << "1 unit a second at full deflection";
  EXPECT_NEAR(pan->panOffset.y, 0.2f, 1e-3f);
  // Another second would carry the offset to 1.2, so both axes stop at their limits.
  Step(50, 0.02f);
  EXPECT_FLOAT_EQ(pan->panOffset.x, -0.5f);
  EXPECT_FLOAT_EQ(pan->panOffset.y, 0.25f);
  EXPECT_NEAR((pan->transform()->localPosition() - (rest + Vector3(-0.5f, 0.25f, 0))).magnitude(), 0.0f, 1e-5f);
  PointAtScreen(W - 5, H / 2.0f);
  // Two seconds allow 2 units of travel, more than the 1 unit from -0.5 to 0.5.
  Step(100, 0.02f);
  EXPECT_FLOAT_EQ(pan->panOffset.x, 0.5f);
  EXPECT_FLOAT_EQ(pan->panOffset.y, 0.25f) << "the middle of the height leaves y alone";
  main->ActivateTargetWithoutTransition(overview);
  Step(1);
  EXPECT_NEAR((pan->transform()->localPosition() - rest).magnitude(), 0.0f, 1e-5f) << "inactive: back at rest";
}

TEST_F(CommandRoomTest, TheSwivelViewpointTurnsWithThePointerUnlessTheCameraIsLocked) {
  auto* swivel = Viewpoint<CommandRoomSwivelCamera>("Swivel", Vector3(0, 8, 0), {0});
  Step(1);
  main->ActivateTargetWithoutTransition(swivel);
  const Quaternion rest = swivel->restLocalRotation;
  main->isLocked = true;
  // The top right corner would give the full turn, so a swivel that ignored the lock could not go
  // unnoticed.
  PointAtScreen(W, H);
  Step(2);
  EXPECT_NEAR(Quaternion::Angle(swivel->transform()->localRotation(), rest), 0.0f, 1e-3f);
  main->isLocked = false;
  Step(2);
  // At the corner the turn is at its largest: 40 degrees of yaw to the right and 20 of pitch
  // upwards, which is negative here.
  const Quaternion expected = rest * Quaternion::Euler(-20, 40, 0);
  EXPECT_NEAR(Quaternion::Angle(swivel->transform()->localRotation(), expected), 0.0f, 0.05f);
  // Halfway from the centre to the right and bottom edges gives half of both turns: yaw 0.5 * 40 =
  // 20 and pitch 0.5 * 20 = 10, now downwards.
  PointAtScreen(W * 0.75f, H * 0.25f);
  Step(2);
  EXPECT_NEAR(Quaternion::Angle(swivel->transform()->localRotation(), rest * Quaternion::Euler(10, 20, 0)), 0.0f, 0.05f);
}

TEST_F(CommandRoomTest, WhileLockedThePointerNeitherHoversNorClicks) {
  main->isLocked = true;
  PointAt(a->transform()->position());
  // The press runs two frames over A, whose group is shown, so the lock is what keeps both
  // counters at zero.
  Press(0);
  EXPECT_EQ(a->starts, 0);
  EXPECT_EQ(a->clicks, 0);
}

TEST_F(CommandRoomTest, AGroupCanvasShowsWithItsGroupsInvertedOrNotAndHidesForTheBattlePanel) {
  GameObject* go = GameObject::Create("Group Canvas");
  go->SetActive(false);
  auto* canvas = go->AddComponent<Canvas>();
  auto* group = go->AddComponent<ClickableGroupCanvas>();
  group->activeClickableGroups = {1};
  go->SetActive(true);
  Step(1);
  EXPECT_FALSE(canvas->enabled()) << "group 1 is not active at the overview";
  // Inverted, the canvas shows while group 1 is not active, so the same viewpoint now gives the
  // opposite answer.
  group->invertActiveGroups = true;
  Step(1);
  EXPECT_TRUE(canvas->enabled());
  main->ActivateTargetWithoutTransition(near);
  Step(1);
  EXPECT_FALSE(canvas->enabled());
  group->invertActiveGroups = false;
  Step(1);
  EXPECT_TRUE(canvas->enabled());

  GameObject* panel = GameObject::Create("Battle");
  panel->SetActive(false);
  auto* battle = panel->AddComponent<StartBattleUi>();
  battle->battleCanvas = GameObject::Create("Battle Canvas");
  panel->SetActive(true);
  // The battle canvas is switched on after the panel's own activation, and the assertion below
  // stops the test if that does not count as open.
  battle->battleCanvas->SetActive(true);
  ASSERT_TRUE(StartBattleUi::IsOpen());
  Step(1);
  EXPECT_FALSE(canvas->enabled()) << "hidden while the battle start panel is open";
  // Without the automatic hiding the group rule decides alone again, although the panel is still
  // open.
  group->autoHideOnStartBattleUIOpen = false;
  Step(1);
  EXPECT_TRUE(canvas->enabled());
}

}  // namespace
}  // namespace fp
