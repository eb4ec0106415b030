/*
 * Passes its own transform and Target's to FollowOnScreen on every update; Reflect exposes Target
 * under that same name.
 */
#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "frontend/actor_info.h"

namespace fp {

class Jiantou : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("Target", Target);
  }
  void Update() override { FollowOnScreen(transform(), Target.get()); }

  Ref<Transform> Target;
};

}  // namespace fp
