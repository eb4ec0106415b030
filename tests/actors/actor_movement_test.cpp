// The soldier's frame on foot: what a pause or a frozen body skips, turning thresholds by stance,
// stance changes, the ground snap and step climb (and the slow-frame case), falling off a ledge,
// path-point snapping, the weapon layer's weight, footstep cadence and kind, the model's 5 m/s
// height glide, immersion and swimming, standing up in water, and the ragdoll's water forces.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/active_raggy.h"
#include "actors/actor_controller_defaults.h"
#include "actors/actor_ik.h"
#include "actors/footstep_audio.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/runtime/time.h"
#include "support/physics_helpers.h"
#include "engine/ui/canvas.h"
#include "frontend/ingame_menu_ui.h"
#include "support/soldier_fixture.h"
#include "world/water_level.h"

namespace fp::test {
namespace {

// Drives a soldier like a bot would: a velocity, a facing, stance wishes and path points.
class ScriptedController : public ActorControllerDefaults {
 public:
  Vector3 Velocity() override { return velocity; }
  bool IsMoving() override { return velocity.sqrMagnitude() > 0.01f; }
  bool OnGround() override { return onGround; }
  bool ProjectToGround() override { return true; }
  bool Crouch() override { return crouch; }
  bool Prone() override { return prone; }
  bool IsAlert() override { return alert; }
  bool ChangeStance(ActorStance) override { return allowStance; }
  Vector3 SwimInput() override { return swimInput; }
  bool CurrentWaypoint(Vector3& point) override {
    if (waypoints.empty()) return false;
    point = waypoints.front();
    return true;
  }
  void MarkReachedWaypoint() override {
    ++reached;
    if (!waypoints.empty()) waypoints.erase(waypoints.begin());
  }

  Vector3 velocity, swimInput;
  bool onGround = true, crouch = false, prone = false, alert = false, allowStance = true;
  std::vector<Vector3> waypoints;
  int reached = 0;
};

class Movement : public SoldierTest {
 protected:
  // A bot soldier whose controller is the scripted one (it stays a bot).
  Actor* Bot(const Vector3& at, float yaw = 0.0f) {
    Actor* a = Create("Soldier Eagle", at);
    control = a->gameObject()->AddComponent<ScriptedController>();
    control->actor = a;
    a->controller = control;
    a->aiControlled = true;
    a->SpawnAt(at, Quaternion::Euler(0, yaw, 0));
    return a;
  }
  float Yaw(Actor* a) const { return a->transform()->rotation().eulerAngles().y; }
  static Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z); }
  ScriptedController* control = nullptr;
};

TEST_F(Movement, APausedOrFrozenSoldierNeitherMovesNorTurns) {
  FlatGround();
  Actor* a = Bot(Vector3(0, 0, 0));
  control->velocity = Vector3(0, 0, 3);
  control->facingDirection = Vector3(1, 0, 0);
  Time::SetTimeScale(0.0f);
  Step(5);
  EXPECT_EQ(a->transform()->position(), Vector3(0, 0, 0));
  EXPECT_NEAR(Yaw(a), 0.0f, 1e-3f);
  Time::SetTimeScale(1.0f);
  a->Freeze();
  Step(5);
  EXPECT_EQ(a->transform()->position(), Vector3(0, 0, 0));
  a->Unfreeze();
  Step(5);
  EXPECT_GT(a->transform()->position().z, 0.2f);
}

TEST_F(Movement, TheBodyTurnsOnlyByTheExcessOverItsStancesAllowance) {
  FlatGround();
  struct Case {
    ActorStance stance;
    bool alert;
    float facing, yaw;
  };
  const Case cases[] = {
      {ActorStance::Stand, true, 40, 0},   {ActorStance::Stand, false, 70, 20}, {ActorStance::Stand, true, -80, -30},
      {ActorStance::Crouch, true, 30, 10}, {ActorStance::Crouch, false, 30, 0}, {ActorStance::Crouch, false, 60, 10},
      {ActorStance::Prone, true, 8, 0},    {ActorStance::Prone, false, 25, 15},
  };
  float x = 0;
  for (const Case& c : cases) {
    Actor* a = Bot(Vector3(x += 3, 0, 0));
    control->alert = c.alert;
    control->crouch = c.stance == ActorStance::Crouch;
    control->prone = c.stance == ActorStance::Prone;
    a->ForceStance(c.stance);
    control->facingDirection = Quaternion::Euler(0, c.facing, 0) * Vector3::forward();
    Step(1);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, Yaw(a)), c.yaw, 0.05f)
        << static_cast<int>(c.stance) << " alert " << c.alert << " facing " << c.facing;
    // The aim point is 100 m along the facing, 40 m lower prone.
    const Vector3 expected = a->transform()->position() + control->facingDirection * 100.0f -
                             Vector3(0, c.stance == ActorStance::Prone ? 40.0f : 0.0f, 0);
    EXPECT_LT(Vector3::Distance(a->ik->aimPoint, expected), 1e-3f);
  }
}

