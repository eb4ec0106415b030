#include "weapons/grenade_projectile.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/time.h"
#include "frontend/ingame_ui.h"
#include "weapons/decal_manager.h"
#include "world/water_level.h"

namespace fp {

namespace {
constexpr float SURFACE_GAP = 0.01f;
constexpr float FLEE_FUSE_MARGIN = 0.5f;
constexpr float MIN_FLEE_SCHEDULE = 0.5f;
constexpr float FLEE_RANGE_FACTOR = 0.8f;
constexpr float DECAL_RAY = 1.0f;
}  // namespace

void GrenadeProjectile::OnCreated() {
  Projectile::OnCreated();
  RegisterInvokable("Flee", [this] { Flee(); });
  RegisterInvokable("ArmGround", [this] { ArmGround(); });
  RegisterInvokable("Explode", [this] { Explode(); });
  RegisterInvokable("Deactivate", [this] { Deactivate(); });
  RegisterInvokable("Cleanup", [this] { CleanupObject(); });
}

void GrenadeProjectile::StartTravelling() {
  MarkLaunched();
  Actor* shooter = source.get();
  firedByAI = shooter && shooter->aiControlled;
  firedByPlayer = shooter && !shooter->aiControlled;
  velocity = transform()->forward() * configuration.speed;
  rotationAxis = Random::onUnitSphere();
  angularSpeed = ROTATION_SPEED_MAGNITUDE;
  const float lifetime = configuration.lifetime;
  if (lifetime - FLEE_BEFORE_FUSE_TIME > MIN_FLEE_SCHEDULE) Invoke("Flee", lifetime - FLEE_BEFORE_FUSE_TIME);
  detonationTime = Time::time() + lifetime;
  Invoke(onlyDetonateOnGround ? "ArmGround" : "Explode", lifetime);
}

void GrenadeProjectile::FrameStep() {
  if (exploded) return;
  const float dt = Time::deltaTime();
  velocity += Physics::gravity() * dt;
  const Vector3 step = velocity * dt;
  const float length = step.magnitude();
  Transform* t = transform();
  const Vector3 start = t->position();
  RaycastHit hit;
  // The sweep also spans the gap a bounce leaves above the surface, so a grenade at rest meets the
  // ground at every step whatever the frame time (and a ground-detonated one goes off once still).
  bool met = length > 0.0f && Physics::SphereCast(Ray(start, step), radius, hit, 2.0f * length + SURFACE_GAP, LAYER_MASK);
  // A sweep that starts with the sphere touching or inside a surface reports nothing, or a hit at
  // no distance whose point and normal do not set the sphere back on top (the normal may even face
  // down). Then the grenade meets the ground where the vertical line through its centre, a radius
  // above and below, crosses it (the sphere already overlaps the ground), or else where its centre
  // line from a radius above the start to the step's end does (it goes under on this step). So a
  // grenade never ends a step inside the ground it touches; one already leaving the surface is only
  // set back on it. A hit at no distance facing along the step with no such crossing is none.
  bool leaving = false;
  if (length > 0.0f && (!met || hit.distance <= 0.0f)) {
    const Vector3 raised = start + Vector3::up() * radius;
    RaycastHit crossing;
    if (Physics::Linecast(raised, start - Vector3::up() * radius, crossing, LAYER_MASK) ||
        Physics::Linecast(raised, start + step, crossing, LAYER_MASK)) {
      hit = crossing;
      met = true;
      leaving = Vector3::Dot(velocity, hit.normal) >= 0.0f;
    } else if (met && Vector3::Dot(hit.normal, step) >= 0.0f) {
      met = false;
    }
  }
  if (met) {
    t->SetPosition(hit.point + hit.normal * (radius + SURFACE_GAP));
    if (!leaving) {
      const Vector3 r = velocity - hit.normal * ((1.0f + bounciness) * Vector3::Dot(velocity, hit.normal));
      const Vector3 d = r * bounceDrag;
      velocity = r - d;
      rotationAxis = t->InverseTransformDirection((Vector3::Cross(d, Vector3::up()) + rotationAxis).normalized());
      angularSpeed = -ROTATION_SPEED_MAGNITUDE * d.magnitude();
      if (groundDetonationArmed && velocity.magnitude() < groundDetonationSpeedThreshold) {
        Explode();
        return;
      }
    }
  } else {
    t->SetPosition(start + step);
  }
  RaycastHit water;
  if (length > 0.0f && WaterLevel::Raycast(Ray(start, step), water, length)) GameManager::CreateSplashEffect(false, water.point);
  t->SetRotation(t->rotation() * Quaternion::AngleAxis(angularSpeed * dt, rotationAxis));
}

void GrenadeProjectile::Flee() {
  if (exploded) return;
  if (velocity.magnitude() >= FLEE_SPEED) {
    Invoke("Flee", FLEE_RECHECK_TIME);
    return;
  }
  const float range = std::max(FLEE_RANGE_FACTOR * std::max(explosionConfiguration.balanceRange,
                                                            explosionConfiguration.damageRange),
                               MAX_FLEE_RANGE);
  ActorManager::MakeActorsFleeFrom(transform()->position(), range, detonationTime - Time::time() - FLEE_FUSE_MARGIN,
                                   FLEE_RANGE_FACTOR * range, true);
}

void GrenadeProjectile::Explode() {
  if (exploded) return;
  exploded = true;
  Transform* t = transform();
  const Vector3 point = t->position();
  Actor* shooter = source.get();
  if (ActorManager::Explode(shooter, point, explosionConfiguration, armorDamage, false) && shooter &&
      !shooter->aiControlled)
    IngameUi::Hit();
  t->SetRotation(Quaternion::LookRotation(Vector3::up(), Vector3::back()));
  RaycastHit ground;
  if (Physics::Raycast(point, Vector3::down(), ground, DECAL_RAY, 1))
    DecalManager::AddDecal(ground.point, ground.normal, Random::Range(1.0f, 2.0f), DecalManager::DecalType::Impact);
  SetEnabled(false);
  for (const Ref<Renderer>& r : renderers)
    if (r) r->SetEnabled(false);
  if (ParticleSystem* particles = GetComponent<ParticleSystem>()) particles->Play(true);
  if (AudioSource* sound = GetComponent<AudioSource>()) {
    ExplodingProjectile::RouteBlastSound(sound, point + Vector3::up() * 0.5f);
    sound->pitch = Random::Range(0.9f, 1.1f);
    sound->Play();
  }
  if (GameObject* shown = activateOnExplosion.get()) {
    shown->SetActive(true);
    if (deactivateAgainTime > 0.0f) Invoke("Deactivate", deactivateAgainTime);
  }
  Invoke("Cleanup", cleanupTime);
}

void GrenadeProjectile::Deactivate() {
  if (GameObject* shown = activateOnExplosion.get()) shown->SetActive(false);
}

void GrenadeProjectile::CleanupObject() { Destroy(gameObject()); }

}  // namespace fp
