#pragma once
#include <string>
#include <vector>

#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/routine.h"

namespace fp {

// Emits a footprint particle under each source (the feet) when it dips below this object, at most
// once per second per source.
class Footprints : public MonoBehaviour {
 public:
  std::vector<Ref<Transform>> sources;
  std::vector<TimedAction> sourceTimers;
  Ref<ParticleSystem> particleSystem;
  Vector3 localParticleOffset;
  float spawnDelay = 0.1f;

  template <class V>
  void Reflect(V& v) {
    v("sources", sources);
    v("particleSystem", particleSystem);
    v("localParticleOffset", localParticleOffset);
    v("spawnDelay", spawnDelay);
  }
  void Awake() override;
  void Update() override;

 private:
  Routine EmitAfterDelay(Vector3 position);
};

}  // namespace fp
