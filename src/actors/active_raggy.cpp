/*
 * Pairs the transforms of an animated skeleton with those of a physics ragdoll and moves the model
 * between the two through a small state machine. Awake gathers both hierarchies into lists and
 * builds the maps that every later step relies on. Ragdoll copies the animated pose onto the
 * ragdoll, after which Update feeds the animation's rotations to the joints as targets. Animate
 * records the fallen pose and starts a routine that moves this object to the ground under the
 * hips, then LateUpdate blends the bones until SwitchToAnimated ends the cycle. The per-frame
 * lists are caches of the maps, so code that changes a map must also mark its list stale.
 */
#include "actors/active_raggy.h"

#include <stdexcept>

#include "core/configurable_joint_extensions.h"
#include "engine/anim/animator.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {
namespace {

// A ragdoll bone asked about whose animated twin is missing (never paired, or destroyed since).
constexpr const char* NO_TWIN = "the ragdoll transform has no animated twin";

// Every active transform below `root`, depth first, the root itself left out.
void CollectActiveTransforms(Transform* t, std::vector<Ref<Transform>>& out) {
  for (Transform* child : t->children()) {
    // An inactive child is skipped with its whole subtree. Pairing goes by position in the list,
    // so switching a bone on or off in just one skeleton shifts every pair after it.
    if (!child->gameObject()->activeSelf()) continue;
    out.emplace_back(child);
    CollectActiveTransforms(child, out);
  }
}

template <class T>
std::vector<Ref<T>> ActiveComponentsUnder(GameObject* root) {
  std::vector<Ref<T>> out;
  if (!root) return out;
  for (T* c : root->GetComponentsInChildren<T>(false)) out.emplace_back(c);
  return out;
}

}  // namespace

void ActiveRaggy::Awake() {
  if (created_) return;
  created_ = true;
  Init();
  InitializeDictionaries();
  // SetDrive overwrites only the spring and the damper, so the force limit set here survives later
  // calls. It has to be in place before SetDriveDefault copies the drive to the joints.
  jointDrive = JointDrive{0.0f, 0.0f, 0.0f};
  jointDrive.maximumForce = MAXIMUM_DRIVE_FORCE;
  for (const Ref<Rigidbody>& rb : rigidbodies) {
    if (!rb) continue;
    rb->SetMaxAngularVelocity(MAX_ANGULAR_VELOCITY);
    rb->SetSleepThreshold(SLEEP_THRESHOLD);
    rb->SetMaxDepenetrationVelocity(MAX_DEPENETRATION_VELOCITY);
  }
  SetDriveDefault();
  // The ragdoll is switched off last, after its lists have been gathered and its bodies
  // configured.
  if (GameObject* r = ragdollObject.get()) r->SetActive(false);
}

void ActiveRaggy::Init() {
  SetupSerializedTransformLists();
  SetupSerializedRagdollLists();
  SetupSerializedColliderLists();
}

void ActiveRaggy::SetupSerializedTransformLists() {
  GameObject* animated = animatedObject.get();
  if (!animated) throw std::runtime_error("ActiveRaggy: no animated object is set");
  animatedRenderers = ActiveComponentsUnder<Renderer>(animated);
  // The animator must sit on the animated object itself; one on a child is not looked for here.
  Animator* a = animated->GetComponent<Animator>();
  if (!a) throw std::runtime_error("ActiveRaggy: no Animator component found on the animated object " + animated->name());
  animator = a;
  animatedTransforms.clear();
  CollectActiveTransforms(animated->transform(), animatedTransforms);
  // Removing index 14 moves the later entries down by one, so the animated transform found at 15
  // pairs with ragdoll transform 14. Without this every pair from there on would be off by one.
  if (!isZombie && animatedTransforms.size() > static_cast<size_t>(UNPAIRED_ANIMATED_INDEX))
    animatedTransforms.erase(animatedTransforms.begin() + UNPAIRED_ANIMATED_INDEX);
  ragdollTransforms.clear();
  // Without a ragdoll object the list stays empty, and InitializeDictionaries then pairs nothing.
  if (GameObject* r = ragdollObject.get()) CollectActiveTransforms(r->transform(), ragdollTransforms);
  blendBonesStale_ = true;
}

void ActiveRaggy::SetupSerializedRagdollLists() {
  drivenJointsStale_ = true;
  rigidbodies = ActiveComponentsUnder<Rigidbody>(ragdollObject.get());
  joints = ActiveComponentsUnder<ConfigurableJoint>(ragdollObject.get());
}

void ActiveRaggy::SetupSerializedColliderLists() { animatedColliders = ActiveComponentsUnder<Collider>(animatedObject.get()); }

