#include "frontend/dialog/animator_dialog_actor.h"

namespace fp {

void AnimatorDialogActor::Awake() {
  if (Eyes* e = eyes.get()) e->ForceOpenEye();
}

// The eyes may be created after the actor (a later component, a child object) and start their own
// blinking then: hold them open again once everything is created.
void AnimatorDialogActor::Start() {
  if (Eyes* e = eyes.get()) e->ForceOpenEye();
}

void AnimatorDialogActor::TriggerPose(const std::string& poseName) {
  BaseDialogActor::TriggerPose(poseName);
  if (Animator* a = animator.get()) a->SetTrigger(poseName);
}

void AnimatorDialogActor::Blink() {
  if (Eyes* e = eyes.get()) e->Blink();
}

void AnimatorDialogActor::NextTalkFrame() {
  if (Mouth* m = mouth.get()) m->RandomPhoneme();
}

void AnimatorDialogActor::SetMouthIdleFrame() {
  if (Mouth* m = mouth.get()) m->Idle();
}

}  // namespace fp
