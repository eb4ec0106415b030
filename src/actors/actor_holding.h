#pragma once
// On a posed soldier model (a menu or photo scene): puts the scene's weapon into the model's hand.
#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace fp {

class ActorHolding : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("parent", parent);
  }

  // Takes the first weapon of the scene, leaves it its third-person parts only, attaches it to
  // `parent` at its third-person placement and poses the model's animator for it.
  void Start() override;

  // The transform in the model's hand that carries the weapon.
  Ref<Transform> parent;
};

}  // namespace fp
