#include "weapons/weapon_components.h"

#include "engine/object/component_registry.h"
#include "weapons/damage_zone.h"
#include "weapons/destructible.h"
#include "weapons/exploding_projectile.h"
#include "weapons/muzzle_flash_manager.h"
#include "weapons/projectile.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/target_tracker.h"

namespace fp {

void RegisterWeaponComponents() {
  ComponentRegistry::Register<TargetTracker>("TargetTracker");
  ComponentRegistry::Register<Projectile>("Projectile");
  ComponentRegistry::Register<ExplodingProjectile>("ExplodingProjectile");
  ComponentRegistry::Register<ExplodeOnActivate>("ExplodeOnActivate");
  ComponentRegistry::Register<ProjectilePoolManager>("ProjectilePoolManager");
  ComponentRegistry::Register<MuzzleFlashManager>("MuzzleFlashManager");
  ComponentRegistry::Register<Destructible>("Destructible");
  ComponentRegistry::Register<VehicleDestructibleHitbox>("VehicleDestructibleHitbox");
  ComponentRegistry::Register<DamageZone>("DamageZone");
}

}  // namespace fp
