#pragma once
// The weapon script types' proxy classes: weapons, mounted weapons and turrets, projectiles
// (reference proxies over the game's own components) and the catalogue's entries.
#include <any>
#include <memory>
#include <string>

#include "scripting/proxies/scene_object_proxies.h"
#include "vehicles/mounted_stabilized_turret.h"
#include "vehicles/mounted_weapon.h"
#include "weapons/projectile.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp {

using WeaponProxy = ComponentProxy<Weapon, ProxyIndex("Weapon")>;
using MountedWeaponProxy = ComponentProxy<MountedWeapon, ProxyIndex("MountedWeapon")>;
using MountedStabilizedTurretProxy = ComponentProxy<MountedStabilizedTurret, ProxyIndex("MountedStabilizedTurret")>;
using ProjectileProxy = ComponentProxy<Projectile, ProxyIndex("Projectile")>;

// "WeaponEntry": one entry of the weapon catalogue (a shared record), one proxy per entry.
class WeaponEntryProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[ProxyIndex("WeaponEntry")];
  using Entry = std::shared_ptr<WeaponEntry>;
  explicit WeaponEntryProxy(Entry e) : _value(std::move(e)) {}
  static std::shared_ptr<WeaponEntryProxy> New(const Entry& e);
  std::any GetValue() const override { return _value; }
  WeaponEntry& entry() const { return *_value; }
  const Entry& shared() const { return _value; }
  std::string ToString() const { return _value ? _value->name : std::string("null"); }

 private:
  Entry _value;
};

// "LoadoutSet": one soldier's five-slot loadout; a script constructor makes an empty one.
class LoadoutSetProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[ProxyIndex("LoadoutSet")];
  using Set = std::shared_ptr<LoadoutSetRef>;
  LoadoutSetProxy() : _value(std::make_shared<LoadoutSetRef>()) {}
  explicit LoadoutSetProxy(Set s) : _value(std::move(s)) {}
  static std::shared_ptr<LoadoutSetProxy> New(const Set& s);
  std::any GetValue() const override { return _value; }
  LoadoutSetRef& set() const { return *_value; }
  std::string ToString() const { return std::string(INFO.scriptName); }

 private:
  Set _value;
};

template <>
struct ProxyClassOf<ProxyIndex("LoadoutSet")> {
  using type = LoadoutSetProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("Weapon")> {
  using type = WeaponProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("MountedWeapon")> {
  using type = MountedWeaponProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("MountedStabilizedTurret")> {
  using type = MountedStabilizedTurretProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("Projectile")> {
  using type = ProjectileProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("WeaponEntry")> {
  using type = WeaponEntryProxy;
};

}  // namespace fp
