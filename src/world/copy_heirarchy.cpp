/*
 * Pairs two transform trees once in Awake, depth first, then replays the target's poses through
 * that list in each LateUpdate. Children added or reordered afterwards are not picked up until
 * Awake runs again.
 */
#include "world/copy_heirarchy.h"

#include <exception>

#include "engine/object/transform.h"

namespace fp {

void CopyHeirarchy::Pair(Transform* own, Transform* target) {
  map.emplace_back(Ref<Transform>(own), Ref<Transform>(target));
  // The smaller child count bounds the walk: with 3 own children and 5 target children, the last 2
  // are ignored.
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
    if (own == transform()) {
      own->SetPositionAndRotation(target->position(), target->rotation());
    } else {
      own->SetLocalPosition(target->localPosition());
      own->SetLocalRotation(target->localRotation());
    }
  }
}

}  // namespace fp
