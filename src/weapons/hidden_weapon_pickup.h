#pragma once
// SecretWeaponTrigger and HiddenWeaponPickup: trigger volumes that unlock a secret weapon and
// equip it on the player's actor.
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
#include "weapons/secret_trigger_base.h"
#include "weapons/timed_detonation.h"
#include "weapons/weapon_manager.h"

namespace fp {

class HiddenWeaponPickup : public SecretTriggerBase {
 public:
  template <class V>
  void Reflect(V& v) {
    v("autoEquipSlot", autoEquipSlot);
    v("secretSound", secretSound);
    v("entry", entry);
  }
  void Start() override;

  std::shared_ptr<WeaponEntry> entry;

 protected:
  void Give() override;
};

}  // namespace fp
