#include "weapons/weapon_components.h"

#include "engine/object/component_registry.h"
#include "weapons/exploding_projectile.h"
#include "weapons/muzzle_flash_manager.h"
#include "weapons/target_tracker.h"
#include "weapons/weapon.h"

namespace fp {

void RegisterWeaponComponents() {
  ComponentRegistry::Register<Weapon>("Weapon");
  ComponentRegistry::Register<TargetTracker>("TargetTracker");
  ComponentRegistry::Register<ExplodingProjectile>("ExplodingProjectile");
  ComponentRegistry::Register<MuzzleFlashManager>("MuzzleFlashManager");
}

}  // namespace fp
