// The small UI widgets: hover colours and their override, the hover slide, the animators, the
// pulse, the world tracker and the objects that switch on or off when created.
#include <gtest/gtest.h>

#include "core/game_content.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"
#include "frontend/activate_and_set_ui_scale.h"
#include "frontend/activate_when_locked.h"
#include "frontend/button_hover_transition.h"
#include "frontend/deactivate_ingame.h"
#include "frontend/move_on_hover.h"
#include "frontend/pulsing_graphic.h"
#include "frontend/ui_animator.h"
#include "frontend/ui_animator_extended.h"
#include "frontend/ui_element_tracker.h"
#include "support/engine_fixture.h"
#include "support/vehicle_fixture.h"
#include "weapons/target_seeking_missile.h"

namespace fp {
namespace {

// The tests call the pointer handlers on the components directly, so the shared event object is
// built from a null pointer and carries no input state.
class UiWidgetsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameContent::RegisterComponents();
  }
  // Creating the object with a RectTransform as its transform is what makes the later static_cast
  // of transform() to RectTransform valid.
  static GameObject* Rect(const char* name) { return GameObject::CreateWith<RectTransform>(name); }
  PointerEventData pointer{nullptr};
};

TEST_F(UiWidgetsTest, AColourOverrideHoldsThroughHoverAndReleasingFadesToTheHoverColour) {
  GameObject* go = Rect("Button");
  // The object stays inactive until its graphic and colours are assigned, so the code that runs on
  // activation already sees them. The tests below build their components in the same way.
  go->SetActive(false);
  Image* image = go->AddComponent<Image>();
  auto* t = go->AddComponent<ButtonHoverTransition>();
  t->overlayGraphic = image;
  t->normalColor = Color(0.2f, 0.2f, 0.2f, 1);
  t->hoverColor = Color(0.9f, 0.9f, 0.9f, 1);
  go->SetActive(true);
  Step(3);
  EXPECT_EQ(image->tint(), t->normalColor) << "enabled: the normal colour";
  t->OnPointerEnter(pointer);
  // A step is 0.02 s, so each fade gets 0.2 s. The exact comparison requires it to land on the
  // target colour, not merely come close.
  Step(10);
  EXPECT_EQ(image->tint(), t->hoverColor);

  const Color gold(1, 0.8f, 0.1f, 1);
  t->OverrideColor(gold);
  Step(10);
  EXPECT_EQ(image->tint(), gold);
  t->OnPointerExit(pointer);
  Step(10);
  EXPECT_EQ(image->tint(), gold) << "pointer exit is ignored under the override";
  // The pointer comes back before the release, so the hover state must still be tracked while the
  // colour is held. Otherwise the release could not choose the hover colour.
  t->OnPointerEnter(pointer);
  Step(10);
  EXPECT_EQ(image->tint(), gold) << "pointer enter too";
  t->ReleaseOverride();
  Step(10);
  EXPECT_EQ(image->tint(), t->hoverColor) << "released while hovered: the hover colour";
  t->OnPointerExit(pointer);
  Step(10);
  EXPECT_EQ(image->tint(), t->normalColor);
}

TEST_F(UiWidgetsTest, MoveOnHoverReachesTheFullOffsetInHalfASecondAtSpeedTwo) {
  GameObject* go = Rect("Panel");
  go->SetActive(false);
  auto* rt = static_cast<RectTransform*>(go->transform());
  // The position is set before activation because the component takes it as basePosition, and the
  // offset is added to that.
  rt->SetAnchoredPosition(Vector2(10, 20));
  auto* m = go->AddComponent<MoveOnHover>();
  m->target = rt;
  m->offset = Vector2(0, 40);
  m->changeSpeed = 2.0f;
  go->SetActive(true);
  EXPECT_EQ(m->basePosition, Vector2(10, 20));
  m->OnPointerEnter(pointer);
  Step(12);  // 0.24 s
  // 12 steps of 0.02 s at speed 2 give 12 * 0.02 * 2 = 0.48.
  EXPECT_NEAR(m->hoverAmount, 0.48f, 1e-4f);
  // The end point is 20 + 40 = 60, so halfway through the panel must still be below it.
  EXPECT_LT(rt->anchoredPosition().y, 60.0f);
  // 25 steps in total give 25 * 0.02 * 2 = 1, which is the whole slide.
  Step(13);  // 0.5 s
  EXPECT_FLOAT_EQ(m->hoverAmount, 1.0f);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 60));
  m->OnPointerExit(pointer);
  Step(25);
  EXPECT_FLOAT_EQ(m->hoverAmount, 0.0f);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 20));
}