TEST_F(Movement, StanceFollowsTheControllerStandsInWaterAndTimesProneChanges) {
  FlatGround();
  Actor* a = Bot(Vector3());
  control->crouch = true;
  Step(1);
  EXPECT_EQ(a->stance, ActorStance::Crouch);
  EXPECT_FALSE(a->JustChangedProneStance());
  control->prone = true;  // from crouch to prone
  Step(1);
  EXPECT_EQ(a->stance, ActorStance::Prone);
  EXPECT_TRUE(a->JustChangedProneStance());
  EXPECT_TRUE(a->animator->GetBool("prone"));
  EXPECT_FALSE(a->animator->GetBool("crouched"));
  // A refused change keeps the stance.
  control->prone = control->crouch = false;
  control->allowStance = false;
  Step(1);
  EXPECT_EQ(a->stance, ActorStance::Prone);
  EXPECT_EQ(a->wantedStance, ActorStance::Stand);
}

TEST_F(Movement, AnOpenPauseMenuHoldsThePlayersStanceButNotABots) {
  FlatGround();
  GameObject* ui = GameObject::Create("Pause Menu");
  auto* menu = ui->AddComponent<IngameMenuUi>();
  menu->canvas = Ref<Canvas>(ui->AddComponent<Canvas>());
  EXPECT_TRUE(IngameMenuUi::IsOpen());
  for (bool bot : {true, false}) {
    Actor* a = Bot(Vector3(bot ? 0.0f : 4.0f, 0, 0));
    a->aiControlled = bot;
    control->crouch = true;
    Step(1);
    EXPECT_EQ(a->stance, bot ? ActorStance::Crouch : ActorStance::Stand) << (bot ? "bot" : "player");
  }
  menu->canvas->SetEnabled(false);
  EXPECT_FALSE(IngameMenuUi::IsOpen());
  Step(1);
  EXPECT_EQ(control->actor->stance, ActorStance::Crouch);  // the player's follows again
}

TEST_F(Movement, OffTheGroundTheLocomotionStopsAfterItsStance) {
  FlatGround();
  Actor* a = Bot(Vector3(0, 0.5f, 0));
  control->onGround = false;
  control->velocity = Vector3(0, 0, 4);
  control->crouch = true;
  Step(3);
  EXPECT_EQ(a->stance, ActorStance::Crouch);
  EXPECT_EQ(a->transform()->position(), Vector3(0, 0.5f, 0));  // no step, no ground snap
  EXPECT_FALSE(a->moving);
  control->onGround = true;
  Step(1);
  EXPECT_NEAR(a->transform()->position().y, 0.0f, 1e-4f);
}

