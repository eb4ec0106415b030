#include "core/test_animation.h"

#include "engine/anim/animator.h"
#include "engine/runtime/log.h"
#include "engine/runtime/routine.h"

namespace fp {

void TestAnimation::Start() { StartRoutine(Loop()); }

Routine TestAnimation::Loop() {
  co_await Wait::Seconds(1.0f);
  if (Animator* animator = gameObject()->GetComponent<Animator>()) animator->SetTrigger("moving");
  Log::Error("1111111111");
  StartRoutine(Loop());
}

}  // namespace fp
