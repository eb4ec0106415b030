#pragma once
// A flying blood drop: it falls from the velocity it was given and, where it meets level
// geometry, leaves a blood mark of its team's kind (and, with blood explosions on, a blood
// explosion). A drop that meets nothing within its lifetime just disappears.
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class BloodParticle : public MonoBehaviour {
 public:
  static constexpr int GROUND_MASK = 1;
  static constexpr float RAY_BACKOFF = 0.1f;

  template <class V>
  void Reflect(V& v) {
    v("decalSize", decalSize);
    v("lifetime", lifetime);
  }

  void Start() override;
  void Update() override;

  float decalSize = 0.6f;
  float lifetime = 5.0f;
  int team = 0;
  Vector3 velocity;

 private:
  float expireTime_ = 0.0f;
};

}  // namespace fp
