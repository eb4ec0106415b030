#include "world/blood_particle.h"

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/time.h"
#include "modes/game_mode_parameters.h"
#include "weapons/decal_manager.h"

namespace fp {

void BloodParticle::Start() { expireTime_ = Time::time() + lifetime; }

void BloodParticle::Update() {
  if (Time::time() > expireTime_) {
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
    DecalManager::AddDecal(hit.point, hit.normal, decalSize, DecalManager::BloodDecalType(team));
    const GameModeParameters* params = GameManager::GameParameters();
    if (params && params->bloodExplosions) ActorManager::CreateBloodExplosion(hit);
    Destroy(gameObject());
    return;
  }
  transform()->SetPosition(transform()->position() + step);
}

}  // namespace fp
