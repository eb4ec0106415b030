#pragma once
// A small driver for a sprite portrait on its own: shows the pose "Test" after 1 s and blinks
// every 1 to 3 s.
#include "engine/object/reflect.h"
#include "frontend/dialog/sprite_dialog_actor.h"

namespace fp {

class TestDialogActor : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
  }
  void Start() override;

  Ref<SpriteDialogActor> target;

 private:
  Routine ShowTestPose();
  Routine KeepBlinking();
};

}  // namespace fp
