#pragma once
// Small components that turn, scale, re-parent or remove their own object: placed on object
// templates and scene objects (vehicles, props, effects).
#include <utility>
#include <vector>

#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "vehicles/seat.h"

namespace fp {

// Keeps a world heading while its parent turns: it holds its flattened forward direction and
// looks along it about the parent's up direction. Bound to a seat it holds only while the seat
// is taken (from the moment it is taken); without a seat it holds from creation.
class IndependentRotation : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("onlyWhenSeatTaken", onlyWhenSeatTaken);
  }
  void Awake() override;
  void LateUpdate() override;
  // Stops holding: the rotation follows the parent again.
  void Deactivate() { isHolding = false; }

  Vector3 heldForward;
  bool isHolding = false;
  Ref<Seat> onlyWhenSeatTaken;

 private:
  void Hold();
};

// Follows a target's movement since it started, scaled per axis, in the parent's space.
class InheritDeltaPosition : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("multiplier", multiplier);
  }
  void Start() override;
  void LateUpdate() override;

  Ref<Transform> target;
  Vector3 multiplier = Vector3::one();
  Vector3 startLocalPosition;
  Vector3 startTargetOffset;

 private:
  Vector3 TargetInParent() const;
};

// Local Euler angles := the target's local Euler angles x multiplier + its own at start.
class InheritDeltaRotation : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("multiplier", multiplier);
  }
  void Start() override;
  void LateUpdate() override;

  Ref<Transform> target;
  Vector3 multiplier = Vector3::one();
  Vector3 startLocalEuler;
};

// Mirrors a target hierarchy: its root takes the target root's world pose, and every child
// (paired index by index, as far as both have children) its partner's local pose.
class CopyHeirarchy : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("targetRoot", targetRoot);
  }
  void Awake() override;
  void LateUpdate() override;

  Ref<Transform> targetRoot;
  std::vector<std::pair<Ref<Transform>, Ref<Transform>>> map;

 private:
  void Pair(Transform* own, Transform* target);
};

// Late each frame its world rotation is the target's.
class CopyRotation : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
  }
  void LateUpdate() override;

  Ref<Transform> target;
};

// Re-parents its object onto a transform with a zero local pose and unit scale; for animation
// events and interface bindings.
class MoveToAndSetParent : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("targets", targets);
  }
  void MoveTo(Transform* t);
  // Out-of-range indices do nothing.
  void MoveToTargetIndex(int i);

  std::vector<Ref<Transform>> targets;
};

// Puts its object on a physics layer when created.
class MoveToLayer : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("layer", layer);
  }
  void Awake() override;

  int layer = 0;
};

// Keeps its world size: local scale := scaleMultiplier / the parent's local scale, per axis.
class KeepScale : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("scaleMultiplier", scaleMultiplier);
  }
  void LateUpdate() override;

  Vector3 scaleMultiplier = Vector3::one();
};

// Destroys its object once `lifetime` seconds have passed since it started.
class Lifetime : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("lifetime", lifetime);
  }
  void Start() override;
  void Update() override;

  float lifetime = 1.0f;
  TimedAction lifeTimer;
};

}  // namespace fp
