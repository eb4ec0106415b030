#pragma once
// A soldier model's two bodies and the switch between them: an animated skeleton shown while the
// soldier walks, and a physics ragdoll (rigid bodies joined by configurable joints) shown while it
// has fallen over or is dead. While ragdolled, the joints are driven towards the pose the still
// running animation produces; getting up blends the ragdoll bones back onto the animated skeleton
// over `interpolateDuration` before the animated body takes over again.
//
// Pairing: the active transforms under the two roots, depth first and without the roots, pair by
// position; the animated list drops its 15th entry (an extra transform of the soldier models)
// unless the model is a zombie model.
#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/anim/human_body_bones.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/physics/joints.h"

namespace fp {

class Animator;
class Collider;
class Renderer;
class Rigidbody;
class Transform;

class ActiveRaggy : public MonoBehaviour {
 public:
  enum class State { Animate = 0, Ragdoll = 1, PreInterpolate = 2, Interpolate = 3 };
  enum class SignedAxis { X = 0, XNegative = 1, Y = 2, YNegative = 3, Z = 4, ZNegative = 5 };

  struct Configuration {
    float limbScale = 1.0f;
    SignedAxis alongAxis = SignedAxis::XNegative;
    SignedAxis forwardAxis = SignedAxis::Z;
    SignedAxis rightAxis = SignedAxis::Y;
    template <class V>
    void Reflect(V& v) {
      v("limbScale", limbScale);
      v("alongAxis", alongAxis);
      v("forwardAxis", forwardAxis);
      v("rightAxis", rightAxis);
    }
  };

  static constexpr float DEFAULT_DRIVE_SPRING = 1000.0f;
  static constexpr float DEFAULT_DRIVE_DRAG = 3.0f;
  static constexpr float MAXIMUM_DRIVE_FORCE = 5000.0f;
  static constexpr float MAX_PROJECTION_DISTANCE = 2.0f;
  static constexpr float MAX_ANGULAR_VELOCITY = 200.0f;
  static constexpr float MAX_DEPENETRATION_VELOCITY = 10.0f;
  static constexpr float SLEEP_THRESHOLD = 0.005f;
  static constexpr float HALFPOINT = 0.70710677f;
  // The extra transform of the soldier models' animated skeleton that has no ragdoll twin.
  static constexpr int UNPAIRED_ANIMATED_INDEX = 14;

  template <class V>
  void Reflect(V& v) {
    v("isZombie", isZombie);
    v("animatedObject", animatedObject);
    v("ragdollObject", ragdollObject);
    v("interpolateDuration", interpolateDuration);
    v("autoDisableColliders", autoDisableColliders);
    v("controlRenderers", controlRenderers);
    v("configuration", configuration);
  }

  // Template fields.
  bool isZombie = false;
  Ref<GameObject> animatedObject;
  Ref<GameObject> ragdollObject;
  float interpolateDuration = 0.5f;
  bool autoDisableColliders = false;
  bool controlRenderers = true;
  Configuration configuration;

  // Built at run time.
  Ref<Animator> animator;
  std::vector<Ref<Renderer>> animatedRenderers;
  std::vector<Ref<ConfigurableJoint>> joints;
  std::vector<Ref<Rigidbody>> rigidbodies;
  std::vector<Ref<Transform>> ragdollTransforms;
  std::vector<Ref<Transform>> animatedTransforms;
  std::vector<Ref<Collider>> animatedColliders;
  std::function<void()> OnStartRagdoll;
  std::function<void()> OnEndRagdoll;
  std::unordered_map<const ConfigurableJoint*, Ref<Transform>> jointTargets;
  std::unordered_map<const Transform*, Ref<Transform>> r2aTransforms;
  std::unordered_map<const Transform*, Ref<Transform>> a2rTransforms;
  std::unordered_map<const ConfigurableJoint*, Quaternion> initialRotations;
  std::unordered_map<const Transform*, Vector3> interpolateSourcePosition;
  std::unordered_map<const Transform*, Quaternion> interpolateSourceRotation;
  State state = State::Animate;
  JointDrive jointDrive;
  float interpolateStartTime = 0.0f;
  bool hasControl = true;

  // The creation hook; safe to call more than once (the actor calls it from its own creation
  // so the lists exist before it reads them, whichever component wakes first).
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  bool created() const { return created_; }

  // Raises when the animated object has no animator: the soldier template is broken.
  void Init();
  void SetupSerializedTransformLists();
  void SetupSerializedRagdollLists();
  void SetupSerializedColliderLists();
  void ClearSerializedLists();
  void InitializeDictionaries();

