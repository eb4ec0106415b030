/*
 * Adjusts an object's own transform, layer or lifetime from simple inputs. The followers record a
 * starting pose or pairing in Awake or Start, then recompute the transform in LateUpdate, after
 * the frame's Update calls have moved things. They work from that recorded start and not from last
 * frame's result, so errors do not build up. The rest act once, on request or when a timer ends.
 */
#include "world/transform_components.h"

#include <exception>

#include "core/extensions.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "mods/mod_manager.h"
#include "vehicles/seat.h"

namespace fp {

// ---- IndependentRotation

void IndependentRotation::Hold() {
  // Flattened and normalized, so pitch at this moment does not affect the heading kept.
  heldForward = Extensions::ToGround(transform()->forward()).normalized();
  isHolding = true;
}

void IndependentRotation::Awake() {
  if (!onlyWhenSeatTaken) Hold();
}

void IndependentRotation::LateUpdate() {
  if (Seat* seat = onlyWhenSeatTaken.get()) {
    if (!seat->IsOccupied()) {
      // Cleared while the seat is empty, so the next occupant gets a heading taken afresh.
      isHolding = false;
      return;
    }
    if (!isHolding) Hold();
  } else if (!isHolding) {
    return;
  }
  Transform* parent = transform()->parent();
  const Vector3 up = parent ? parent->up() : Vector3::up();
  const Vector3 f = Vector3::ProjectOnPlane(heldForward, up);
  // A held heading parallel to the up axis projects to nothing and gives no direction to look
  // along, so the rotation is left alone.
  if (f.sqrMagnitude() < 1e-12f) return;
  transform()->SetRotation(Quaternion::LookRotation(f, up));
}

// ---- InheritDeltaPosition

Vector3 InheritDeltaPosition::TargetInParent() const {
  const Transform* t = target.get();
  // Chosen so that the movement computed from it comes out as zero.
  if (!t) return startLocalPosition + startTargetOffset;
  const Transform* parent = transform()->parent();
  return parent ? parent->InverseTransformPoint(t->position()) : t->position();
}

void InheritDeltaPosition::Start() {
  startLocalPosition = transform()->localPosition();
  startTargetOffset = TargetInParent() - startLocalPosition;
}

void InheritDeltaPosition::LateUpdate() {
  if (!target) return;
  // On one axis, a start at 1 with the target at 4 records offset 3. When the target reaches 6,
  // moved is 6 - 1 - 3 = 2, and a multiplier of 0.5 puts the object at 2.
  const Vector3 moved = TargetInParent() - startLocalPosition - startTargetOffset;
  transform()->SetLocalPosition(startLocalPosition + Vector3::Scale(moved, multiplier));
}

// ---- InheritDeltaRotation

void InheritDeltaRotation::Start() { startLocalEuler = transform()->localEulerAngles(); }

void InheritDeltaRotation::LateUpdate() {
  try {
    Transform* t = target.get();
    // Caught just below, so a missing target is reported on each late update and the rotation
    // stays unchanged.
    if (!t) throw std::runtime_error("InheritDeltaRotation on " + gameObject()->name() + " has no target");
    transform()->SetLocalEulerAngles(Vector3::Scale(t->localEulerAngles(), multiplier) + startLocalEuler);
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

// ---- CopyHeirarchy

void CopyHeirarchy::Pair(Transform* own, Transform* target) {
  map.emplace_back(Ref<Transform>(own), Ref<Transform>(target));
  // The smaller count keeps both GetChild calls in range; surplus children on either side stay
  // unpaired.
  const int n = std::min(own->childCount(), target->childCount());
  for (int i = 0; i < n; ++i) Pair(own->GetChild(i), target->GetChild(i));
}

void CopyHeirarchy::Awake() {
  map.clear();
  map.reserve(64);
  if (Transform* root = targetRoot.get()) Pair(transform(), root);
}

void CopyHeirarchy::LateUpdate() {
  for (const auto& [ownRef, targetRef] : map) {
    Transform* own = ownRef.get();
    Transform* target = targetRef.get();
    if (!own || !target) continue;
    // The two roots may hang under different parents, so they are matched in world space, while
    // local poses suffice below them.
    if (own == transform()) {
      own->SetPositionAndRotation(target->position(), target->rotation());
    } else {
      own->SetLocalPosition(target->localPosition());
      own->SetLocalRotation(target->localRotation());
    }
  }
}

// ---- CopyRotation

void CopyRotation::LateUpdate() {
  if (Transform* t = target.get()) transform()->SetRotation(t->rotation());
}

// ---- MoveToAndSetParent

void MoveToAndSetParent::MoveTo(Transform* t) {
  Transform* own = transform();
  // Attached first, because the local values that follow are relative to the new parent.
  own->SetParent(t);
  own->SetLocalPosition(Vector3::zero());
  own->SetLocalRotation(Quaternion::identity());
  own->SetLocalScale(Vector3::one());
}

void MoveToAndSetParent::MoveToTargetIndex(int i) {
  if (i < 0 || i >= static_cast<int>(targets.size())) return;
  MoveTo(targets[i].get());
}

// ---- MoveToLayer

void MoveToLayer::Awake() { gameObject()->SetLayer(layer); }

// ---- KeepScale

void KeepScale::LateUpdate() {
  Transform* parent = transform()->parent();
  // Without a parent the divisor is one. A parent scale of 2 with multiplier 1 gives a local scale
  // of 0.5.
  const Vector3 p = parent ? parent->localScale() : Vector3::one();
  transform()->SetLocalScale(Vector3(scaleMultiplier.x / p.x, scaleMultiplier.y / p.y, scaleMultiplier.z / p.z));
}

// ---- Lifetime

void Lifetime::Start() {
  // Built here and not at construction, so it uses the lifetime set by then.
  lifeTimer = TimedAction(lifetime);
  lifeTimer.Start();
}

void Lifetime::Update() {
  if (lifeTimer.TrueDone()) Object::Destroy(gameObject());
}

}  // namespace fp
