/*
 * Answers a bot's questions about a weapon by passing them on to the weapon, with a neutral result
 * for a null pointer: false, No, a zero vector or a null transform. SwitchTo is the one function
 * that writes to the actor, and it moves the active weapon and the active slot together.
 */
#include "ai/ai_weapon_use.h"

#include "actors/actor.h"
#include "engine/object/transform.h"
#include "weapons/weapon.h"

namespace fp::ai_weapon {

bool Usable(const Weapon* weapon) { return weapon && weapon->HasAnyAmmo(); }

bool Reloading(const Weapon* weapon) { return weapon && weapon->reloading; }

bool CoolingDown(const Weapon* weapon) { return weapon && weapon->CoolingDown(); }

WeaponEffectiveness EffectivenessAgainst(const Weapon* weapon, ActorTargetType type) {
  return weapon ? weapon->EffectivenessAgainst(type) : WeaponEffectiveness::No;
}

Vector3 Lead(const Weapon* weapon, const Vector3& origin, const Vector3& targetPosition, const Vector3& velocity) {
  return weapon ? weapon->GetLead(origin, targetPosition, velocity) : Vector3();
}

bool ShouldDropBombs(Weapon* weapon, const Vector3& targetPosition, const Vector3& targetVelocity) {
  return weapon && weapon->ShouldDropBombs(targetPosition, targetVelocity);
}

const Transform* MuzzleTransform(const Weapon* weapon) {
  if (!weapon) return nullptr;
  // An empty muzzle list is settled before CurrentMuzzle is asked, and a null answer from it falls
  // back to the weapon's transform as well.
  if (weapon->configuration.muzzles.empty()) return weapon->transform();
  if (const Transform* m = const_cast<Weapon*>(weapon)->CurrentMuzzle()) return m;
  return weapon->transform();
}

Vector3 MuzzlePosition(const Weapon* weapon) {
  const Transform* m = MuzzleTransform(weapon);
  return m ? m->position() : Vector3();
}

void SwitchTo(Actor* actor, int slot) {
  // With three slots, 0 to 2 pass; -1 and 3 return with the current weapon still drawn.
  if (!actor || slot < 0 || slot >= static_cast<int>(actor->weapons.size())) return;
  Weapon* next = actor->weapons[static_cast<size_t>(slot)].get();
  if (!next) return;
  Weapon* current = actor->activeWeapon.get();
  // Asking for the weapon already in hand must not holster it and start its draw again.
  if (current == next) return;
  if (current) current->Holster();
  actor->activeWeapon = next;
  actor->activeSlot = slot;
  // A holstered weapon's object is switched off: it comes on again first, so the draw's delayed
  // end runs and the bot can fire it.
  next->gameObject()->SetActive(true);
  next->Unholster();
}

}  // namespace fp::ai_weapon
