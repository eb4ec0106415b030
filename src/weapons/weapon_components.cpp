/*
 * Makes the weapon component types known to ComponentRegistry under text names. The single
 * function here keeps no state of its own and has no branches: it runs straight through a list of
 * calls, each giving a concrete type as the template argument and its name as a string. The types'
 * own headers are included because the registry template is instantiated with them here.
 */
#include "weapons/weapon_components.h"

#include "engine/object/component_registry.h"
#include "weapons/activate_when_aiming_weapon.h"
#include "weapons/airhorn.h"
#include "weapons/ammo_box_reserve.h"
#include "weapons/ammobox.h"
#include "weapons/binocs_alert.h"
#include "weapons/damage_zone.h"
#include "weapons/decal_manager.h"
#include "weapons/destructible.h"
#include "weapons/explode_on_activate.h"
#include "weapons/exploding_projectile.h"
#include "weapons/flare_effect.h"
#include "weapons/flare_flicker.h"
#include "weapons/grenade_projectile.h"
#include "weapons/hidden_weapon_pickup.h"
#include "weapons/hide_on_fire.h"
#include "weapons/ir_flares_renderer.h"
#include "weapons/item_pickup.h"
#include "weapons/laser_sight.h"
#include "weapons/medipack.h"
#include "weapons/melee_weapon.h"
#include "weapons/muzzle_flash_manager.h"
#include "weapons/night_vision.h"
#include "weapons/projectile.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/proximity_fuze_projectile.h"
#include "weapons/rangefinder.h"
#include "weapons/remote_detonated_projectile.h"
#include "weapons/remote_detonator_weapon.h"
#include "weapons/resupply_crate.h"
#include "weapons/rigidbody_projectile.h"
#include "weapons/rocket.h"
#include "weapons/secret_weapon_trigger.h"
#include "weapons/shell_loaded_weapon.h"
#include "weapons/spin_when_holding_fire.h"
#include "weapons/super_wrench.h"
#include "weapons/tape_pickup.h"
#include "weapons/target_seeking_missile.h"
#include "weapons/target_tracker.h"
#include "weapons/throwable_weapon.h"
#include "weapons/timed_detonation.h"
#include "weapons/toggleable_item.h"
#include "weapons/vehicle_destructible_hitbox.h"
#include "weapons/vorn_sword.h"
#include "weapons/weapon.h"
#include "weapons/weapon_info.h"
#include "weapons/weapon_manager.h"
#include "weapons/weapon_photo_shoot.h"
#include "weapons/weapon_pickup.h"
#include "weapons/weapon_user.h"
#include "weapons/wire_guided_missile.h"
#include "weapons/wrench.h"

