#pragma once
// A team light on a vehicle: off for no team, else lit in that team's colour, a little darker.
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/renderer.h"

namespace fp {

class OwnerIndicator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("indicatorRenderer", indicatorRenderer);
  }
  // The renderer of the active object of the quality switcher on the same object (the own
  // renderer without one), then no owner.
  void Start() override;
  void SetOwner(int team);

  Ref<Renderer> indicatorRenderer;
};

}  // namespace fp
