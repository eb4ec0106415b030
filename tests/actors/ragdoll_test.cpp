// The two-body ragdoll of the built-in soldier: bone pairing, joint drives, the state machine,
// getting up (ground placement, the half-second blend) and the body axes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/active_raggy.h"
#include "core/configurable_joint_extensions.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "support/physics_helpers.h"
#include "support/soldier_fixture.h"

namespace fp::test {
namespace {

using State = ActiveRaggy::State;

class Ragdolls : public SoldierTest {
 protected:
  ActiveRaggy* Raggy(const char* name = "Soldier Eagle", const Vector3& at = Vector3()) {
    Actor* a = Create(name, at);
    return a ? a->ragdoll.get() : nullptr;
  }
  // Steps until the ragdoll is in `state` or `seconds` have passed.
  void StepUntil(ActiveRaggy* r, State state, float seconds) {
    const float end = Time::time() + seconds;
    while (r->state != state && Time::time() < end) Step(1);
  }
  // A soldier standing on flat ground for a moment, then killed without a push.
  Actor* KilledOnFlatGround() {
    FlatGround();
    Actor* a = SpawnSoldier("Soldier Eagle", Vector3(0, 0.1f, 0));
    if (!a) return nullptr;
    Step(10);
    a->HandleKilled(Vector3(), nullptr, false);
    return a;
  }
};

TEST_F(Ragdolls, BonesPairByPositionWithoutTheAnimatedFifteenthUnlessZombie) {
  ActiveRaggy* r = Raggy();
  ASSERT_NE(r, nullptr);
  ASSERT_FALSE(r->ragdollTransforms.empty());
  ASSERT_EQ(r->animatedTransforms.size(), r->ragdollTransforms.size());
  for (size_t i = 0; i < r->ragdollTransforms.size(); ++i) {
    Transform* rag = r->ragdollTransforms[i].get();
    EXPECT_EQ(r->RagdollToAnimated(rag)->gameObject()->name(), rag->gameObject()->name()) << i;
    EXPECT_EQ(r->AnimatedToRagdoll(r->animatedTransforms[i].get()), rag) << i;
    EXPECT_NE(rag->gameObject()->name(), "WeaponParent");
  }
  EXPECT_THROW(r->AnimatedToRagdoll(r->transform()), std::out_of_range);
  // Every joint follows the animated twin of its own bone.
  ASSERT_EQ(r->joints.size(), 10u);
  for (const auto& j : r->joints)
    EXPECT_EQ(r->jointTargets.at(j.get())->gameObject()->name(), j->gameObject()->name());
  // The humanoid bones map across the two bodies.
  EXPECT_EQ(r->HumanBoneTransformRagdoll(HumanBodyBones::Head)->gameObject()->name(), "Head");
  EXPECT_TRUE(r->HumanBoneTransformRagdoll(HumanBodyBones::Head)->IsChildOf(r->ragdollObject->transform()));
  EXPECT_EQ(r->MainRigidbody()->gameObject()->name(), "Hips");

  // A zombie model pairs every animated transform, so its lists run one apart from index 14 on.
  TemplateLibrary::Find("Soldier Vorn")->GetComponent<ActiveRaggy>()->isZombie = true;
  ActiveRaggy* z = Raggy("Soldier Vorn");
  ASSERT_EQ(z->animatedTransforms.size(), z->ragdollTransforms.size() + 1);
  EXPECT_EQ(z->animatedTransforms[14]->gameObject()->name(), "WeaponParent");
  EXPECT_EQ(z->RagdollToAnimated(z->ragdollTransforms[14].get())->gameObject()->name(), "WeaponParent");
}

TEST_F(Ragdolls, DriveValuesAtCreationSpawnAndDefault) {
  Actor* a = Create("Soldier Eagle");
  ActiveRaggy* r = a->ragdoll.get();
  auto expectDrive = [&](float spring, float damper) {
    for (const auto& j : r->joints) {
      EXPECT_EQ(j->rotationDriveMode, RotationDriveMode::Slerp);
      EXPECT_FLOAT_EQ(j->slerpDrive.positionSpring, spring);
      EXPECT_FLOAT_EQ(j->slerpDrive.positionDamper, damper);
      EXPECT_FLOAT_EQ(j->slerpDrive.maximumForce, ActiveRaggy::MAXIMUM_DRIVE_FORCE);
    }
  };
  expectDrive(1000, 3);
  for (const auto& rb : r->rigidbodies) {
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 200);
    EXPECT_FLOAT_EQ(rb->sleepThreshold(), 0.005f);
    EXPECT_FLOAT_EQ(rb->maxDepenetrationVelocity(), 10);
  }
  EXPECT_FALSE(r->ragdollObject->activeSelf());
  EXPECT_EQ(r->state, State::Animate);
  a->SpawnAt(Vector3(), Quaternion::identity());
  expectDrive(700, 3);
  EXPECT_TRUE(r->hasControl);
  r->SetDriveDefault();
  expectDrive(1000, 3);
}

TEST_F(Ragdolls, StateTransitionsAndEvents) {
  FlatGround();
  ActiveRaggy* r = Raggy();
  int started = 0, ended = 0;
  r->OnStartRagdoll = [&] { ++started; };
  r->OnEndRagdoll = [&] { ++ended; };

  r->Animate();  // not ragdolled: nothing
  EXPECT_EQ(r->state, State::Animate);

  r->Ragdoll(Vector3(0, 0, 3));
  EXPECT_EQ(r->state, State::Ragdoll);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(r->ragdollObject->activeSelf());
  for (const auto& rb : r->rigidbodies) EXPECT_EQ(rb->velocity(), Vector3(0, 0, 3));
  // Already ragdolled: the velocity is not applied again.
  r->MainRigidbody()->SetVelocity(Vector3());
  r->Ragdoll(Vector3(0, 0, 9));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(r->MainRigidbody()->velocity(), Vector3());

  // Without control the soldier stays down.
  r->SetControl(false);
  r->Animate();
  EXPECT_EQ(r->state, State::Ragdoll);
  r->SetControl(true);

  Step(20);
  const Vector3 ragdollHips = r->HumanBoneTransformRagdoll(HumanBodyBones::Hips)->position();
  r->Animate();
  EXPECT_EQ(r->state, State::PreInterpolate);
  EXPECT_EQ(r->Position(), ragdollHips);  // still the ragdoll's hips
  StepUntil(r, State::Interpolate, 0.1f);
  ASSERT_EQ(r->state, State::Interpolate);
  EXPECT_EQ(r->Position(), r->HumanBoneTransformAnimated(HumanBodyBones::Hips)->position());

  // InstantAnimate ends the blend at once and raises the end event.
  r->InstantAnimate();
  EXPECT_EQ(r->state, State::Animate);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(r->ragdollObject->activeSelf());
}

// Ragdolled again before the get-up's first physics step (a soldier knocked over just as it
// starts to get up): it stays a ragdoll, never blends back to the animation under a body that
// lies on the ground.
TEST_F(Ragdolls, RagdolledAgainAsTheGetUpStartsItStaysARagdoll) {
  FlatGround();
  ActiveRaggy* r = Raggy();
  r->Ragdoll(Vector3());
  Step(30);
  r->Animate();
  ASSERT_EQ(r->state, State::PreInterpolate);
  r->Ragdoll(Vector3());
  EXPECT_EQ(r->state, State::Ragdoll);
  Step(60);
  EXPECT_EQ(r->state, State::Ragdoll);
  // And it gets up when asked again.
  r->Animate();
  StepUntil(r, State::Animate, 2.0f);
  EXPECT_EQ(r->state, State::Animate);
}

TEST_F(Ragdolls, BlendCompletesHalfASecondAfterTheGetUpStarts) {
  FlatGround();
  ActiveRaggy* r = Raggy();
  int ended = 0;
  r->OnEndRagdoll = [&] { ++ended; };
  r->Ragdoll(Vector3());
  Step(30);
  r->Animate();
  StepUntil(r, State::Interpolate, 0.1f);
  ASSERT_EQ(r->state, State::Interpolate);
  const float start = r->interpolateStartTime;
  StepUntil(r, State::Animate, 2.0f);
  ASSERT_EQ(r->state, State::Animate);
  EXPECT_GE(Time::time() - start, 0.5f - 1e-4f);
  EXPECT_LE(Time::time() - start, 0.5f + 0.021f);
  EXPECT_EQ(ended, 1);
  // The animated body shows again.
  for (const auto& t : r->animatedRenderers) EXPECT_TRUE(t->enabled());
}

TEST_F(Ragdolls, EveryBlendFrameMovesEachBoneFromThePoseRecordedForThisGetUp) {
  FlatGround();
  ActiveRaggy* r = Raggy();
  // Two get-ups after falls in different directions, the pairing rebuilt in the middle of the
  // second blend: each frame must start from the pose of the get-up it belongs to.
  const Vector3 pushes[] = {Vector3(4, 2, 0), Vector3(0, 2, -5)};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    r->Ragdoll(pushes[round]);
    Step(40);
    r->Animate();
    StepUntil(r, State::Interpolate, 0.1f);
    ASSERT_EQ(r->state, State::Interpolate);
    for (int frame = 0; r->state == State::Interpolate; ++frame, Step(1)) {
      if (round == 1 && frame == 5) r->InitializeDictionaries();
      // The blend of this frame once more, against the maps.
      const float t = Mathf::Clamp((Time::time() - r->interpolateStartTime) / r->interpolateDuration, 0.0f, 1.0f);
      r->LateUpdate();
      for (const Ref<Transform>& rt : r->ragdollTransforms) {
        const Vector3 from = r->interpolateSourcePosition.at(rt.get());
        const Vector3 expected = Vector3::Lerp(from, r->RagdollToAnimated(rt.get())->position(), t);
        // Set as a world pose under a moving parent: read back through the parent's matrix.
        EXPECT_LT(Vector3::Distance(rt->position(), expected), 1e-4f) << rt->gameObject()->name() << " at frame " << frame;
      }
    }
    EXPECT_EQ(r->state, State::Animate);
  }
  // A twin destroyed in the middle of a blend stops that frame's blend at its bone, with an error.
  r->Ragdoll(Vector3(-3, 2, 3));
  Step(40);
  r->Animate();
  StepUntil(r, State::Interpolate, 0.1f);
  ASSERT_EQ(r->state, State::Interpolate);
  Step(3);
  const size_t last = r->ragdollTransforms.size() - 1;
  Transform* bone = r->ragdollTransforms[last].get();
  Object::DestroyImmediate(r->RagdollToAnimated(bone)->gameObject());
  // Its parent is blended before it: the bone itself keeps its place under the parent.
  const Vector3 held = bone->localPosition();
  std::vector<std::string> errors;
  const int sink = Log::AddSink([&](const LogEntry& e) {
    if (e.level == LogLevel::Error) errors.push_back(e.message);
  });
  r->LateUpdate();
  Log::RemoveSink(sink);
  EXPECT_EQ(errors, std::vector<std::string>{"Caught exception: the ragdoll transform has no animated twin"});
  EXPECT_EQ(bone->localPosition(), held);
}