void ActiveRaggy::ClearSerializedLists() {
  ragdollTransforms.clear();
  animator.reset();
  animatedRenderers.clear();
  joints.clear();
  rigidbodies.clear();
  jointTargets.clear();
  r2aTransforms.clear();
  a2rTransforms.clear();
  // The driven joints, the blend bones and the humanoid bone cache are all derived from the lists
  // and maps cleared above, so they must not outlive them.
  drivenJointsStale_ = true;
  blendBonesStale_ = true;
  ForgetRagdollBones();
}

void ActiveRaggy::InitializeDictionaries() {
  r2aTransforms.clear();
  a2rTransforms.clear();
  jointTargets.clear();
  drivenJointsStale_ = true;
  blendBonesStale_ = true;
  ForgetRagdollBones();
  // With lists of unequal length, the surplus at the end of the longer one stays unpaired: 20
  // ragdoll and 18 animated transforms give 18 pairs.
  const size_t n = std::min(ragdollTransforms.size(), animatedTransforms.size());
  for (size_t i = 0; i < n; ++i) {
    r2aTransforms[ragdollTransforms[i].get()] = animatedTransforms[i];
    a2rTransforms[animatedTransforms[i].get()] = ragdollTransforms[i];
  }
  // A joint's target is the animated twin of the transform it sits on. A joint on an unpaired
  // transform gets no entry and is later left out of the driven list.
  for (const Ref<ConfigurableJoint>& j : joints) {
    if (!j) continue;
    auto it = r2aTransforms.find(j->transform());
    if (it != r2aTransforms.end()) jointTargets[j.get()] = it->second;
  }
}

// Keeps the values in jointDrive and writes them to the joints currently listed. Joints gathered
// afterwards do not have the drive until this is called again.
void ActiveRaggy::SetDrive(float spring, float damper) {
  jointDrive.positionSpring = spring;
  jointDrive.positionDamper = damper;
  for (const Ref<ConfigurableJoint>& j : joints) {
    if (!j) continue;
    j->rotationDriveMode = RotationDriveMode::Slerp;
    j->slerpDrive = jointDrive;
  }
}

// Dropping control also stops Update from setting new joint targets and makes Animate return at
// once, so a body without control cannot start getting up by that route.
void ActiveRaggy::SetControl(bool control) {
  hasControl = control;
  SyncDriveMode();
}

void ActiveRaggy::SyncDriveMode() {
  for (const Ref<ConfigurableJoint>& j : joints)
    if (j) j->driveInSolver = !hasControl;
}

void ActiveRaggy::ShowAnimatedBody(bool on) {
  if (autoDisableColliders)
    for (const Ref<Collider>& c : animatedColliders)
      if (c) c->SetEnabled(on);
  if (controlRenderers)
    for (const Ref<Renderer>& r : animatedRenderers)
      if (r) r->SetEnabled(on);
}

void ActiveRaggy::Ragdoll(const Vector3& velocity) {
  // A body that is already limp keeps its own motion, and the new velocity is ignored. A get-up in
  // progress does not return here: it is broken off and the body falls again from the animated
  // pose.
  if (state == State::Ragdoll) return;
  // The animated renderers are about to be hidden, and culling by visibility would stop the
  // animation that supplies the joint targets.
  if (Animator* a = animator.get()) a->cullingMode = AnimatorCullingMode::AlwaysAnimate;
  // The callback runs before anything is switched, so it still sees the previous state and the
  // animated body.
  if (OnStartRagdoll) OnStartRagdoll();
  ShowAnimatedBody(false);
  GameObject* ragdollRoot = ragdollObject.get();
  if (ragdollRoot) ragdollRoot->SetActive(true);
  // Read before the animated pose is copied in below, so these are the local rotations the ragdoll
  // bones had on activation. DriveJoints measures its targets from them.
  initialRotations.clear();
  for (const Ref<ConfigurableJoint>& j : joints)
    if (j) initialRotations[j.get()] = j->transform()->localRotation();
  drivenJointsStale_ = true;
  // The root is turned before the bones get their world poses; turning it afterwards would swing
  // the bones out of place.
  if (ragdollRoot) ragdollRoot->transform()->SetRotation(Quaternion::identity());
  // The list runs depth first, so a parent is placed before its children. Each child then gets its
  // own world pose, which undoes the shift caused by moving the parent.
  for (const Ref<Transform>& t : ragdollTransforms) {
    if (!t) continue;
    auto it = r2aTransforms.find(t.get());
    if (it == r2aTransforms.end() || !it->second) continue;
    Transform* source = it->second.get();
    t->SetPositionAndRotation(source->position(), source->rotation());
    t->SetLocalScale(source->localScale());
  }
  // All bodies start with the same velocity, so the ragdoll first moves as a whole.
  for (const Ref<Rigidbody>& rb : rigidbodies)
    if (rb) rb->SetVelocity(velocity);
  // The drive only acts on a ragdoll: joints gathered since the last SetControl take its mode here.
  SyncDriveMode();
  state = State::Ragdoll;
}