TEST_F(UiWidgetsTest, TheAnimatorsFollowTheirCurveOverTheLoopingPeriod) {
  GameObject* a = Rect("Plain");
  // This animator has no start values: scale and rotation both grow from zero to the given
  // amounts. The extended one below runs from a start to an end and shifts its clock by
  // phaseOffset.
  auto* plain = a->AddComponent<UiAnimator>();
  plain->scale = Vector3(2, 2, 2);
  plain->rotation = Vector3(0, 0, 90);
  plain->periodTime = 2.0f;
  GameObject* b = Rect("Extended");
  auto* ext = b->AddComponent<UiAnimatorExtended>();
  ext->startScale = Vector3(1, 1, 1);
  ext->endScale = Vector3(3, 1, 1);
  ext->endRotation = Vector3(0, 0, 40);
  ext->periodTime = 2.0f;
  ext->phaseOffset = 0.5f;
  Step(25);
  const float now = Time::time() - 0.02f;  // the clock the last frame's updates read
  // With now = 0.48, for example, x is 0.24, so the scale is 0.48 and the angle 21.6 degrees.
  const float x = std::fmod(now, 2.0f) / 2.0f;
  EXPECT_NEAR(a->transform()->localScale().x, 2.0f * x, 1e-4f);
  EXPECT_NEAR(a->transform()->localEulerAngles().z, 90.0f * x, 1e-3f);
  // The phase is added before the wrap, so it shifts the loop without changing its length. With
  // now = 0.48, xe is 0.98 / 2 = 0.49, the scale 1.98 and the angle 19.6 degrees.
  const float xe = std::fmod(now + 0.5f, 2.0f) / 2.0f;
  EXPECT_NEAR(b->transform()->localScale().x, 1.0f + 2.0f * xe, 1e-4f);
  EXPECT_NEAR(b->transform()->localEulerAngles().z, 40.0f * xe, 1e-3f);
}

TEST_F(UiWidgetsTest, APulsingGraphicIsTransparentWhenCreatedAndSwellsInOverItsStartUp) {
  // Without these frames, a pulse that simply copied the sine could also pass the zero opacity
  // check below.
  Step(40);  // the sine of the game time is far from 0 now
  GameObject* go = Rect("Pulse");
  go->SetActive(false);
  Image* image = go->AddComponent<Image>();
  image->SetColor(Color(0.3f, 0.6f, 0.9f, 1));
  auto* p = go->AddComponent<PulsingGraphic>();
  p->pulseSpeed = 3.0f;
  go->SetActive(true);
  EXPECT_FLOAT_EQ(image->color().a, 0.0f);
  EXPECT_FLOAT_EQ(image->color().b, 0.9f) << "the colour stays, only the opacity pulses";
  Step(60);  // past the 1 s start-up
  // The clock has moved on one step since the last update. At speed 3 that shifts the sine's
  // argument by 0.06, so its value changes by at most 0.06, which the tolerance of 0.07 covers.
  EXPECT_NEAR(image->color().a, std::fabs(std::sin(Time::time() * 3.0f)), 0.07f);
}

TEST_F(UiWidgetsTest, ATrackerFollowsItsTargetOnScreenAndHidesItsMarkerBehindTheCamera) {
  GameObject* camGo = GameObject::Create("Main Camera");
  // The tracker is never handed a camera, so it has to find this one, and the tag marks it as the
  // main camera.
  camGo->SetTag("MainCamera");
  camGo->AddComponent<Camera>();
  GameObject* target = GameObject::Create("Target");
  GameObject* go = Rect("Tracker");
  go->SetActive(false);
  auto* tracker = go->AddComponent<UiElementTracker>();
  tracker->target = target->transform();
  tracker->activateWhenInFrontOfCamera = GameObject::Create("Marker");
  go->SetActive(true);
  auto* rt = static_cast<RectTransform*>(go->transform());
  // The camera stays at its default pose, so z = 10 lies in front of it and z = -10 behind. The
  // position must match the projected point in both cases; only the marker changes.
  for (float z : {10.0f, -10.0f}) {
    target->transform()->SetPosition(Vector3(1, 0.5f, z));
    Step();
    const Vector3 screen = camGo->GetComponent<Camera>()->WorldToScreenPoint(target->transform()->position());
    EXPECT_NEAR(rt->anchoredPosition().x, screen.x, 1e-3f) << z;
    EXPECT_NEAR(rt->anchoredPosition().y, screen.y, 1e-3f);
    EXPECT_EQ(tracker->activateWhenInFrontOfCamera->activeSelf(), z > 0.0f);
  }
}

