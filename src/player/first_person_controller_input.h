#pragma once
// Feeds the first-person body mover its input.
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "player/first_person_controller.h"

namespace fp {

// Feeds the mover on its object from the touch controls (or, with no touch controls up, the key
// bindings) once per frame.
class FirstPersonControllerInput : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("mover", mover);
  }
  void Awake() override;
  void Update() override;

  Ref<FirstPersonController> mover;
};

}  // namespace fp