  void SetDrive(float spring, float damper);
  void SetDriveDefault() { SetDrive(DEFAULT_DRIVE_SPRING, DEFAULT_DRIVE_DRAG); }
  void Ragdoll(const Vector3& velocity);
  // Starts getting up (only from Ragdoll with control).
  void Animate();
  void InstantAnimate() { SwitchToAnimated(); }
  void SwitchToAnimated();
  void DisableAnimatedAndRagdollObjects();
  bool IsRagdoll() const { return state == State::Ragdoll; }
  // Without control the joints' drive only holds the limp body's pose and is solved with the
  // contacts, so a body lying on the ground comes to rest; with control it follows the animation.
  void SetControl(bool control);

  Rigidbody* MainRigidbody() const;
  Vector3 Velocity() const;
  Vector3 Position() const;
  Transform* HumanBoneTransformAnimated(HumanBodyBones bone) const;
  Transform* HumanBoneTransformRagdoll(HumanBodyBones bone) const;
  Transform* HumanBoneTransformActive(HumanBodyBones bone) const;
  // Throws std::out_of_range for a transform that is not paired.
  Transform* AnimatedToRagdoll(const Transform* t) const;
  Transform* RagdollToAnimated(const Transform* t) const;
  const std::vector<Ref<Renderer>>& AnimatedRenderers() const { return animatedRenderers; }

  Vector3 Forward(const Transform* t) const { return WorldAxis(configuration.forwardAxis, t); }
  Vector3 Along(const Transform* t) const { return WorldAxis(configuration.alongAxis, t); }
  Vector3 Right(const Transform* t) const { return WorldAxis(configuration.rightAxis, t); }
  Vector3 LocalForward() const { return LocalAxis(configuration.forwardAxis); }
  Vector3 LocalAlong() const { return LocalAxis(configuration.alongAxis); }
  Vector3 LocalRight() const { return LocalAxis(configuration.rightAxis); }
  static Vector3 WorldAxis(SignedAxis axis, const Transform* t);
  static Vector3 LocalAxis(SignedAxis axis);
  int AlongDirectionIndex() const;
  bool OnBack() const;
  bool Upright() const;
  Vector3 PlanarForward() const;

 private:
  Routine GetUpRoutine();
  // The animated body's colliders (with autoDisableColliders) and renderers (with
  // controlRenderers) on or off.
  void ShowAnimatedBody(bool on);
  void DriveJoints();
  // Gives the joints' drive to the solver while the body has no control (see SetControl).
  void SyncDriveMode();
  void Blend();
  // The joints the drive steers, each with its animated target, its rotation when the body went
  // limp and its frame, taken from `joints`, `jointTargets` and `initialRotations` when one of
  // them was last rebuilt, so a step walks a list instead of looking each joint up.
  struct DrivenJoint {
    Ref<ConfigurableJoint> joint;
    Ref<Transform> target;
    Quaternion start;
    // The axes the frame was worked out for; the frame is worked out again when they change.
    Vector3 axis, secondaryAxis;
    Quaternion frame, inverseFrame;
  };
  void RebuildDrivenJoints();
  std::vector<DrivenJoint> drivenJoints_;
  bool drivenJointsStale_ = true;
  // Each ragdoll bone in `ragdollTransforms` order with its animated twin and the pose recorded
  // when the get-up began, taken from the maps when one of them was last changed, so a blend
  // frame walks a list instead of making three lookups per bone.
  struct BlendBone {
    Ref<Transform> bone;
    Ref<Transform> twin;  // empty when the bone has none
    bool hasPose = false;
    Vector3 position;
    Quaternion rotation;
  };
  void RebuildBlendBones();
  std::vector<BlendBone> blendBones_;
  bool blendBonesStale_ = true;
  // The ragdoll twin of each humanoid bone, for the animated bone it was looked up for; filled as
  // bones are asked for and emptied when the pairing is rebuilt.
  struct RagdollBone {
    const Transform* animated = nullptr;
    Ref<Transform> ragdoll;
    bool known = false;
  };
  mutable std::array<RagdollBone, static_cast<size_t>(HumanBodyBones::LastBone)> ragdollBones_;
  void ForgetRagdollBones();
  bool created_ = false;
};

FP_REFLECT_ENUM(ActiveRaggy::SignedAxis, X, XNegative, Y, YNegative, Z, ZNegative)
FP_REFLECT_ENUM(ActiveRaggy::State, Animate, Ragdoll, PreInterpolate, Interpolate)

}  // namespace fp