namespace fp {

// A new component needs both its header above and a line here. The compiler checks the type but
// not the string: a misspelled type stops the build, while a misspelled name still compiles and
// registers the type under the wrong text. The strings match the class names exactly, including
// case, so renaming a class means deciding whether content that uses the old name must keep
// working.
void RegisterWeaponComponents() {
  ComponentRegistry::Register<TargetTracker>("TargetTracker");
  ComponentRegistry::Register<Projectile>("Projectile");
  ComponentRegistry::Register<ExplodingProjectile>("ExplodingProjectile");
  ComponentRegistry::Register<ExplodeOnActivate>("ExplodeOnActivate");
  ComponentRegistry::Register<ProjectilePoolManager>("ProjectilePoolManager");
  ComponentRegistry::Register<MuzzleFlashManager>("MuzzleFlashManager");
  ComponentRegistry::Register<MeleeWeapon>("MeleeWeapon");
  ComponentRegistry::Register<VornSword>("VornSword");
  ComponentRegistry::Register<Airhorn>("Airhorn");
  ComponentRegistry::Register<Wrench>("Wrench");
  ComponentRegistry::Register<SuperWrench>("SuperWrench");
  // Registered apart from Weapon although it derives from it: Reflect is a member template, which
  // C++ does not allow to be virtual, so aiReloadTimePerShell is reached only through the concrete
  // type. Its Reflect visits the Weapon fields first, then adds its own.
  ComponentRegistry::Register<ShellLoadedWeapon>("ShellLoadedWeapon");
  // Content sets the weapon, rotation and spinUpRate; the current spin is not reflected and starts
  // at 0.
  ComponentRegistry::Register<SpinWhenHoldingFire>("SpinWhenHoldingFire");
  // Only hideTime and weapon are reflected. The renderer to hide is looked up on the component's
  // own object in Start, so content places this beside the renderer.
  ComponentRegistry::Register<HideOnFire>("HideOnFire");
  ComponentRegistry::Register<ActivateWhenAimingWeapon>("ActivateWhenAimingWeapon");
  // Has no reflected fields, and its ApplyRecoil does nothing unless a subclass overrides it.
  ComponentRegistry::Register<WeaponUser>("WeaponUser");
  ComponentRegistry::Register<WeaponInfo>("WeaponInfo");
  ComponentRegistry::Register<GrenadeProjectile>("GrenadeProjectile");
  ComponentRegistry::Register<RemoteDetonatedProjectile>("RemoteDetonatedProjectile");
  ComponentRegistry::Register<TimedDetonation>("TimedDetonation");
  ComponentRegistry::Register<ProximityFuzeProjectile>("ProximityFuzeProjectile");
  ComponentRegistry::Register<Rocket>("Rocket");
  ComponentRegistry::Register<TargetSeekingMissile>("TargetSeekingMissile");
  ComponentRegistry::Register<WireGuidedMissile>("WireGuidedMissile");
  ComponentRegistry::Register<RigidbodyProjectile>("RigidbodyProjectile");
  ComponentRegistry::Register<Medipack>("Medipack");
  ComponentRegistry::Register<ThrowableWeapon>("ThrowableWeapon");
  ComponentRegistry::Register<RemoteDetonatorWeapon>("RemoteDetonatorWeapon");
  ComponentRegistry::Register<ToggleableItem>("ToggleableItem");
  ComponentRegistry::Register<NightVision>("NightVision");
  ComponentRegistry::Register<LaserSight>("LaserSight");
  ComponentRegistry::Register<Rangefinder>("Rangefinder");
  ComponentRegistry::Register<BinocsAlert>("BinocsAlert");
  ComponentRegistry::Register<Destructible>("Destructible");
  ComponentRegistry::Register<VehicleDestructibleHitbox>("VehicleDestructibleHitbox");
  ComponentRegistry::Register<DamageZone>("DamageZone");
  ComponentRegistry::Register<FlareEffect>("FlareEffect");
  ComponentRegistry::Register<ItemPickup>("ItemPickup");
  ComponentRegistry::Register<AmmoBoxReserve>("AmmoBoxReserve");
  ComponentRegistry::Register<TapePickup>("TapePickup");
  ComponentRegistry::Register<WeaponPickup>("WeaponPickup");
  ComponentRegistry::Register<SecretWeaponTrigger>("SecretWeaponTrigger");
  ComponentRegistry::Register<HiddenWeaponPickup>("HiddenWeaponPickup");
  ComponentRegistry::Register<ResupplyCrate>("ResupplyCrate");
  ComponentRegistry::Register<Ammobox>("Ammobox");
  ComponentRegistry::Register<FlareFlicker>("FlareFlicker");
  ComponentRegistry::Register<IRFlaresRenderer>("IRFlaresRenderer");
  ComponentRegistry::Register<DecalManager>("DecalManager");
  ComponentRegistry::Register<ProjectilePoolManager>("ProjectilePoolManager");
  // The base type comes after ShellLoadedWeapon, so this list is not in base-first order. Weapon
  // reflects parentWeapon but not alternativeWeapons, so in a template the link between a
  // sub-weapon and its parent is stored on the sub-weapon.
  ComponentRegistry::Register<Weapon>("Weapon");
  ComponentRegistry::Register<WeaponManager>("WeaponManager");
  ComponentRegistry::Register<WeaponPhotoShoot>("WeaponPhotoShoot");
}

}  // namespace fp
