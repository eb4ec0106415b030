/*
 * Implements the edge modifiers, which mostly write their effect into the seeker that passed them,
 * and the path's conversions between local and world space. Those conversions use the captured
 * matrices, not the live transform, so both directions agree with each other until the next
 * capture.
 */
#include "modes/scripted_path.h"

#include <algorithm>
#include <stdexcept>

#include "engine/object/transform.h"
#include "modes/scripted_path_seeker.h"

namespace fp {

// The seeker stores the flag inverted, so isAlert = true clears isNotAlert.
void AlertModifier::OnPassed(ScriptedPathSeeker& seeker) { seeker.modifierData.isNotAlert = !isAlert; }

void AnimationModifier::OnPassed(ScriptedPathSeeker& seeker) {
  if (seeker.callbackTarget) seeker.callbackTarget->OnAnimationTriggered(animation);
}

void LookAtModifier::OnPassed(ScriptedPathSeeker& seeker) {
  if (stop) {
    seeker.CancelOverrideLookAtPoint(target);
    return;
  }
  const ScriptedPath* p = seeker.path.get();
  // With no path left on the seeker, the point is taken as a world position unchanged.
  const Vector3 world = p ? p->localToWorld.MultiplyPoint3x4(lookAtPoint) : lookAtPoint;
  seeker.OverrideLookAtPoint(world, target);
}

void LeanModifier::OnPassed(ScriptedPathSeeker& seeker) {
  if (stop) {
    seeker.modifierData.isLeaning = false;
    return;
  }
  seeker.modifierData.isLeaning = true;
  seeker.modifierData.lean = lean;
}

void ScriptedPath::UpdateTransformMatrix() {
  localToWorld = transform()->localToWorldMatrix();
  worldToLocal = localToWorld.inverse();
}

Vector3 ScriptedPath::GetNodeWorldPosition(int index) const {
  if (index < 0 || index >= GetNodeCount()) throw std::out_of_range("ScriptedPath node index out of range");
  return localToWorld.MultiplyPoint3x4(pathNodes[static_cast<size_t>(index)].localPosition);
}

void ScriptedPath::SetNodeWorldPosition(int index, const Vector3& world) {
  if (index < 0 || index >= GetNodeCount()) throw std::out_of_range("ScriptedPath node index out of range");
  ScriptedPathNode node = pathNodes[static_cast<size_t>(index)];
  node.localPosition = worldToLocal.MultiplyPoint3x4(world);
  pathNodes[static_cast<size_t>(index)] = node;
}

void ScriptedPath::SortModifiers() {
  std::sort(modifiers.begin(), modifiers.end(), [](const auto& a, const auto& b) {
    // Leg 2 at fraction 0.5 sorts as 2.5, before leg 3 at 0.25 (3.25). A null modifier counts as 0
    // and lands near the front.
    const float va = a ? a->SequenceValue() : 0.0f, vb = b ? b->SequenceValue() : 0.0f;
    return va < vb;
  });
}

}  // namespace fp
