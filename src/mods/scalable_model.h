#pragma once
#include <string>
#include <vector>

#include "engine/object/component.h"

namespace fp {

// Scaling settings of a model that travel with its template; nothing reads them at run time.
class ScalableModel : public MonoBehaviour {
 public:
  float originalScale = 1.0f;
  bool affectUv = true;
  float uvScale = 1.0f;
  template <class V>
  void Reflect(V& v) {
    v("originalScale", originalScale);
    v("affectUv", affectUv);
    v("uvScale", uvScale);
  }
};

}  // namespace fp
