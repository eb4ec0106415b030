// The soldier's swing gesture and forced stance, used by melee weapons and the sword.
#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_controller.h"

namespace fp {

void Actor::EmoteSwing() {
  if (dead) return;
  if (ActiveRaggy* r = ragdoll.get(); r && r->state == ActiveRaggy::State::Ragdoll) return;
  if (Animator* a = animator.get(); a && a->enabled()) a->SetTrigger("melee");
}

void Actor::ForceStance(Stance newStance) {
  stance = newStance;
  if (ActorController* c = controller.get()) c->ForceChangeStance(newStance);
}

}  // namespace fp
