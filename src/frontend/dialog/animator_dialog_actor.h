#pragma once
// A three-dimensional animated character as a talking dialog actor: poses are triggers of its
// animator, its mouth steps a texture strip and its eyes blink with blend shapes.
#include <string>

#include "engine/anim/animator.h"
#include "engine/object/reflect.h"
#include "frontend/dialog/base_dialog_actor.h"
#include "frontend/dialog/eyes.h"
#include "frontend/dialog/mouth.h"

namespace fp {

class AnimatorDialogActor : public BaseDialogActor {
 public:
  template <class V>
  void Reflect(V& v) {
    v("animator", animator);
    v("eyes", eyes);
    v("mouth", mouth);
  }

  // The eyes stay open: the automatic blinking stops.
  void Awake() override;
  void Start() override;
  void TriggerPose(const std::string& poseName) override;
  void Blink() override;
  void NextTalkFrame() override;
  void SetMouthIdleFrame() override;

  Ref<Animator> animator;
  Ref<Eyes> eyes;
  Ref<Mouth> mouth;
};

}  // namespace fp