TEST_F(Movement, GroundSnapStepUpClimbAndSlowFrames) {
  struct Case {
    float stepHeight, dt;
    bool climbs;
  };
  // A low step is stepped onto; a high one is climbed; on a slow frame the body is set on it.
  const Case cases[] = {{0.3f, 0.02f, false}, {1.0f, 0.02f, true}, {1.0f, 0.15f, false}};
  float x = 0;
  for (const Case& c : cases) {
    x += 10;
    StaticBoxCollider(Vector3(x, -0.5f, 0), Vector3(4, 1, 40));
    StaticBoxCollider(Vector3(x, c.stepHeight - 1.0f, 3.5f), Vector3(4, 2, 3));  // top at stepHeight, z 2..5
    Actor* a = Bot(Vector3(x, 0.4f, 0));
    Step(1, c.dt);
    EXPECT_NEAR(a->transform()->position().y, 0.0f, 2e-3f);  // snapped onto the ground
    Step(45);  // the climb cooldown of the spawn runs out
    control->velocity = Vector3(0, 0, 3);
    bool climbed = false;
    for (int i = 0; i < 200 && a->transform()->position().z < 3.0f; ++i) {
      Step(1, c.dt);
      climbed = climbed || !a->climbAction.TrueDone();
    }
    EXPECT_EQ(climbed, c.climbs) << c.stepHeight << " at " << c.dt;
    if (c.climbs) {
      EXPECT_NEAR(a->climbHeight, c.stepHeight, 1e-3f);
      EXPECT_NEAR(a->climbDirection.z, 1.0f, 1e-4f);
      EXPECT_FALSE(a->climbObstacleAction.TrueDone());
    }
    control->velocity = Vector3();
    Step(40, c.dt);
    EXPECT_NEAR(a->transform()->position().y, c.stepHeight, 2e-3f);
    EXPECT_FALSE(a->fallenOver);
  }
}

TEST_F(Movement, WalkingOffALedgeFallsOverUnlessJustOutOfWater) {
  for (bool justLeftWater : {false, true}) {
    const float x = justLeftWater ? 20.0f : 0.0f;
    StaticBoxCollider(Vector3(x, 9.5f, 0), Vector3(4, 1, 4));  // a platform 10 m up, edge at z = 2
    Actor* a = Bot(Vector3(x, 10, 1.5f));
    if (justLeftWater) a->leftWaterAction.Start();
    control->velocity = Vector3(0, 0, 3);
    for (int i = 0; i < 30 && !a->fallenOver; ++i) Step(1);
    EXPECT_EQ(a->fallenOver, !justLeftWater);
    if (!justLeftWater) {
      EXPECT_FALSE(a->fallAction.TrueDone());
      EXPECT_GT(a->transform()->position().z, 2.0f);
    }
  }
}

TEST_F(Movement, APathPointAboutToBePassedIsSnappedOntoAndReported) {
  FlatGround();
  Actor* a = Bot(Vector3());
  control->velocity = Vector3(0, 0, 5);  // 0.1 m a frame
  control->waypoints = {Vector3(0.02f, 0, 0.25f), Vector3(0, 0, 5)};
  Step(1);  // the step to 0.1 m leaves 0.15 m to go, more than a step
  EXPECT_EQ(control->reached, 0);
  Step(1);  // the step to 0.2 m leaves 0.05 m: it would pass the point next time
  EXPECT_EQ(control->reached, 1);
  EXPECT_NEAR(a->transform()->position().x, 0.02f, 1e-5f);
  EXPECT_NEAR(a->transform()->position().z, 0.25f, 1e-5f);
}

TEST_F(Movement, TheWeaponLayerFadesAtThreePerSecond) {
  FlatGround();
  Actor* a = Bot(Vector3());
  control->prone = true;
  Step(10);  // 0.2 s
  EXPECT_NEAR(a->weaponLayerWeight, 1.0f - 0.6f + 0.06f, 1e-3f);  // the first frame still stood
  Step(30);
  EXPECT_FLOAT_EQ(a->weaponLayerWeight, 0.0f);
  EXPECT_FLOAT_EQ(a->animator->GetLayerWeight(1), 0.0f);
  control->prone = false;
  Step(10);
  EXPECT_NEAR(a->weaponLayerWeight, 0.54f, 1e-3f);
}

TEST_F(Movement, FootstepsComeTwicePerFiveMetresWithTheGroundsKind) {
  FlatGround();
  GameObject* steps = GameObject::Create("Footsteps");
  GameObject::Create("Source")->transform()->SetParent(steps->transform(), false);
  steps->transform()->GetChild(0)->gameObject()->AddComponent<AudioSource>();
  FootstepAudio* player = steps->AddComponent<FootstepAudio>();
  player->indoorClips = {AudioClip::Tone("indoor", 300, 5.0f)};  // the box ground is not terrain
  Actor* a = Bot(Vector3());
  control->velocity = Vector3(0, 0, 5);  // the phase grows 0.02 a frame: half a cycle each 25 frames
  int toggles = 0;
  bool half = a->footstepHalf;
  EXPECT_FALSE(player->sources[0]->isPlaying());
  for (int i = 0; i < 110; ++i) {
    Step(1);
    if (a->footstepHalf != half) ++toggles;
    half = a->footstepHalf;
  }
  EXPECT_EQ(toggles, 4);  // 11 m: four steps, at 2.5, 5, 7.5 and 10 m
  EXPECT_TRUE(player->sources[0]->isPlaying());  // the indoor clip: this ground is no terrain
  EXPECT_TRUE(a->makesProximityMovementNoise);
}

