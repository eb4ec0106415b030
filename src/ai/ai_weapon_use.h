#pragma once
// What the bots' controller asks of a weapon and of the actor's weapon slots, gathered in one
// place so the controller reads the same whichever way the weapon answers.
#include "actors/actor_stance.h"
#include "engine/math/vector3.h"
#include "weapons/weapon_configuration.h"

namespace fp {

class Actor;
class Transform;
class Weapon;

namespace ai_weapon {

// Still has ammunition to fire (no magazine, unlimited spare, or some left).
bool Usable(const Weapon* weapon);
bool Reloading(const Weapon* weapon);
// The weapon's cooldown after a shot is still running.
bool CoolingDown(const Weapon* weapon);
WeaponEffectiveness EffectivenessAgainst(const Weapon* weapon, ActorTargetType type);
// The offset to add to the target position so that a shot meets a target moving at `velocity`.
Vector3 Lead(const Weapon* weapon, const Vector3& origin, const Vector3& targetPosition, const Vector3& velocity);
bool ShouldDropBombs(Weapon* weapon, const Vector3& targetPosition, const Vector3& targetVelocity);
// The transform shots leave from (the weapon's own when it has no muzzle), and its position.
const Transform* MuzzleTransform(const Weapon* weapon);
Vector3 MuzzlePosition(const Weapon* weapon);
// Draws the weapon in `slot` (puts the active one away first); nothing when the slot is empty.
void SwitchTo(Actor* actor, int slot);

}  // namespace ai_weapon
}  // namespace fp
