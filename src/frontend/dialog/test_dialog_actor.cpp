/*
 * Drives a target portrait through two independent routines, both launched by Start.
 */
#include "frontend/dialog/test_dialog_actor.h"

#include "engine/math/random.h"

namespace fp {

void TestDialogActor::Start() {
  StartRoutine(ShowTestPose());
  StartRoutine(KeepBlinking());
}

Routine TestDialogActor::ShowTestPose() {
  co_await Wait::Seconds(1.0f);
  if (SpriteDialogActor* t = target.get()) t->TriggerPose("Test");
}

Routine TestDialogActor::KeepBlinking() {
  for (;;) {
    // Looked up each round, so a missing target only skips that blink.
    if (SpriteDialogActor* t = target.get()) t->Blink();
    co_await Wait::Seconds(Random::Range(1.0f, 3.0f));
  }
}

}  // namespace fp