void ActiveRaggy::Animate() {
  if (state != State::Ragdoll || !hasControl) return;
  // Leaving the Ragdoll state stops Update from driving the joints while the get-up waits for its
  // physics step.
  state = State::PreInterpolate;
  interpolateSourcePosition.clear();
  interpolateSourceRotation.clear();
  // The poses are stored in world space, so moving this object in GetUpRoutine does not change
  // where the blend starts.
  for (const Ref<Transform>& t : ragdollTransforms) {
    if (!t) continue;
    interpolateSourcePosition[t.get()] = t->position();
    interpolateSourceRotation[t.get()] = t->rotation();
  }
  blendBonesStale_ = true;
  StartRoutine(GetUpRoutine());
}

Routine ActiveRaggy::GetUpRoutine() {
  co_await Wait::FixedUpdate();
  // Ragdolled again before the get-up began (knocked over in that very step): it stays a ragdoll.
  if (state != State::PreInterpolate) co_return;
  Vector3 ground;
  // The hips position recorded by Animate is preferred; the live hips, then this object's own
  // position, stand in when there is no record.
  Transform* hips = HumanBoneTransformRagdoll(HumanBodyBones::Hips);
  auto recorded = hips ? interpolateSourcePosition.find(hips) : interpolateSourcePosition.end();
  ground = recorded != interpolateSourcePosition.end() ? recorded->second : (hips ? hips->position() : transform()->position());
  RaycastHit hit;
  // The ray reaches 2 units down. If it hits nothing, the object is placed at the height of the
  // hips.
  if (Physics::Raycast(ground, Vector3::down(), hit, MAX_PROJECTION_DISTANCE)) ground = hit.point;
  Vector3 forward = PlanarForward();
  // A zero direction gives no heading to look along, so the present rotation is kept.
  if (forward.sqrMagnitude() > 0.0f) transform()->SetRotation(Quaternion::LookRotation(forward, Vector3::up()));
  transform()->SetPosition(ground);
  // The clock starts after the wait, so the time spent waiting for the physics step does not
  // shorten the blend.
  interpolateStartTime = Time::time();
  state = State::Interpolate;
}

void ActiveRaggy::Update() {
  if (state == State::Ragdoll && hasControl) DriveJoints();
}

void ActiveRaggy::RebuildDrivenJoints() {
  drivenJoints_.clear();
  for (const Ref<ConfigurableJoint>& j : joints) {
    // A joint or target destroyed since stays null, so leaving it out now changes nothing.
    ConfigurableJoint* joint = j.get();
    if (!joint) continue;
    auto target = jointTargets.find(joint);
    auto start = initialRotations.find(joint);
    // A joint needs both a live target and a recorded start rotation. This is why Ragdoll marks
    // the list stale after refilling initialRotations.
    if (target == jointTargets.end() || !target->second || start == initialRotations.end()) continue;
    DrivenJoint d{j, target->second, start->second, joint->axis(), joint->secondaryAxis(), {}, {}};
    d.frame = ConfigurableJointExtensions::JointFrame(d.axis, d.secondaryAxis);
    d.inverseFrame = Quaternion::Inverse(d.frame);
    drivenJoints_.push_back(std::move(d));
  }
  drivenJointsStale_ = false;
}

void ActiveRaggy::DriveJoints() {
  if (drivenJointsStale_) RebuildDrivenJoints();
  for (DrivenJoint& d : drivenJoints_) {
    ConfigurableJoint* joint = d.joint.get();
    Transform* target = joint ? d.target.get() : nullptr;
    if (!target) continue;
    const Vector3 axis = joint->axis(), secondaryAxis = joint->secondaryAxis();
    // The frame and its inverse depend only on the two axes, so they are reused until either axis
    // differs from the stored copy.
    if (!(axis == d.axis && secondaryAxis == d.secondaryAxis)) {
      d.axis = axis;
      d.secondaryAxis = secondaryAxis;
      d.frame = ConfigurableJointExtensions::JointFrame(axis, secondaryAxis);
      d.inverseFrame = Quaternion::Inverse(d.frame);
    }
    // The target is the animated twin's current local rotation, expressed in the joint's frame
    // relative to its start rotation.
    joint->targetRotation = ConfigurableJointExtensions::ComputeTargetRotation(
        d.frame, d.inverseFrame, target->localRotation(), d.start, JointRotationSpace::Local);
  }
}

