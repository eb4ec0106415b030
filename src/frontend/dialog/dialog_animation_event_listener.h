#pragma once
// Lets animation events of a portrait's animations advance dialog lines that wait for them.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class DialogAnimationEventListener : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void Awake() override;
  // The handler called by animation events: one more queued advance on the enabled canvas.
  void QueueAdvance();
};

}  // namespace fp
