#include "ai/forced_ai_target.h"

#include <cstdio>

#include "actors/actor_manager.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "weapons/weapon.h"

namespace fp {

void ForcedAiTarget::Start() {
  // A dummy placed in a scene is not made by the registry, so it joins it here. It is nobody's
  // soldier: the registry takes an actor that no bot controls for the player's, so it counts as
  // a bot's (it has no controller to tick).
  aiControlled = true;
  RegisterInvokable("SetAlive", [this] {
    if (actorIndex < 0) ActorManager::Register(this);
    dead = false;
    ActorManager::SetAlive(this);
  });
  Invoke("SetAlive", 0.1f);
}

void ForcedAiTarget::Update() {
  Highlight(DEFAULT_HIGHLIGHT_TIME);
  highlighted = true;
  cachedPosition = Position();
  cachedVelocity = velocity;
  cachedTargetType = type;
}

Vector3 ForcedAiTarget::Position() const { return transform()->position(); }

bool ForcedAiTarget::CanBeDamagedBy(const Weapon* weapon) const {
  return weapon && static_cast<int>(weapon->projectileArmorRating) >= static_cast<int>(armorRating);
}

bool ForcedAiTarget::Damage(Actor*, float healthDamage, float balanceDamage, bool, bool, bool, const Vector3&,
                            const Vector3&, const Vector3&, bool) {
  ++hits;
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "Took damage: %g (balance: %g Hits: %d", healthDamage, balanceDamage, hits);
  Log::Info(buffer);
  return true;
}

}  // namespace fp