TEST_F(Movement, TheModelGlidesToASuddenHeightChangeAtFiveMetresASecond) {
  FlatGround(0.0f);
  StaticBoxCollider(Vector3(0, 0.5f, 10), Vector3(4, 1, 4));  // a block whose top is 1 m up
  Actor* a = Bot(Vector3(0, 1, 9));
  Step(5);
  EXPECT_NEAR(a->animatedRoot->localPosition().y, 0.0f, 1e-5f);
  control->velocity = Vector3(0, 0, 5);
  for (int i = 0; i < 40 && a->transform()->position().y > 0.5f; ++i) Step(1);
  control->velocity = Vector3();
  // The body dropped 1 m in one frame; the model starts at the old height and comes down 0.1 m a frame.
  EXPECT_NEAR(a->transform()->position().y, 0.0f, 2e-3f);
  EXPECT_NEAR(a->bobOffset, 0.9f, 3e-3f);
  Step(4);
  EXPECT_NEAR(a->animatedRoot->localPosition().y, 0.5f, 1e-3f);
  Step(10);
  EXPECT_NEAR(a->animatedRoot->localPosition().y, 0.0f, 1e-5f);
}

class Water : public Movement {
 protected:
  void SetUp() override {
    Movement::SetUp();
    sea = GameObject::Create("Sea")->AddComponent<WaterLevel>();
    sea->waveAmplitude = 0.0f;
  }
  WaterLevel* sea = nullptr;
};

TEST_F(Water, ASoldierInDeepWaterSwimsWithItsHeadOutAndWalksOutOnTheShore) {
  StaticBoxCollider(Vector3(0, -3.5f, 0), Vector3(10, 1, 60));    // sea bed 3 m down
  StaticBoxCollider(Vector3(0, -1.85f, 22.5f), Vector3(10, 4.3f, 15));  // a shore 0.3 m above the water, z from 15
  Actor* a = Bot(Vector3(0, -3, 0));
  Step(2);
  EXPECT_TRUE(a->feetAreInWater);
  EXPECT_TRUE(a->immersedInWater);
  EXPECT_TRUE(a->IsSwimming());
  EXPECT_TRUE(a->animator->GetBool("swim"));
  EXPECT_NEAR(a->waterHeight, 0.0f, 1e-4f);
  EXPECT_NEAR(a->transform()->position().y, -1.1f, 1e-4f);  // floats 1.1 m under the surface
  EXPECT_FLOAT_EQ(a->weaponLayerWeight, 1.0f - 2 * 0.06f);
  control->velocity = Vector3(0, 0, 3);
  control->crouch = true;
  Step(30);
  EXPECT_EQ(a->stance, ActorStance::Stand);  // in water the wish to crouch is overruled
  for (int i = 0; i < 600 && a->transform()->position().z < 17.0f; ++i) Step(1);
  control->velocity = Vector3();
  control->crouch = false;
  Step(60);
  EXPECT_FALSE(a->fallenOver);
  EXPECT_FALSE(a->immersedInWater);
  EXPECT_FALSE(a->IsSwimming());
  EXPECT_TRUE(a->WasRecentlyInWater() || a->leftWaterAction.TrueDone());
  EXPECT_NEAR(a->transform()->position().y, 0.3f, 2e-3f);
}

TEST_F(Water, AFallenSoldierAfloatStandsUpTwoMetresUnderTheSurface) {
  Actor* a = Bot(Vector3(0, 0.2f, 0));
  a->FallOver();
  ASSERT_TRUE(a->fallenOver);
  bool stood = false;
  for (int i = 0; i < 300 && !stood; ++i) {
    Step(1);
    stood = !a->fallenOver;
  }
  ASSERT_TRUE(stood);
  EXPECT_FALSE(a->waterGetUpAction.TrueDone());
  EXPECT_EQ(a->stance, ActorStance::Stand);
  // Stood at the surface less 2 m, then lifted by the swimming to 1.1 m under it.
  EXPECT_NEAR(a->transform()->position().y, -1.1f, 0.2f);
}

