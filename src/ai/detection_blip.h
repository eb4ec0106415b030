#pragma once
#include "core/timed_action.h"
#include "engine/object/component.h"
#include "engine/runtime/routine.h"

namespace fp {

class Actor;
class Graphic;

class DetectionBlip : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("blob", blob);
    v("ring", ring);
  }
  // Shows the blip over the actor, unless its centre lies behind the active camera.
  void Activate(Actor* actor);
  // Follows the actor on screen and grows with the pulse.
  void LateUpdate() override;

  Ref<Graphic> blob, ring;
  Ref<Actor> actor;
  TimedAction blipAction{0.6f};

 private:
  Routine Fade();
};

}  // namespace fp
