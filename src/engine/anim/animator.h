#pragma once
// The Animator: runs a controller's state machines on its object. Parameters by name or by
// StringToHash; layers blend by weight; events call the method registered under their name on
// the object's components; an IK pass runs after the pose; root motion is measured from the root
// curves and, with applyRootMotion, moves the object. It advances in its own Update (scaled or
// unscaled frame time per update mode), in FixedUpdate for AnimatePhysics, or by hand with Update(dt).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/human_body_bones.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Renderer;

namespace anim_detail {
class Pose;
}

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  int tagHash = 0;
  float normalizedTime = 0.0f;  // whole part counts completed loops
  float length = 0.0f;          // seconds of one loop at speed 1
  float speed = 1.0f;
  bool loop = false;
  bool IsName(std::string_view name) const {
    int h = StringToHash(name);
    return h == shortNameHash || h == fullPathHash;
  }
  bool IsTag(std::string_view tag) const { return StringToHash(tag) == tagHash; }
};

// Components on the animator's object that implement these get the IK pass and root motion.
class AnimatorIKReceiver {
 public:
  virtual ~AnimatorIKReceiver() = default;
  // Runs once per layer with ikPass after the pose is written; set IK goals here.
  virtual void OnAnimatorIK(int layerIndex) = 0;
};
class AnimatorMoveReceiver {
 public:
  virtual ~AnimatorMoveReceiver() = default;
  // Replaces applying root motion: read deltaPosition/velocity and move the object yourself.
  virtual void OnAnimatorMove() = 0;
};

// A parameter name resolved once: the animator records the parameter's slot in the handle and
// finds the name again only after its controller changed or it was rebound. Per-frame callers
// keep one handle per parameter (and per animator they drive) instead of passing the name.
class AnimatorParameter {
 public:
  explicit AnimatorParameter(std::string_view name) : hash_(StringToHash(name)) {}
  int hash() const { return hash_; }

 private:
  friend class Animator;
  int hash_;
  uint64_t binding_ = 0;  // the animator binding the slot belongs to (0: none yet)
  int slot_ = -1;
};

class Animator : public Behaviour {
 public:
  // The controller is an asset that code hands over.
  template <class V>
  void Reflect(V& v) {
    v("speed", speed);
    v("updateMode", updateMode);
    v("cullingMode", cullingMode);
    v("applyRootMotion", applyRootMotion);
    v("fireEvents", fireEvents);
    v("logWarnings", logWarnings);
  }

  // Runs after the game's own Update callbacks, so parameters set this frame take effect.
  int ExecutionOrder() const override { return 10000; }
  void Update() override;
  void FixedUpdate() override;
  // A copied animator drives the copied bones, not the original's.
  void RemapReferences(const ObjectRemap& remap) override;

