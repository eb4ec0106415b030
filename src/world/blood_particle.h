#pragma once
// A flying blood drop: it falls from the velocity it was given and, where it meets level geometry
// without a rigid body, leaves a blood mark of its team's kind (first, with blood explosions on,
// a blood explosion); on a rigid body (a moving vehicle) it just ends. A drop that meets nothing
// within its lifetime (5 s, 40 s with blood explosions, when it is also shrunk) disappears.
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class BloodParticle : public MonoBehaviour {
 public:
  static constexpr int GROUND_MASK = 1;
  static constexpr float RAY_BACKOFF = 0.1f;
  static constexpr float LIFETIME = 5.0f;
  static constexpr float LAUNCH_SPEED = 2.0f;
  static constexpr float LIFETIME_BLOOD_EXPLOSIONS = 40.0f;
  static constexpr float LAUNCH_SPEED_SECRET = 8.0f;
  // The mark's size is drawn uniformly from this range.
  static constexpr float MIN_DECAL_SIZE = 0.7f;
  static constexpr float MAX_DECAL_SIZE = 2.5f;

  template <class V>
  void Reflect(V& v) {
    v("velocity", velocity);
    v("team", team);
  }

  void Start() override;
  void Update() override;

  float endTime = 0.0f;
  Vector3 velocity;
  int team = 0;
};

}  // namespace fp
