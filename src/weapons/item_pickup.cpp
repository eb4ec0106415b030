/*
 * Launches a pickup in a random direction, moves it by its own ray casts and gravity until it
 * rests, and offers it to the player's actor when that is close. Start sets the velocity and the
 * delay that Update then reads.
 */
#include "weapons/item_pickup.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/runtime/time.h"
#include "core/extensions.h"

namespace fp {

Actor* ItemPickup::PlayerActor() {
  ActorManager* registry = ActorManager::instance.get();
  return registry ? registry->player.get() : nullptr;
}

void ItemPickup::Start() {
  // Flattening the unit vector without normalizing it again gives a horizontal speed between 0 and
  // LAUNCH_HORIZONTAL_SPEED.
  Vector3 horizontal = Random::onUnitSphere();
  horizontal.y = 0.0f;
  velocity = horizontal * LAUNCH_HORIZONTAL_SPEED + Vector3(0, LAUNCH_UP_SPEED, 0);
  pickupDelay.Start();
  moving = true;
  Transform* t = transform();
  model = t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

void ItemPickup::Update() {
  const float dt = Time::deltaTime();
  const Vector3 position = transform()->position();
  if (Actor* player = PlayerActor()) {
    const Vector3 p = player->Position();
    const float dy = position.y - p.y;
    // TryPickUp comes last because it may consume the pickup; when it returns false the object
    // stays and is tried again next frame.
    if (dy > PICKUP_MIN_HEIGHT && dy < PICKUP_MAX_HEIGHT && pickupDelay.TrueDone() &&
        Extensions::HorizontalDistance(position, p) < PICKUP_DISTANCE && TryPickUp()) {
      Destroy(gameObject());
      return;
    }
  }
  if (moving) {
    const Vector3 step = velocity * dt;
    const float length = step.magnitude();
    RaycastHit hit;
    if (length > 0.0f && Physics::Raycast(position, step / length, hit, length, GROUND_MASK)) {
      if (hit.normal.y >= REST_NORMAL_Y) {
        moving = false;
      } else {
        velocity = Vector3::Reflect(velocity, hit.normal) * BOUNCE_FACTOR;
        if (velocity.magnitude() < REST_SPEED) moving = false;
      }
      // Lifted off the surface so that the next ray does not start on it.
      transform()->SetPosition(hit.point + hit.normal * SURFACE_OFFSET);
    } else {
      transform()->SetPosition(position + step);
    }
    velocity += Physics::gravity() * (GRAVITY_MULTIPLIER * dt);
  }
  if (Transform* m = model.get()) m->Rotate(Vector3(0, SPIN_SPEED * dt, 0));
}

}  // namespace fp
