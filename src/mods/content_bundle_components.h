#pragma once
// The components a content bundle's root template carries: they say what the bundle adds. The
// mod manager reads them when the bundle loads; none has behaviour of its own.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "mods/mutator_entry.h"
#include "weapons/weapon_manager.h"

namespace fp {

class WeaponContentMod : public MonoBehaviour {
 public:
  std::vector<std::shared_ptr<WeaponEntry>> weaponEntries;
  template <class V>
  void Reflect(V& v) {
    v("weaponEntries", weaponEntries);
  }
};

// One vehicle template per vehicle spawn type and one turret template per turret spawn type;
// any may be empty. Registered for documents as "VehicleContentMod".
class VehicleContentModComponent : public MonoBehaviour {
 public:
  Ref<GameObject> jeep, jeepMachineGun, quad, tank, apc, attackBoat, rhib, attackHelicopter, transportHelicopter,
      attackPlane, bombPlane, turretMachineGun, turretAntiTank, turretAntiAir;
  // The template for a vehicle spawn type (none for the types a bundle cannot supply).
  GameObject* GetVehicleTemplate(int vehicleSpawnType) const;
  GameObject* GetTurretTemplate(int turretSpawnType) const;
  template <class V>
  void Reflect(V& v) {
    v("jeep", jeep);
    v("jeepMachineGun", jeepMachineGun);
    v("quad", quad);
    v("tank", tank);
    v("apc", apc);
    v("attackBoat", attackBoat);
    v("rhib", rhib);
    v("attackHelicopter", attackHelicopter);
    v("transportHelicopter", transportHelicopter);
    v("attackPlane", attackPlane);
    v("bombPlane", bombPlane);
    v("turretMachineGun", turretMachineGun);
    v("turretAntiTank", turretAntiTank);
    v("turretAntiAir", turretAntiAir);
  }
};

// Soldier skins by name; a skin's meshes come with the bundle's models.
struct BundleSkin {
  static constexpr const char* TYPE_NAME = "ActorSkin";
  std::string name = "New Skin";
  template <class V>
  void Reflect(V& v) {
    v("name", name);
  }
};

class ActorSkinContentMod : public MonoBehaviour {
 public:
  std::vector<BundleSkin> skins;
  template <class V>
  void Reflect(V& v) {
    v("skins", skins);
  }
};

class MutatorContentMod : public MonoBehaviour {
 public:
  std::vector<MutatorEntry> mutators;
  template <class V>
  void Reflect(V& v) {
    v("mutators", mutators);
  }
};

// Scaling settings of a model that travel with its template; nothing reads them at run time.
class ScalableModel : public MonoBehaviour {
 public:
  float originalScale = 1.0f;
  bool affectUv = true;
  float uvScale = 1.0f;
  template <class V>
  void Reflect(V& v) {
    v("originalScale", originalScale);
    v("affectUv", affectUv);
    v("uvScale", uvScale);
  }
};

// The lowest game build number the bundle supports.
class RequireGameVersion : public MonoBehaviour {
 public:
  int version = 21;
  template <class V>
  void Reflect(V& v) {
    v("version", version);
  }
};

}  // namespace fp
