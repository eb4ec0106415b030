// The soldier's swing gesture, forced stance and medical-pack heal, used by melee weapons and
// thrown packs.
#include <algorithm>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "frontend/ingame_ui.h"

namespace fp {

namespace {
constexpr float MEDIPACK_HEAL = 30.0f;
}  // namespace

void Actor::EmoteSwing() {
  if (dead) return;
  if (ActiveRaggy* r = ragdoll.get(); r && r->state == ActiveRaggy::State::Ragdoll) return;
  if (Animator* a = animator.get(); a && a->enabled()) a->SetTrigger("melee");
}

void Actor::ForceStance(Stance newStance) {
  stance = newStance;
  if (ActorController* c = controller.get()) c->ForceChangeStance(newStance);
}

bool Actor::ResupplyHealth() {
  if (dead) return false;
  const float before = health;
  health = std::min(health + MEDIPACK_HEAL, maxHealth);
  if (health == before) return false;
  if (!aiControlled)
    if (IngameUi* hud = IngameUi::instance.get()) hud->SetHealth(health);
  return true;
}

}  // namespace fp
