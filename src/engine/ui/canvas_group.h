#pragma once
// Fades, disables and makes click-through a whole subtree of widgets.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class CanvasGroup : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Stops the parents' groups from applying below this one.
  bool ignoreParentGroups = false;

  // The product of the alphas of the enabled groups on the object and its parents.
  static float EffectiveAlpha(const GameObject* go);
  // False when an enabled group on the object or its parents is not interactable.
  static bool AllowsInteraction(const GameObject* go);
  // False when an enabled group on the object or its parents does not block raycasts.
  static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace fp