TEST_F(Ragdolls, GetUpPlacesTheRootOnTheGroundUnderTheHipsOrAtTheHips) {
  struct Case {
    float groundTop;
    bool landsOnGround;
  } cases[] = {{0.0f, true}, {-5.0f, false}};
  for (const Case& c : cases) {
    SetUp();
    FlatGround(c.groundTop);
    // Standing 1 m up, the hips are 1.95 m above the origin's ground: within the 2 m ray only
    // when the ground is at 0.
    ActiveRaggy* r = Raggy("Soldier Eagle", Vector3(0, 1, 0));
    r->Ragdoll(Vector3());
    const Vector3 hips = r->HumanBoneTransformRagdoll(HumanBodyBones::Hips)->position();
    r->Animate();
    StepUntil(r, State::Interpolate, 0.1f);
    const Vector3 root = r->transform()->position();
    if (c.landsOnGround) {
      EXPECT_NEAR(root.y, c.groundTop, 1e-3f);
      EXPECT_NEAR(root.x, hips.x, 1e-3f);
      EXPECT_NEAR(root.z, hips.z, 1e-3f);
    } else {
      EXPECT_NEAR(Vector3::Distance(root, hips), 0.0f, 1e-3f);
    }
    TearDown();
  }
}

TEST_F(Ragdolls, ADeadBodyAtRestIsPutToSleepAndStaysAsleep) {
  Actor* a = KilledOnFlatGround();
  ASSERT_NE(a, nullptr);
  ActiveRaggy* r = a->ragdoll.get();
  ASSERT_EQ(r->state, State::Ragdoll);
  EXPECT_FALSE(a->HitboxCollidersAreEnabled()) << "the fallen body's hit zones leave the physics world";
  Step(300);  // past the last hit's 5 s
  // Brought to rest: the next physics step puts every part to sleep at once.
  for (const Ref<Rigidbody>& rb : r->rigidbodies) {
    rb->SetVelocity(Vector3());
    rb->SetAngularVelocity(Vector3());
  }
  Step(1);
  std::vector<Vector3> at;
  for (const Ref<Rigidbody>& rb : r->rigidbodies) at.push_back(rb->transform()->position());
  // The limp drive still pulls towards the pose at death, but does not wake the sleeping body.
  Step(100);
  for (size_t i = 0; i < r->rigidbodies.size(); ++i) {
    Rigidbody* rb = r->rigidbodies[i].get();
    EXPECT_TRUE(rb->IsSleeping()) << rb->gameObject()->name();
    EXPECT_EQ(rb->transform()->position(), at[i]) << rb->gameObject()->name();
  }
}

