// The animation-driven walker: the driver's input reaches the animator smoothed over 16 frames, a
// character controller carries it with gravity, and it always stands upright.
#include <gtest/gtest.h>

#include <memory>

#include "air_water_fixture.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/character_controller.h"
#include "vehicles/animation_driven_vehicle.h"

namespace fp::test {
namespace {

// The smallest animator the walker can run on: the parameters it is driven by and a single state
// with no transitions. Parameters are looked up by name, so these names must match the strings the
// tests read back.
constexpr const char* WALKER_ANIMATOR = R"({
  "name": "walker",
  "parameters": [
    {"name": "input forward", "type": "float"}, {"name": "input right", "type": "float"},
    {"name": "moving", "type": "bool"}, {"name": "sprint", "type": "bool"}, {"name": "jump", "type": "bool"},
    {"name": "crouch", "type": "bool"}, {"name": "lean", "type": "float"}, {"name": "touching ground", "type": "bool"}
  ],
  "layers": [{"name": "Base Layer", "defaultState": "Stand", "states": [{"name": "Stand", "length": 1}]}]
})";

class WalkerTest : public AirWaterTest {
 protected:
  // Builds the walker inactive, so that its animator, smoothing and seat are in place before it
  // wakes. A smoothness of 0 turns the smoothing off.
  AnimationDrivenVehicle* MakeWalker(const Vector3& at, int smoothness = 16) {
    GameObject* go = GameObject::Create("Walker");
    go->SetActive(false);
    go->transform()->SetPosition(at);
    CharacterController* cc = go->AddComponent<CharacterController>();
    cc->SetHeight(2.0f);
    cc->SetRadius(0.5f);
    // A capsule 2 m high centred 1 m up has its bottom at the object's origin, so a walker
    // standing on flat ground has a height of about 0.
    cc->SetCenter(Vector3(0, 1, 0));
    Animator* animator = go->AddComponent<Animator>();
    std::string error;
    auto controller = RuntimeAnimatorController::FromJson(WALKER_ANIMATOR, "walker.json", &error);
    EXPECT_TRUE(controller) << error;
    animator->SetRuntimeAnimatorController(controller);
    auto* w = go->AddComponent<AnimationDrivenVehicle>();
    w->animator = animator;
    w->inputSmoothness = smoothness;
    GameObject* s = GameObject::Create("Seat");
    s->transform()->SetParent(go->transform(), false);
    w->seats.emplace_back(s->AddComponent<Seat>());
    go->SetActive(true);
    return w;
  }
};

// With a smoothness of 16 the input moves by 1/16 a frame, up and down alike: full forward takes
// 16 frames, and 8 frames after release it is still at 0.5.
TEST_F(WalkerTest, TheMovementInputRisesAndFallsOverSixteenFrames) {
  FlatGround();
  AnimationDrivenVehicle* w = MakeWalker(Vector3(0, 0.1f, 0));
  Pilot* p = Board(w);
  p->wheel = Vector2(0, 1);
  p->sprint = true;
  p->lean = 0.5f;
  Animator* a = w->animator.get();
  // Checks every frame of the rise, so a jump or a late start fails at the frame where it happens
  // and not just at the end.
  for (int frame = 1; frame <= 16; ++frame) {
    Step(1);
    ASSERT_NEAR(a->GetFloat("input forward"), frame / 16.0f, 1e-5f) << frame;
  }
  EXPECT_TRUE(a->GetBool("moving"));
  EXPECT_TRUE(a->GetBool("sprint"));
  EXPECT_FLOAT_EQ(a->GetFloat("lean"), 0.5f);
  EXPECT_TRUE(a->GetBool("touching ground"));
  p->wheel = Vector2();
  Step(8);
  EXPECT_NEAR(a->GetFloat("input forward"), 0.5f, 1e-5f);
  Step(8);
  EXPECT_NEAR(a->GetFloat("input forward"), 0.0f, 1e-5f);
  // The bool is read only once the smoothed input is back at rest, 16 frames after the wheel was
  // let go.
  EXPECT_FALSE(a->GetBool("moving"));
  // Without smoothing the input passes at once; the driver gone, everything falls to rest.
  AnimationDrivenVehicle* direct = MakeWalker(Vector3(10, 0.1f, 0), 0);
  Pilot* q = Board(direct);
  // The input is clamped before it reaches the animator: -2 arrives as -1, while 0.5 passes
  // unchanged.
  q->wheel = Vector2(0.5f, -2.0f);
  Step(1);
  EXPECT_FLOAT_EQ(direct->animator->GetFloat("input right"), 0.5f);
  EXPECT_FLOAT_EQ(direct->animator->GetFloat("input forward"), -1.0f);
  // With nobody driving, the next frame already reads zero input, although the pilot's wheel still
  // holds its last values.
  q->actor->LeaveSeat(false);
  Step(1);
  EXPECT_FLOAT_EQ(direct->animator->GetFloat("input forward"), 0.0f);
}

// No driver boards here: gravity and the upright rule work on an empty walker too.
TEST_F(WalkerTest, ItFallsUnderGravityUntilItTouchesGroundAndAlwaysStandsUpright) {
  FlatGround();
  AnimationDrivenVehicle* w = MakeWalker(Vector3(0, 5, 0));
  Step(10);
  EXPECT_LT(w->fallVelocity.y, -1.5f);  // falling with growing speed
  // The walker moves 0.1 faster downwards than its stored fall velocity, so the two are compared
  // with that offset.
  EXPECT_NEAR(w->Velocity().y, w->fallVelocity.y - 0.1f, 1e-5f);
  Step(100);
  // Touching the ground sets the fall velocity to exactly zero, so a later fall starts from rest.
  EXPECT_EQ(w->fallVelocity, Vector3());
  EXPECT_NEAR(w->transform()->position().y, 0.0f, 0.1f);
  // Tilted by a knock, it is upright again after the next physics step, its heading kept.
  w->transform()->SetEulerAngles(Vector3(20, 30, 10));
  // Of the three angles only the heading of 30 degrees survives; the pitch of 20 and the roll of
  // 10 are removed.
  Step(1);
  const Vector3 e = w->transform()->eulerAngles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.y, 30.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace fp::test
