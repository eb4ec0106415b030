#pragma once
// Remembers a terrain's detail density and distance as they were when the component was created.
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class DetailObjectQuality : public SingletonComponent<DetailObjectQuality> {
 public:
  float initialDetailDensity = 0.0f;
  float initialDetailDistance = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("initialDetailDensity", initialDetailDensity);
    v("initialDetailDistance", initialDetailDistance);
  }

  void Awake() override;
  // Reads the terrain and the quality level; the detail settings are left to the options.
  void ApplyQuality();
};

}  // namespace fp
