#pragma once
#include <utility>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Keeps its world size: local scale := scaleMultiplier / the parent's local scale, per axis.
class KeepScale : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("scaleMultiplier", scaleMultiplier);
  }
  void LateUpdate() override;

  Vector3 scaleMultiplier = Vector3::one();
};

}  // namespace fp
