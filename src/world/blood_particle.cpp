#include "world/blood_particle.h"

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/time.h"
#include "core/game_mode_parameters.h"
#include "weapons/decal_manager.h"

namespace fp {

namespace {

bool BloodExplosionsOn() {
  const GameModeParameters* params = GameManager::GameParameters();
  return params && params->bloodExplosions;
}

}  // namespace

void BloodParticle::Start() {
  if (BloodExplosionsOn()) {
    endTime = Time::time() + LIFETIME_BLOOD_EXPLOSIONS;
    transform()->SetLocalScale(Vector3(0.6f, 0.6f, 0.6f));
  } else {
    endTime = Time::time() + LIFETIME;
  }
}

void BloodParticle::Update() {
  if (Time::time() > endTime) {
    Destroy(gameObject());
    return;
  }
  const float dt = Time::deltaTime();
  velocity += Physics::gravity() * dt;
  const Vector3 step = velocity * dt;
  const float length = step.magnitude();
  if (length <= 0.0f) return;
  // The ray starts a little behind the drop: physics rays miss a surface that lies within a few
  // centimetres of their start, and the drop may have come that close last frame.
  const Vector3 dir = step / length;
  RaycastHit hit;
  if (Physics::Raycast(transform()->position() - dir * RAY_BACKOFF, dir, hit, length + RAY_BACKOFF, GROUND_MASK)) {
    if (!hit.rigidbody) {
      if (BloodExplosionsOn()) ActorManager::CreateBloodExplosion(hit);
      DecalManager::AddDecal(hit.point, hit.normal, Random::Range(MIN_DECAL_SIZE, MAX_DECAL_SIZE),
                             DecalManager::BloodDecalType(team));
    }
    Destroy(gameObject());
    return;
  }
  transform()->SetPosition(transform()->position() + step);
}

}  // namespace fp
