#include "ai/ai_weapon_use.h"

#include "actors/actor.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "weapons/weapon.h"

namespace fp::ai_weapon {

bool Usable(const Weapon* weapon) { return weapon && weapon->HasAnyAmmo(); }

bool Reloading(const Weapon* weapon) { return weapon && weapon->reloading; }

bool CoolingDown(const Weapon* weapon) {
  return weapon && Time::time() < weapon->lastFireTime + weapon->configuration.cooldown;
}

WeaponEffectiveness EffectivenessAgainst(const Weapon* weapon, ActorTargetType type) {
  if (!weapon) return WeaponEffectiveness::No;
  const WeaponConfiguration& c = weapon->configuration;
  switch (type) {
    case ActorTargetType::Infantry: return c.effInfantry;
    case ActorTargetType::InfantryGroup: return c.effInfantryGroup;
    case ActorTargetType::Unarmored: return c.effUnarmored;
    case ActorTargetType::Armored: return c.effArmored;
    case ActorTargetType::Air: return c.effAir;
    case ActorTargetType::AirFastMover: return c.effAirFastMover;
  }
  return WeaponEffectiveness::No;
}

Vector3 Lead(const Weapon*, const Vector3&, const Vector3&, const Vector3&) { return Vector3(); }

bool ShouldDropBombs(Weapon*, const Vector3&, const Vector3&) { return false; }

Vector3 MuzzlePosition(const Weapon* weapon) {
  if (!weapon) return Vector3();
  for (const Ref<Transform>& m : weapon->configuration.muzzles)
    if (const Transform* t = m.get()) return t->position();
  return weapon->transform()->position();
}

void SwitchTo(Actor* actor, int slot) {
  if (!actor || slot < 0 || slot >= static_cast<int>(actor->weapons.size())) return;
  Weapon* next = actor->weapons[static_cast<size_t>(slot)].get();
  if (!next) return;
  Weapon* current = actor->activeWeapon.get();
  if (current == next) return;
  if (current) current->Holster();
  actor->activeWeapon = next;
  actor->activeSlot = slot;
  next->Unholster();
}

}  // namespace fp::ai_weapon