TEST_F(UiWidgetsTest, ObjectsSwitchTheirChildrenOrThemselvesWhenCreated) {
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  for (const char* n : {"One", "Two"}) {
    GameObject* c = GameObject::Create(n);
    c->transform()->SetParent(parent->transform(), false);
    // Each child's own flag is cleared, so activating the parent alone would not turn it on. The
    // activeSelf checks therefore see the component's work.
    c->SetActive(false);
  }
  parent->AddComponent<ActivateAndSetUIScale>();
  parent->SetActive(true);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(parent->transform()->GetChild(i)->gameObject()->activeSelf());
  GameObject* self = GameObject::Create("Self");
  self->SetActive(false);
  self->AddComponent<DeactivateIngame>();
  // Activation triggers the component, which switches its own object off again, so the flag is
  // already false when this call is over.
  self->SetActive(true);
  EXPECT_FALSE(self->activeSelf());
}

TEST_F(UiWidgetsTest, ALockWarningShowsTheMissileMarkerOverTheLockMarker) {
  Vehicle* v = test::MakeVehicle("Jet", 1);
  GameObject* warning = GameObject::Create("Warning");
  // The parent must be set before the component is added, because the vehicle is looked up among
  // the parents and checked before any frame has run.
  warning->transform()->SetParent(v->transform(), false);
  GameObject* locked = GameObject::Create("Locked");
  GameObject* missile = GameObject::Create("Missile");
  ActivateWhenLocked* w = warning->AddComponent<ActivateWhenLocked>();
  w->isBeingLockedObject = locked;
  w->isTrackedByMissileObject = missile;
  EXPECT_EQ(w->vehicle.get(), v) << "the vehicle among the parents";
  GameObject* missileObject = GameObject::Create("Tracking Missile");
  // The missile stays inactive, so it serves only as an entry in the vehicle's tracking and does
  // not fly during the steps.
  missileObject->SetActive(false);
  TargetSeekingMissile* m = missileObject->AddComponent<TargetSeekingMissile>();
  // All four combinations share one vehicle, so state carries over. Row 4 has to clear the lock
  // left by row 3 and adds a missile that is still tracked, while row 1 drops one that was never
  // added.
  const struct {
    bool lock, track;
    bool lockedShown, missileShown;
  } cases[] = {{false, false, false, false}, {true, false, true, false}, {true, true, false, true}, {false, true, false, true}};
  for (const auto& c : cases) {
    if (c.lock) v->MarkAsBeingLocked();
    else v->beingLockedAction.Stop();
    if (c.track) v->AddTrackingMissile(m);
    else v->DropTrackingMissile(m);
    Step();
    EXPECT_EQ(locked->activeSelf(), c.lockedShown) << "lock " << c.lock << " track " << c.track;
    EXPECT_EQ(missile->activeSelf(), c.missileShown) << "lock " << c.lock << " track " << c.track;
  }
}

TEST_F(UiWidgetsTest, TheBuiltInAircraftCarryTheLockWarningOnTheirScreens) {
  ASSERT_TRUE(GameContent::Load().ok());
  for (const char* name : {"Attack Helicopter", "Transport Helicopter", "Attack Plane", "Bomber Plane"}) {
    const GameObject* t = TemplateLibrary::Find(name);
    ASSERT_NE(t, nullptr) << name;
    // Passing true includes inactive children in the search, so the warning is found even on a
    // part of the template that is switched off.
    const ActivateWhenLocked* w = t->GetComponentInChildren<ActivateWhenLocked>(true);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_TRUE(w->isBeingLockedObject && w->isTrackedByMissileObject) << name;
    // The lock marker must be off in the template itself, so a new aircraft does not start out
    // showing a lock.
    EXPECT_FALSE(w->isBeingLockedObject->activeSelf()) << name;
  }
}

}  // namespace
}  // namespace fp
