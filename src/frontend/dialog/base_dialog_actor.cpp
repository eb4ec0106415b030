/*
 * Runs a portrait's mouth as one endless coroutine, which StartTalking replaces and StopTalking
 * ends before resting the mouth.
 */
#include "frontend/dialog/base_dialog_actor.h"

#include "engine/math/random.h"
#include "engine/object/game_object.h"

namespace fp {

void BaseDialogActor::TriggerPose(const std::string&) { SetMouthIdleFrame(); }

void BaseDialogActor::StartTalking() {
  if (talkRoutine) StopRoutine(talkRoutine);
  talkRoutine = {};
  forceMouthIdle = false;
  // An inactive object gets no routine, so IsTalking stays false.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  talkRoutine = StartRoutine(Talking());
}

void BaseDialogActor::StopTalking() {
  if (talkRoutine) StopRoutine(talkRoutine);
  talkRoutine = {};
  SetMouthIdleFrame();
}

Routine BaseDialogActor::Talking() {
  for (;;) {
    // Checked only between runs: a run under way still plays out, at most 6 frames or 0.6 s, and
    // ends on the idle frame.
    if (forceMouthIdle) {
      co_await Wait::Seconds(TALK_FRAME_TIME);
      continue;
    }
    const int run = Random::Range(MIN_WORD_FRAMES, MAX_WORD_FRAMES);
    for (int i = 0; i < run; ++i) {
      NextTalkFrame();
      co_await Wait::Seconds(TALK_FRAME_TIME);
    }
    SetMouthIdleFrame();
    co_await Wait::Seconds(WORD_REST_TIME);
  }
}

}  // namespace fp
