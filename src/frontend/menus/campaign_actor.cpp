/*
 * Runs a soldier's idle animation as one endless routine: "move" triggers, a nonzero "alt", more
 * "move" triggers, then "alt" back to 0, with random waits in between.
 */
#include "frontend/menus/campaign_actor.h"

#include "engine/anim/animator.h"
#include "engine/math/random.h"

namespace fp {

void CampaignActor::Awake() { animator = GetComponent<Animator>(); }

void CampaignActor::Start() { StartRoutine(IdleRoutine()); }

Routine CampaignActor::IdleRoutine() {
  co_await Wait::Seconds(static_cast<float>(Random::Range(2, 5)));
  // Even when n is 0, each round reaches the waits outside the inner loops, so the endless loop
  // still yields.
  for (;;) {
    const int n = Random::Range(0, 2);
    for (int i = 0; i < n; ++i) {
      // The Ref is resolved again after each wait, since the animator may be gone by then.
      if (Animator* a = animator.get()) a->SetTrigger("move");
      co_await Wait::Seconds(static_cast<float>(Random::Range(2, 5)));
    }
    if (Animator* a = animator.get()) a->SetInteger("alt", Random::Range(1, 3));
    co_await Wait::Seconds(static_cast<float>(Random::Range(3, 7)));
    const int m = Random::Range(1, 2);
    for (int i = 0; i < m; ++i) {
      if (Animator* a = animator.get()) a->SetTrigger("move");
      co_await Wait::Seconds(static_cast<float>(Random::Range(3, 7)));
    }
    if (Animator* a = animator.get()) a->SetInteger("alt", 0);
    co_await Wait::Seconds(static_cast<float>(Random::Range(2, 5)));
  }
}

}  // namespace fp
