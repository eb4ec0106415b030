#pragma once
#include "engine/object/component.h"

namespace fp {

// A body of water besides the sea: the unit box centred on the object's local origin (each local
// coordinate strictly between -0.5 and 0.5), sized, placed and turned by the object's transform.
// Its top face is the local plane y = 0.5. It registers itself with the water object on its first
// frame, and again whenever its transform has changed since, so containment and depth always use
// the same box.
class WaterVolume : public MonoBehaviour {
 public:
  void Start() override;
  void LateUpdate() override;

  template <class V>
  void Reflect(V&) {}
};

}  // namespace fp
