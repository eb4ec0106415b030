#pragma once
#include <memory>
#include <vector>

#include "core/timed_action.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"

namespace fp {

// Emits one particle on the water surface above its object at the particle system's rate while
// the object is in water and its body (if any) moves faster than speedThreshold.
class WaterRipples : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("speedThreshold", speedThreshold);
  }
  void Awake() override;
  void Update() override;

  float speedThreshold = 2.0f;
  Ref<Rigidbody> rigidbody;
  Ref<ParticleSystem> particles;
  TimedAction emitTimer;
};

}  // namespace fp
