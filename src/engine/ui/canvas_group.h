#pragma once
// Fades, disables and makes click-through a whole subtree of widgets.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/component_stamp.h"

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

// The canvas groups on an object and its parents, kept for a widget that asks every frame: the
// answers are those of CanvasGroup's statics, found again only where the chain of parents or an
// object's components changed.
class CanvasGroupChain {
 public:
  bool AllowsInteraction(const GameObject* go);

 private:
  struct Link {
    const GameObject* object = nullptr;
    detail::ComponentStamp stamp;
    const CanvasGroup* group = nullptr;
  };
  // Brings the links up to date with the object's chain of parents.
  void Refresh(const GameObject* go);
  std::vector<Link> links_;
};

}  // namespace fp
