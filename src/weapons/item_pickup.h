#pragma once
// ItemPickup: a small pickup that pops out, bounces to rest and is collected when the player's
// actor walks over it (not during its first PICKUP_DELAY seconds); AmmoBoxReserve refills the
// player's ammunition, TapePickup unlocks the menu music.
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

}  // namespace fp
