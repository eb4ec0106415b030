#pragma once
// A spawn point that teams take by standing in it.
#include <vector>

#include "modes/spawn_point.h"
#include "modes/trigger_volume.h"

namespace fp {

class CapturePoint : public SpawnPoint {
 public:
  // Updates control and ownership from the actors counted in this visit of the registry's
  // capture round robin.
  virtual void UpdateOwner(const std::vector<int>& capturingActorIndices, int team0Count, int team1Count) {
    (void)capturingActorIndices;
    (void)team0Count;
    (void)team1Count;
  }

  Ref<TriggerVolume> captureVolume;
  int pendingOwner = -1;
  float captureRange = 0.0f;
  float captureFloor = 0.0f;
  float captureCeiling = 0.0f;

  template <class V>
  void Reflect(V& v) {
    SpawnPoint::Reflect(v);
    v("captureVolume", captureVolume);
    v("captureRange", captureRange);
    v("captureFloor", captureFloor);
    v("captureCeiling", captureCeiling);
  }
};

}  // namespace fp
