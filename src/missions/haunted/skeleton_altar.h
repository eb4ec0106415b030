#pragma once
// The haunted mode's altar: a team-0 soldier stepping on it once gets health or ammunition, or
// raises a skeleton ambush. Pending favours of the mode rule the ambush out. Outside the haunted
// mode the altar does nothing.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class GameObject;
class SpookOpsMode;
class Transform;

class SkeletonAltar : public MonoBehaviour {
 public:
  static constexpr float TRIGGER_HEIGHT = 2.0f;
  static constexpr float TRIGGER_RADIUS = 1.5f;
  enum class Outcome { Health = 0, Ammo = 1, Ambush = 2 };

  // Altars activated in the match (reset when the haunted mode is created).
  static inline int used = 0;

  void Update() override;
  // Activates the altar: disables it, counts it and gives the outcome. Returns it.
  Outcome Activate(SpookOpsMode* mode);
  // The outcome for a roll with favours pending: in [0, 3) without, [0, 2) with (spending one).
  static Outcome RollOutcome(int& favors);

  Ref<Transform> trigger;
  Ref<Transform> spawnTransform;
  Ref<GameObject> ammoTemplate, healthTemplate;
  bool activated = false;

  template <class V>
  void Reflect(V& v) {
    v("trigger", trigger);
    v("spawnTransform", spawnTransform);
    v("ammoTemplate", ammoTemplate);
    v("healthTemplate", healthTemplate);
  }
};

}  // namespace fp