TEST_F(Ragdolls, ADeadBodyOnFlatGroundSleepsOnceItStops) {
  Actor* a = KilledOnFlatGround();
  ASSERT_NE(a, nullptr);
  ActiveRaggy* r = a->ragdoll.get();
  const float killed = Time::time();
  // By the physics' own rule (every part slower than its sleep threshold for Bullet's deactivation
  // time, 2 s) or at the latest by the game's rule for a body at rest once the last hit's 5 s are
  // over (a soldier killed standing still topples slowly and rocks a while once down).
  int step = 0, asleepAt = -1;
  while (asleepAt < 0 && Time::time() - killed < 6.0f) {
    Step(1);
    ++step;
    bool asleep = true;
    for (const Ref<Rigidbody>& rb : r->rigidbodies) asleep = asleep && rb->IsSleeping();
    if (asleep) asleepAt = step;
  }
  ASSERT_GE(asleepAt, 0) << "still awake 6 s after death";
  EXPECT_GE(asleepAt * Time::fixedDeltaTime(), 2.0f);
}

TEST_F(Ragdolls, ADeadBodyOnFlatGroundComesToRestByItselfAndFallsAsleep) {
  Actor* a = KilledOnFlatGround();
  ASSERT_NE(a, nullptr);
  ActiveRaggy* r = a->ragdoll.get();
  // Nothing stops it by hand: the limp drive lets it settle, and once the last hit's 5 s are over
  // the sleep rule finds the hip at rest.
  Step(60 * 7);
  std::vector<Vector3> at;
  for (const Ref<Rigidbody>& rb : r->rigidbodies) {
    EXPECT_TRUE(rb->IsSleeping()) << rb->gameObject()->name() << " at " << rb->velocity().magnitude() << " m/s";
    at.push_back(rb->transform()->position());
  }
  Step(120);
  for (size_t i = 0; i < r->rigidbodies.size(); ++i) {
    Rigidbody* rb = r->rigidbodies[i].get();
    EXPECT_TRUE(rb->IsSleeping()) << rb->gameObject()->name();
    EXPECT_EQ(rb->transform()->position(), at[i]) << rb->gameObject()->name();
  }
  // A living fallen body's drive follows the animation; a dead one's is solved with the contacts.
  a->SpawnAt(Vector3(5, 0.1f, 0), Quaternion::identity());
  a->FallOver();
  for (const auto& j : r->joints) EXPECT_FALSE(j->driveInSolver);
  Step(10);
  a->HandleKilled(Vector3(), nullptr, false);
  for (const auto& j : r->joints) EXPECT_TRUE(j->driveInSolver);
}

