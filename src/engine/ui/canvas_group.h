#pragma once
// Fades, disables and makes click-through a whole subtree of widgets.
#include <cstdint>
#include <vector>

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
  // Each group is listed while it lives (see AnyForbidsInteraction); a copy copies every field
  // listed in Reflect above, and is listed too.
  CanvasGroup();
  CanvasGroup(const CanvasGroup& other);
  ~CanvasGroup() override;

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
  // Whether an enabled group anywhere is not interactable: while none is, every object allows
  // interaction, whatever its parents. (The groups are few; their fields are read as they are now.)
  static bool AnyForbidsInteraction();

  // Changes whenever a canvas group is made or freed anywhere: while it stays the same, every
  // object holds the same groups as before.
  static uint64_t CensusVersion();
};

// The canvas groups on an object and its parents, kept for a widget that asks every frame: the
// answers are those of CanvasGroup's statics. While no group anywhere forbids interaction the
// answer needs no walk; otherwise only the chain of parents is walked (their transforms), and the
// groups are looked up again where the chain changed, or everywhere once a group was made or freed.
class CanvasGroupChain {
 public:
  bool AllowsInteraction(const GameObject* go);

 private:
  struct Link {
    const Transform* transform = nullptr;
    const CanvasGroup* group = nullptr;
  };
  // Brings the links up to date with the object's chain of parents.
  void Refresh(const GameObject* go);
  std::vector<Link> links_;
  uint64_t census_ = 0;  // CanvasGroup::CensusVersion() when the groups were looked up
};

}  // namespace fp
