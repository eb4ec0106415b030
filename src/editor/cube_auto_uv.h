#pragma once
#include "engine/object/component.h"

namespace fp {

// A companion data component of level geometry templates, kept when templates are copied.
class CubeAutoUv : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("uvScale", uvScale);
    v("applyOnAwake", applyOnAwake);
  }
  float uvScale = 0.1f;
  bool applyOnAwake = false;
};

}  // namespace fp