// The sea level runs under the whole level: a soldier under a terrain that ends above the water
// (he swam in under its edge, or fell through it) is in no water; he is put back on the surface,
// while one in the open sea beside the terrain swims on. (Bots that swam in under a town's edge
// stayed there for the rest of the match and stopped fighting.)
TEST_F(Water, ASoldierInTheWaterUnderTheTerrainIsPutBackOnItsSurface) {
  constexpr int SAMPLES = 9;
  GameObject* ground = GameObject::Create("Terrain");
  ground->transform()->SetPosition(Vector3(-20, -3, -20));
  auto* terrain = ground->AddComponent<TerrainCollider>();
  // A flat town 1.5 m above the sea, 40 x 40 m, ending in a cliff at its edges.
  terrain->SetHeights(SAMPLES, SAMPLES, std::vector<float>(SAMPLES * SAMPLES, 0.75f), Vector3(40, 6, 40));
  Actor* under = Bot(Vector3(5, -1.1f, 5));
  Actor* outside = Bot(Vector3(30, -1.1f, 0));
  Step(3);
  EXPECT_FALSE(under->IsSwimming());
  EXPECT_NEAR(under->transform()->position().y, 1.5f, 0.1f);
  EXPECT_NEAR(under->transform()->position().x, 5.0f, 0.05f);
  EXPECT_TRUE(outside->IsSwimming());
  EXPECT_LT(outside->transform()->position().y, 0.0f);
}

TEST_F(Water, TheRagdollFloatsWithWaterDragAndDryDragOutOfIt) {
  FlatGround(-30.0f);
  Actor* a = Bot(Vector3(0, -2, 0));
  a->FallOver();
  Step(3);
  ASSERT_TRUE(a->immersedInWater);
  EXPECT_FLOAT_EQ(a->hipRigidbody->drag(), 8.0f);
  EXPECT_FLOAT_EQ(a->hipRigidbody->angularDrag(), 30.0f);
  EXPECT_FLOAT_EQ(a->headRigidbody->drag(), 10.0f);
  EXPECT_FLOAT_EQ(a->headRigidbody->angularDrag(), 3.0f);
  EXPECT_FALSE(a->groundedAction.TrueDone());
  // It floats up.
  const float y0 = a->ragdoll->Position().y;
  Step(20);
  EXPECT_GT(a->ragdoll->Position().y, y0);
  sea->height = -100.0f;  // the sea drops away
  Step(2);
  EXPECT_FLOAT_EQ(a->hipRigidbody->drag(), 0.0f);
  EXPECT_FLOAT_EQ(a->hipRigidbody->angularDrag(), 0.05f);
  EXPECT_FLOAT_EQ(a->headRigidbody->drag(), 0.0f);
}

TEST_F(Water, SwimInputPushesTheFloatingBodyMostlyByTheHead) {
  Actor* a = Bot(Vector3(0, -1.5f, 0));
  a->FallOver();
  control->swimInput = Vector3(1, 0, 0);
  Step(30);
  EXPECT_GT(a->ragdoll->Position().x, 0.1f);
  EXPECT_GT(a->headRigidbody->position().x, a->hipRigidbody->position().x);
}

TEST_F(Movement, AFlinchDipsTheLookAtToHalfAndBack) {
  FlatGround();
  Actor* a = Bot(Vector3());
  Step(1);
  a->Hurt(1.0f);
  struct Sample {
    int frames;  // 0.02 s each, since the hit
    float weight;
  };
  int at = 0;
  // (the clock moves at the end of each frame, so a frame sees the time of the one before)
  for (Sample s : {Sample{4, 1.0f - 2.5f * 0.1f}, Sample{7, 0.5f}, Sample{19, 0.5f + 0.625f * 0.4f}}) {
    Step(s.frames - at);
    at = s.frames;
    EXPECT_NEAR(a->ik->weight, s.weight, 0.02f) << s.frames;
  }
}

}  // namespace
}  // namespace fp::test
