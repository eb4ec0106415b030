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

#include "core/timed_action.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "weapons/fuzed_projectiles.h"
#include "weapons/weapon_manager.h"

namespace fp {

class Actor;
class Collider;
class Material;

class ItemPickup : public MonoBehaviour {
 public:
  static constexpr float PICKUP_DISTANCE = 0.7f;
  static constexpr float PICKUP_MIN_HEIGHT = -0.5f;
  static constexpr float PICKUP_MAX_HEIGHT = 1.5f;
  static constexpr float SPIN_SPEED = 100.0f;
  static constexpr float LAUNCH_HORIZONTAL_SPEED = 2.0f;
  static constexpr float LAUNCH_UP_SPEED = 4.0f;
  static constexpr float PICKUP_DELAY = 1.0f;
  static constexpr int GROUND_MASK = 1;
  // Hits with a normal at least this upright stop the pickup; steeper ones bounce.
  static constexpr float REST_NORMAL_Y = 0.5f;
  static constexpr float BOUNCE_FACTOR = 0.6f;
  static constexpr float REST_SPEED = 1.0f;
  static constexpr float SURFACE_OFFSET = 0.05f;
  static constexpr float GRAVITY_MULTIPLIER = 1.5f;

  template <class V>
  void Reflect(V& v) {
    (void)v;
  }

  void Start() override;
  void Update() override;
  // Whether the pickup was consumed; the base is never collected.
  virtual bool TryPickUp() { return false; }

  TimedAction pickupDelay{PICKUP_DELAY};
  bool moving = false;
  Vector3 velocity;
  Ref<Transform> model;

 protected:
  static Actor* PlayerActor();
};

class AmmoBoxReserve : public ItemPickup {
 public:
  bool TryPickUp() override;
};

class TapePickup : public ItemPickup {
 public:
  static constexpr const char* UNLOCKED_MUSIC_KEY = "unlockedmusic";
  static constexpr float OVERLAY_TIME = 3.5f;
  bool TryPickUp() override;
};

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

class SecretWeaponTrigger : public SecretTriggerBase {
 public:
  template <class V>
  void Reflect(V& v) {
    v("weaponName", weaponName);
    v("autoEquipSlot", autoEquipSlot);
    v("secretSound", secretSound);
  }
  void Start() override;
  // The last catalogue entry of weaponName, or none.
  std::shared_ptr<WeaponEntry> ResolveEntry() const;

  std::string weaponName;
  std::shared_ptr<WeaponEntry> entry;

 protected:
  void Give() override;
};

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

class ResupplyCrate : public MonoBehaviour {
 public:
  static constexpr float RESUPPLY_PERIOD_TIME = 3.0f;

  template <class V>
  void Reflect(V& v) {
    v("range", range);
  }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Resupply();

  float range = 3.0f;
};

class Ammobox : public RigidbodyProjectile {
 public:
  static constexpr float RESUPPLY_RATE = 3.0f;
  static constexpr float RESUPPLY_RANGE = 6.0f;

  template <class V>
  void Reflect(V& v) {
    RigidbodyProjectile::Reflect(v);
  }

  void OnCreated() override;
  void Resupply();
};

}  // namespace fp
