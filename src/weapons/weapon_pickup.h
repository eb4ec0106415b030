#pragma once
// WeaponPickup: puts a weapon into the loadout of the player (or the player's squad) that comes
// within reach, with its spare ammunition rounded to whole magazines.
// Pickups and triggers fire once per level load; only the player's actor collects them.
#include <memory>
#include <string>

#include "core/timed_action.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "weapons/proximity_fuze_projectile.h"
#include "weapons/remote_detonated_projectile.h"
#include "weapons/rigidbody_projectile.h"
#include "weapons/rocket.h"
#include "weapons/timed_detonation.h"
#include "weapons/weapon_manager.h"

namespace fp {

class Actor;
class Material;

class WeaponPickup : public MonoBehaviour {
 public:
  static constexpr float REACH_HORIZONTAL = 1.0f;
  static constexpr float REACH_VERTICAL = 2.0f;

  template <class V>
  void Reflect(V& v) {
    v("entry", entry);
    v("slot", slot);
    v("autoEquip", autoEquip);
    v("affectSquadmates", affectSquadmates);
    v("modelParent", modelParent);
    v("audio", audio);
    v("spareAmmoMultiplier", spareAmmoMultiplier);
  }

  void Start() override;
  void Update() override;
  // Gives the weapon to the player's actor, or to every member of the player's squad.
  void Give();
  // Equips the entry on one actor and rounds its spare ammunition to whole magazines.
  Weapon* GiveTo(Actor* actor);
  // The spare ammunition as a whole number of magazines (halves to the even number).
  static int RoundedSpareAmmo(int spare, int magazine, float multiplier);

  std::shared_ptr<Material> blueprintMaterial;
  std::shared_ptr<WeaponEntry> entry;
  int slot = 0;
  bool autoEquip = false;
  bool affectSquadmates = false;
  Ref<Transform> modelParent;
  Ref<AudioSource> audio;
  float spareAmmoMultiplier = 1.0f;
};

}  // namespace fp
