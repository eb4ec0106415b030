#pragma once
// Screen labels that follow a world object: a bot's floating panel (its name and a health bar whose
// fill shows health / maxHealth) and a bare marker. Each frame they face the way the main camera
// looks and, with a target, sit on the target's screen point under the main camera.
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fp {

// Turns `self` as the main camera and moves it to `target`'s screen point (z 0); nothing without
// a main camera, no move without a target.
void FollowOnScreen(Transform* self, const Transform* target);

class ActorInfo : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("Target", Target);
    v("ActorName", ActorName);
    v("ActorHealth", ActorHealth);
  }
  void Update() override { FollowOnScreen(transform(), Target.get()); }

  Ref<Transform> Target;
  Ref<Text> ActorName;
  Ref<Image> ActorHealth;
};

}  // namespace fp