TEST_F(Ragdolls, BodyAxesFollowTheConfiguration) {
  for (int axis = 0; axis < 6; ++axis) {
    static const Vector3 expected[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    auto a = static_cast<ActiveRaggy::SignedAxis>(axis);
    EXPECT_EQ(ActiveRaggy::LocalAxis(a), expected[axis]);
  }
  ActiveRaggy* r = Raggy("Soldier Eagle", Vector3());
  r->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  r->Ragdoll(Vector3());
  // Standing upright the body faces the spine's forward axis: +x after the quarter turn.
  EXPECT_TRUE(r->Upright());
  Vector3 f = r->PlanarForward();
  EXPECT_NEAR(f.x, 1.0f, 1e-3f);
  EXPECT_NEAR(f.z, 0.0f, 1e-3f);
  EXPECT_EQ(r->AlongDirectionIndex(), 1);
  // Lying on its back: the spine's forward points up, and the body faces away from the head.
  Transform* spine = r->HumanBoneTransformRagdoll(HumanBodyBones::Spine);
  Transform* root = r->HumanBoneTransformRagdoll(HumanBodyBones::Hips);
  root->SetRotation(Quaternion::Euler(-90, 0, 0));
  EXPECT_TRUE(r->OnBack());
  EXPECT_FALSE(r->Upright());
  Vector3 along = r->Along(spine);
  Vector3 back = r->PlanarForward();
  EXPECT_NEAR(back.z, -Vector3(along.x, 0, along.z).normalized().z, 1e-3f);
}

// The drive targets and the humanoid bone lookup, worked out from the pairing maps the slow way at
// every step of a knock-over, a get-up or a death, must equal what the ragdoll computes bit for
// bit, also after a joint's axes change or the pairing is rebuilt mid-fall.
TEST_F(Ragdolls, DriveTargetsAndBoneLookupMatchThePairingMapsAtEveryStep) {
  struct Case {
    const char* name;
    bool changeAxes;    // turns one joint's axes a third of the way in
    bool repair;        // rebuilds the pairing halfway
    bool killAtEnd;     // dies after the fall instead of getting up
  } cases[] = {{"plain fall", false, false, false},
               {"axes changed mid-fall", true, false, false},
               {"pairing rebuilt mid-fall", false, true, false},
               {"fall then death", true, true, true}};
  auto sameBits = [](const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    FlatGround();
    Actor* a = SpawnSoldier("Soldier Eagle", Vector3(0, 0.1f, 0));
    ASSERT_NE(a, nullptr);
    ActiveRaggy* r = a->ragdoll.get();
    Step(10);
    a->KnockOver(Vector3(40, 10, 25));
    ASSERT_EQ(r->state, State::Ragdoll);
    const int steps = 90;
    for (int i = 0; i < steps; ++i) {
      Step(1);
      if (c.changeAxes && i == steps / 3) {
        ConfigurableJoint* j = r->joints[3].get();
        j->SetAxis(Vector3(0, 1, 0));
        j->SetSecondaryAxis(Vector3(0.6f, 0, 0.8f));
      }
      if (c.repair && i == steps / 2) r->InitializeDictionaries();
      if (r->state != State::Ragdoll || !r->hasControl) break;
      // The animation bends each limb its own way, so the targets differ from the limp pose.
      for (size_t k = 0; k < r->joints.size(); ++k) {
        Transform* t = r->jointTargets.at(r->joints[k].get()).get();
        t->SetLocalRotation(Quaternion::Euler(3.0f * i, 7.0f * static_cast<float>(k), -2.0f * i) * t->localRotation());
      }
      // The drive as of the current poses, against the same sum from the maps.
      r->Update();
      for (const Ref<ConfigurableJoint>& j : r->joints) {
        const Quaternion expected = ConfigurableJointExtensions::ComputeTargetRotation(
            j->axis(), j->secondaryAxis(), r->jointTargets.at(j.get())->localRotation(),
            r->initialRotations.at(j.get()), JointRotationSpace::Local);
        EXPECT_TRUE(sameBits(j->targetRotation, expected)) << j->gameObject()->name() << " at step " << i;
      }
      for (int b = 0; b < static_cast<int>(HumanBodyBones::LastBone); ++b) {
        const auto bone = static_cast<HumanBodyBones>(b);
        Transform* animated = r->HumanBoneTransformAnimated(bone);
        auto it = animated ? r->a2rTransforms.find(animated) : r->a2rTransforms.end();
        Transform* expected = it == r->a2rTransforms.end() ? nullptr : it->second.get();
        EXPECT_EQ(r->HumanBoneTransformRagdoll(bone), expected) << "bone " << b << " at step " << i;
      }
    }
    if (c.killAtEnd) {
      std::vector<Quaternion> held;
      for (const Ref<ConfigurableJoint>& j : r->joints) held.push_back(j->targetRotation);
      a->HandleKilled(Vector3(), nullptr, false);
      Step(30);
      // A dead body's drive holds the limp pose: the targets are no longer driven.
      for (size_t k = 0; k < r->joints.size(); ++k) EXPECT_TRUE(sameBits(r->joints[k]->targetRotation, held[k])) << k;
      EXPECT_EQ(r->HumanBoneTransformRagdoll(HumanBodyBones::Spine),
                r->a2rTransforms.at(r->HumanBoneTransformAnimated(HumanBodyBones::Spine)).get());
    }
    TearDown();
  }
}

}  // namespace
}  // namespace fp::test