void ActiveRaggy::LateUpdate() {
  if (state == State::Interpolate) Blend();
}

// Bones without a twin or a recorded pose stay in the list, marked as such, so that Blend can
// report them instead of silently passing over them.
void ActiveRaggy::RebuildBlendBones() {
  blendBones_.clear();
  blendBones_.reserve(ragdollTransforms.size());
  for (const Ref<Transform>& rt : ragdollTransforms) {
    BlendBone b;
    b.bone = rt;
    if (const Transform* t = rt.get()) {
      if (auto twin = r2aTransforms.find(t); twin != r2aTransforms.end()) b.twin = twin->second;
      auto p = interpolateSourcePosition.find(t);
      auto r = interpolateSourceRotation.find(t);
      b.hasPose = p != interpolateSourcePosition.end() && r != interpolateSourceRotation.end();
      if (b.hasPose) {
        b.position = p->second;
        b.rotation = r->second;
      }
    }
    blendBones_.push_back(std::move(b));
  }
  blendBonesStale_ = false;
}

void ActiveRaggy::Blend() {
  const float duration = interpolateDuration > 0.0f ? interpolateDuration : 0.0f;
  // With a duration of 0.5, a frame 0.25 seconds after the start gives t = 0.5. A zero or negative
  // duration gives 1 at once, so the get-up finishes on its first blend frame.
  const float t = duration > 0.0f ? Mathf::Clamp((Time::time() - interpolateStartTime) / duration, 0.0f, 1.0f) : 1.0f;
  if (blendBonesStale_) RebuildBlendBones();
  // The first bone without a twin or pose ends the loop for this frame, leaving the bones after it
  // unblended. Catching the exception here lets the check below still run, so the get-up ends on
  // time.
  try {
    for (const BlendBone& b : blendBones_) {
      Transform* rt = b.bone.get();
      if (!rt) continue;
      // A twin destroyed since the list was taken is as missing as one never paired.
      Transform* target = b.twin.get();
      if (!target) throw std::out_of_range(NO_TWIN);
      if (!b.hasPose) throw std::out_of_range("no recorded pose for the ragdoll bone " + rt->gameObject()->name());
      rt->SetPositionAndRotation(Vector3::Lerp(b.position, target->position(), t),
                                 Quaternion::Slerp(b.rotation, target->rotation(), t));
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Caught exception: ") + e.what());
  }
  // The clamp returns exactly 1 once the duration has passed, which makes the equality test
  // reliable.
  if (t == 1.0f) SwitchToAnimated();
}

// Does not check the state, so InstantAnimate can call it at any time. A get-up routine still
// waiting for its physics step then finds the state changed and stops.
void ActiveRaggy::SwitchToAnimated() {
  // The callback runs while the ragdoll object has not yet been switched off and the state has not
  // yet become Animate.
  if (OnEndRagdoll) OnEndRagdoll();
  ShowAnimatedBody(true);
  if (GameObject* r = ragdollObject.get()) r->SetActive(false);
  if (Animator* a = animator.get()) a->cullingMode = AnimatorCullingMode::CullCompletely;
  state = State::Animate;
}

void ActiveRaggy::DisableAnimatedAndRagdollObjects() {
  ShowAnimatedBody(false);
  if (GameObject* r = ragdollObject.get()) r->SetActive(false);
}

Rigidbody* ActiveRaggy::MainRigidbody() const { return rigidbodies.empty() ? nullptr : rigidbodies[0].get(); }

Vector3 ActiveRaggy::Velocity() const {
  Rigidbody* rb = MainRigidbody();
  return rb ? rb->velocity() : Vector3();
}

Vector3 ActiveRaggy::Position() const {
  // PreInterpolate still counts as the fallen pose because this object has not been moved to the
  // body yet. From Interpolate on, the animated hips are used.
  const bool ragdollPose = state == State::Ragdoll || state == State::PreInterpolate;
  Transform* hips = ragdollPose ? HumanBoneTransformRagdoll(HumanBodyBones::Hips) : HumanBoneTransformAnimated(HumanBodyBones::Hips);
  return hips ? hips->position() : transform()->position();
}

Transform* ActiveRaggy::HumanBoneTransformAnimated(HumanBodyBones bone) const {
  Animator* a = animator.get();
  return a ? a->GetBoneTransform(bone) : nullptr;
}

Transform* ActiveRaggy::HumanBoneTransformRagdoll(HumanBodyBones bone) const {
  Transform* a = HumanBoneTransformAnimated(bone);
  if (!a) return nullptr;
  // The animator only hands out bones below LastBone; the pairing is looked up once per bone.
  RagdollBone& cached = ragdollBones_[static_cast<size_t>(bone)];
  // A bone found to have no twin is remembered too, so the map is not searched again for it. A
  // different animated transform for the same bone forces a new lookup.
  if (!cached.known || cached.animated != a) {
    auto it = a2rTransforms.find(a);
    cached.animated = a;
    cached.ragdoll = it == a2rTransforms.end() ? Ref<Transform>() : it->second;
    cached.known = true;
  }
  return cached.ragdoll.get();
}

void ActiveRaggy::ForgetRagdollBones() {
  for (RagdollBone& b : ragdollBones_) b = RagdollBone{};
}

Transform* ActiveRaggy::HumanBoneTransformActive(HumanBodyBones bone) const {
  // Only the Ragdoll state selects the ragdoll bone; unlike Position, PreInterpolate already
  // yields the animated one.
  return state == State::Ragdoll ? HumanBoneTransformRagdoll(bone) : HumanBoneTransformAnimated(bone);
}

Transform* ActiveRaggy::AnimatedToRagdoll(const Transform* t) const {
  auto it = a2rTransforms.find(t);
  if (it == a2rTransforms.end() || !it->second) throw std::out_of_range("the animated transform has no ragdoll twin");
  return it->second.get();
}

Transform* ActiveRaggy::RagdollToAnimated(const Transform* t) const {
  auto it = r2aTransforms.find(t);
  if (it == r2aTransforms.end() || !it->second) throw std::out_of_range(NO_TWIN);
  return it->second.get();
}

Vector3 ActiveRaggy::WorldAxis(SignedAxis axis, const Transform* t) {
  // A missing bone gives a zero vector, so OnBack reports false when the spine is not found.
  if (!t) return Vector3();
  switch (axis) {
    case SignedAxis::X: return t->right();
    case SignedAxis::XNegative: return -t->right();
    case SignedAxis::Y: return t->up();
    case SignedAxis::YNegative: return -t->up();
    case SignedAxis::Z: return t->forward();
    case SignedAxis::ZNegative: return -t->forward();
  }
  return Vector3();
}

Vector3 ActiveRaggy::LocalAxis(SignedAxis axis) {
  switch (axis) {
    case SignedAxis::X: return Vector3(1, 0, 0);
    case SignedAxis::XNegative: return Vector3(-1, 0, 0);
    case SignedAxis::Y: return Vector3(0, 1, 0);
    case SignedAxis::YNegative: return Vector3(0, -1, 0);
    case SignedAxis::Z: return Vector3(0, 0, 1);
    case SignedAxis::ZNegative: return Vector3(0, 0, -1);
  }
  return Vector3();
}

// The sign is dropped: the default XNegative gives 0, just as X does.
int ActiveRaggy::AlongDirectionIndex() const {
  switch (configuration.alongAxis) {
    case SignedAxis::X:
    case SignedAxis::XNegative: return 0;
    case SignedAxis::Y:
    case SignedAxis::YNegative: return 1;
    default: return 2;
  }
}

bool ActiveRaggy::OnBack() const { return Forward(HumanBoneTransformRagdoll(HumanBodyBones::Spine)).y > 0.0f; }

bool ActiveRaggy::Upright() const {
  Transform* spine = HumanBoneTransformRagdoll(HumanBodyBones::Spine);
  Transform* head = HumanBoneTransformRagdoll(HumanBodyBones::Head);
  if (!spine || !head) return false;
  // The height of a unit vector is the cosine of its angle from vertical, so the body counts as
  // upright while the line from spine to head leans less than 45 degrees.
  return (head->position() - spine->position()).normalized().y > HALFPOINT;
}

Vector3 ActiveRaggy::PlanarForward() const {
  Transform* spine = HumanBoneTransformRagdoll(HumanBodyBones::Spine);
  Vector3 f = Forward(spine);
  Vector3 d = f;
  // On a lying body the chest points mostly up or down, so its flattened direction says little.
  // The spine's long axis is used instead, reversed when face up: with forward (0, 1, 0) and along
  // (1, 0, 0) the result is (-1, 0, 0).
  if (!Upright()) {
    d = Along(spine);
    if (f.y > 0.0f) d = -d;
  }
  return Vector3(d.x, 0.0f, d.z).normalized();
}

}  // namespace fp
