#pragma once
// Remembers a terrain's detail density and distance as they were when the component was created.
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class DetailObjectQuality : public SingletonComponent<DetailObjectQuality, SingletonRule::LastWins> {
 public:
  float initialDetailDensity = 0.0f;
  float initialDetailDistance = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("initialDetailDensity", initialDetailDensity);
    v("initialDetailDistance", initialDetailDistance);
  }

  void Awake() override;
  // Changes nothing: the terrain's detail density and distance are set by the options
  // (vegetation density and draw distance, on a fresh apply).
  void ApplyQuality() {}
};

}  // namespace fp
