#pragma once
// Things in a level that give the player or the soldiers nearby something:
// - ItemPickup: a small pickup that pops out, bounces to rest and is collected when the player's
//   actor walks over it (not during its first PICKUP_DELAY seconds); AmmoBoxReserve refills the
//   player's ammunition, TapePickup unlocks the menu music.
// - WeaponPickup: puts a weapon into the loadout of the player (or the player's squad) that comes
//   within reach, with its spare ammunition rounded to whole magazines.
// - SecretWeaponTrigger and HiddenWeaponPickup: trigger volumes that unlock a secret weapon and
//   equip it on the player's actor.
// - ResupplyCrate: refills ammunition and health of every soldier in range every 3 s.
// - Ammobox: the thrown ammunition box that refills the living soldiers around it every 3 s.
// Pickups and triggers fire once per level load; only the player's actor collects them.
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "weapons/weapon_manager.h"

namespace fp {

class Collider;

// The shared part of the two secret triggers: spectators never see them, the player's body
// (layer 9) sets them off once.
class SecretTriggerBase : public MonoBehaviour {
 public:
  static constexpr int PLAYER_LAYER = 9;
  static constexpr float OVERLAY_TIME = 3.5f;

  void Start() override;
  void OnTriggerEnter(Collider* other) override;

  int autoEquipSlot = 0;
  Ref<AudioSource> secretSound;

 protected:
  virtual void Give() = 0;
  // Shows the find in the colour and equips the entry on the player's actor at once.
  void Announce(const std::shared_ptr<WeaponEntry>& found, const char* colorTag);
};

}  // namespace fp