  // Controller. Setting one binds the humanoid bones and starts every layer in its default state.
  const std::shared_ptr<const RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> controller);
  bool hasController() const { return controller_ != nullptr; }
  bool isInitialized() const { return controller_ != nullptr; }
  // Back to the default states and parameter values.
  void Rebind();

  // Parameters. An undeclared name or a kind mismatch logs a warning once and changes nothing.
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int hash, float value);
  // Moves towards value with a critically damped spring of dampTime seconds.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    SetFloat(StringToHash(name), value, dampTime, deltaTime);
  }
  void SetFloat(int hash, float value, float dampTime, float deltaTime);
  // Asks the memory for the parameter values, for a caller that sets several of them a little
  // later (an actor's frame sets a dozen, after work of its own that hides the misses).
  void PrefetchParameters() const { detail::PrefetchRange(params_.data(), params_.data() + params_.size()); }
  // Asks the memory for the mark lines of the transforms the last update posed, for a caller about
  // to move the animated object: the move marks every bone read since the last move, one after
  // another down the hierarchy, and each would otherwise wait for its line in turn.
  void PrefetchPosedBones() const {
    for (const void* line : posedLines_) detail::PrefetchLine(line);
  }
  // Through a resolved handle: the same effect and warnings as by name.
  void SetFloat(AnimatorParameter& p, float value);
  void SetInteger(AnimatorParameter& p, int value);
  void SetBool(AnimatorParameter& p, bool value);
  float GetFloat(AnimatorParameter& p);
  bool GetBool(AnimatorParameter& p);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int hash) const;
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  bool IsParameterControlledByCurve(int) const { return false; }
  const std::vector<AnimatorControllerParameter>& parameters() const;
  int parameterCount() const { return static_cast<int>(parameters().size()); }
  bool HasParameter(int hash) const;

  // Layers.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  // The base layer (0) always weighs 1.
  void SetLayerWeight(int layer, float weight);

  // States.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // Jumps to a state (layer -1: the first layer that has it); normalizedTime < 0 keeps the time
  // when the state is already current, else starts at 0.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = -1.0f) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  void Play(int stateHash, int layer = -1, float normalizedTime = -1.0f);
  void PlayInFixedTime(std::string_view stateName, int layer = -1, float fixedTime = 0.0f);
  // Cross-fades over a fraction of the current state's length, or over seconds (InFixedTime).
  void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1, float normalizedOffset = 0.0f) {
    CrossFade(StringToHash(stateName), normalizedDuration, layer, normalizedOffset);
  }
  void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedOffset = 0.0f);
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float normalizedOffset = 0.0f);
  void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1, float normalizedOffset = 0.0f);
  bool HasState(int layer, int stateHash) const;

  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
  // Whether a camera saw any renderer of the object or below it (Renderer::isVisible) as of the
  // last update, which asks whenever the culling mode culls: CullUpdateTransforms then advances
  // the states without posing the bones, CullCompletely skips the update. When no camera rendered
  // in the last render step (a scene nobody watches) it holds: such a scene animates in full.
  bool visibleForCulling() const { return visibleForCulling_; }
  bool applyRootMotion = false;
  bool fireEvents = true;
  bool logWarnings = true;

  // Advances the state machines, writes the pose, fires events, runs the IK pass and root motion.
  void Update(float deltaTime);

  // Root motion of the last update (world space).
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return deltaRotation_; }
  Vector3 velocity() const { return velocity_; }
  // Radians per second.
  Vector3 angularVelocity() const { return angularVelocity_; }

  // Humanoid bone map.
  bool isHuman() const { return GetBoneTransform(HumanBodyBones::Hips) != nullptr; }
  Transform* GetBoneTransform(HumanBodyBones bone) const;
  void SetBoneTransform(HumanBodyBones bone, Transform* t);
  // Local rotation of a bone, applied after the pose and before IK (for procedural aim).
  void SetBoneLocalRotation(HumanBodyBones bone, const Quaternion& rotation);

  // IK goals (world space), read and solved after OnAnimatorIK.
  void SetIKPosition(AvatarIKGoal goal, const Vector3& p) { Goal(goal).position = p; }
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& q) { Goal(goal).rotation = q; }
  void SetIKPositionWeight(AvatarIKGoal goal, float w) { Goal(goal).positionWeight = Mathf::Clamp01(w); }
  void SetIKRotationWeight(AvatarIKGoal goal, float w) { Goal(goal).rotationWeight = Mathf::Clamp01(w); }
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return goals_[Index(goal)].position; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return goals_[Index(goal)].rotation; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return goals_[Index(goal)].rotationWeight; }
  void SetIKHintPosition(AvatarIKHint hint, const Vector3& p) { hints_[static_cast<int>(hint)].position = p; }
  void SetIKHintPositionWeight(AvatarIKHint hint, float w) { hints_[static_cast<int>(hint)].weight = Mathf::Clamp01(w); }
  Vector3 GetIKHintPosition(AvatarIKHint hint) const { return hints_[static_cast<int>(hint)].position; }
  float GetIKHintPositionWeight(AvatarIKHint hint) const { return hints_[static_cast<int>(hint)].weight; }
  void SetLookAtPosition(const Vector3& p) { lookAt_.position = p; }
  void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                       float clampWeight = 0.5f);
  Vector3 lookAtPosition() const { return lookAt_.position; }
  float lookAtWeight() const { return lookAt_.weight; }

  // Float curves (renderer and material properties) of the last update, by "path\nproperty".
  float GetAnimatedFloat(std::string_view path, std::string_view property, float fallback = 0.0f) const;
  AnimationFloatSink floatSink;

 private:
  struct ParamValue {
    AnimatorControllerParameterType type;
    float f = 0.0f;
    int i = 0;
    bool b = false;
    float dampVelocity = 0.0f;
  };
  // Parameter values sit by slot; the hash of each slot's name sits in an open-addressed table
  // of these (a power of two at least twice the parameter count; slot -1 is an empty entry), so
  // the per-frame parameter writes and transition conditions cost one probe or two.
  struct ParamEntry {
    int hash = 0;
    int slot = -1;
    bool operator==(const ParamEntry&) const = default;
  };
  struct LayerRun {
    float weight = 0.0f;
    int state = -1;
    double time = 0.0;  // seconds in the current state, before its speed
    int next = -1;
    double nextTime = 0.0;
    float fadeDuration = 0.0f;
    float fadeElapsed = 0.0f;
    // A state just entered also fires the events at its start time.
    bool fresh = true;
    bool nextFresh = true;
  };
  struct IKGoal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0.0f, rotationWeight = 0.0f;
  };
  struct IKHint {
    Vector3 position;
    float weight = 0.0f;
  };
  struct LookAt {
    Vector3 position;
    float weight = 0.0f, body = 0.0f, head = 1.0f, eyes = 0.0f, clamp = 0.5f;
  };

  static int Index(AvatarIKGoal g) { return static_cast<int>(g); }
  IKGoal& Goal(AvatarIKGoal g) { return goals_[Index(g)]; }
  ParamValue* Param(int hash, AnimatorControllerParameterType type, bool forWrite) const;
  // Param for a slot found beforehand (-1: undeclared).
  ParamValue* ParamAt(int slot, int hash, AnimatorControllerParameterType type) const;
  // The handle's slot, found again when the handle was resolved for another binding.
  int Resolve(AnimatorParameter& p) const;
  // The parameter slot of a name hash, or -1 when the controller declares no such parameter.
  int ParamSlot(int hash) const;
  void AddParam(std::vector<ParamEntry>& table, int hash, const ParamValue& value);
  // The receivers among the object's components, found again only when its component list changed.
  struct Receivers {
    uint64_t componentsVersion = 0;  // of the object's component list they were found in (0: none)
    std::vector<AnimatorIKReceiver*> ik;
    std::vector<AnimatorMoveReceiver*> movers;
  };
  const Receivers& CurrentReceivers();
  void Warn(int hash, std::string_view what) const;
  // slots: the parameter slot of each of t's conditions (-1: undeclared), from the binding tables.
  bool ConditionsHold(const AnimatorTransition& t, const int* slots) const;
  void ConsumeTriggers(const AnimatorTransition& t, const int* slots);
  void StartTransition(int layer, int destination, float seconds, float normalizedOffset);
  void StepLayer(int layerIndex, float dt);
  void CollectEvents(const AnimatorState& s, double fromNormalized, double toNormalized, bool inclusive,
                     std::vector<const AnimatorStateEvent*>& out) const;
  void Dispatch(const AnimatorStateEvent& e);
  double Normalized(const AnimatorState& s, double time) const;
  void BuildPose(int layerIndex, anim_detail::Pose& pose) const;
  Vector3 RootSample(const AnimatorState& s, double time, float& yaw) const;
  void ApplyIK();
  void SolveLimb(HumanBodyBones upper, HumanBodyBones lower, HumanBodyBones end, const IKGoal& goal, const IKHint& hint);
  const AnimatorState* StateAt(int layer, int index) const;
  // Whether a camera of the last render step saw a renderer of the hierarchy; the renderers are
  // looked for again only when the hierarchy changed (Transform::subtreeVersion). A sphere about
  // the object that holds all their bounds answers first: wholly outside every view, none is
  // seen; wholly inside a view that shows one of their layers, one is. Only a sphere across a
  // view's edge asks the renderers themselves.
  bool SeenByCamera();

  std::shared_ptr<const RuntimeAnimatorController> controller_;
  // What follows from the controller alone: the parameter table and the parameter slots of the
  // transition conditions (per layer the any-state transitions' conditions, then each state's
  // transitions' conditions, in order; anyConditions[layer] and stateConditions[stateBase[layer] +
  // state] index where each run starts). Animators bound to equal controllers share one copy, so a
  // crowd of them reads the same few cache lines every frame.
  struct BindingTables {
    std::vector<ParamEntry> paramTable;
    std::vector<int> conditionSlots;
    std::vector<int> anyConditions;
    std::vector<int> stateBase;
    std::vector<int> stateConditions;
    bool operator==(const BindingTables&) const = default;
  };
  // The parameter slot of a name hash in a table, or -1 when it has no such parameter.
  static int SlotIn(const std::vector<ParamEntry>& table, int hash);
  mutable std::vector<ParamValue> params_;
  // Changes with every Rebind (unique among all animators), so handles resolved before go stale.
  uint64_t binding_ = 0;
  std::shared_ptr<const BindingTables> tables_;
  std::vector<LayerRun> layers_;
  std::array<Ref<Transform>, static_cast<size_t>(HumanBodyBones::LastBone)> bones_;
  Receivers receivers_;
  std::unordered_map<int, Quaternion> boneLocalRotations_;
  IKGoal goals_[4];
  IKHint hints_[4];
  LookAt lookAt_;
  Vector3 deltaPosition_, velocity_, angularVelocity_;
  Quaternion deltaRotation_;
  std::unordered_map<std::string, float> animatedFloats_;
  mutable std::unordered_set<int> warned_;
  std::vector<std::pair<int, const AnimatorStateEvent*>> pendingEvents_;
  // Transform::markLine of the object and of each transform the last update posed: addresses
  // only, never read through, so a bone destroyed since costs nothing but a wasted request.
  std::vector<const void*> posedLines_;
  bool visibleForCulling_ = true;
  // Kept from one update to the next while they are every frame or two apart: the version
  // wraps, so after a longer gap (an animator disabled, or not culling meanwhile) they are found
  // again.
  struct HierarchyRenderers {
    bool found = false;
    uint16_t subtreeVersion = 0;  // of the object's transform when they were last checked
    int frame = 0;                // Time::frameCount of that check
    std::vector<Ref<Renderer>> renderers;
    // When last measured (-1: not since they were found): how far from the object's position
    // their bounds can reach however the parts between are turned; whether any is active, any
    // of those casts shadows, and the layers of the others; the frame of that, and of the next.
    float reach = -1.0f;
    bool any = false;
    bool casters = false;
    int layers = 0;
    int measuredFrame = 0;
    int nextMeasureFrame = 0;
  };
  HierarchyRenderers renderers_;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(AnimatorUpdateMode, Normal, AnimatePhysics, UnscaledTime)
FP_REFLECT_ENUM(AnimatorCullingMode, AlwaysAnimate, CullUpdateTransforms, CullCompletely)

}  // namespace fp
