/*
 * Flight and blast meet in Explode: a solid hit reaches it through HandleHit, the water surface
 * through MoveAndCollide and ExplodeAtPoint. Explode ends the flight, has the registry deal the
 * damage, swaps the visuals and leaves the rest to delayed calls: StopSmoke, then CleanupDelayed,
 * which passes the copy to Projectile::Cleanup. StartTravelling brings the hidden body back, so a
 * pooled copy can fly again.
 */
#include "weapons/exploding_projectile.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/routine.h"
#include "frontend/ingame_ui.h"
#include "world/water_level.h"

namespace fp {

void ExplodingProjectile::OnCreated() {
  Projectile::OnCreated();
  audioSource = GetComponent<AudioSource>();
  // Invoke finds these steps by name, so the strings must match those in Explode and StopSmoke.
  RegisterInvokable("Deactivate", [this] { Deactivate(); });
  RegisterInvokable("StopSmoke", [this] { StopSmoke(); });
  RegisterInvokable("CleanupDelayed", [this] { CleanupDelayed(); });
}

void ExplodingProjectile::StartTravelling() {
  Projectile::StartTravelling();
  // A pooled copy comes back switched off by its last blast.
  SetEnabled(true);
  if (trailParticles) trailParticles->Play(true);
  if (impactParticles) impactParticles->Stop(true);
  for (const Ref<Renderer>& r : renderers)
    if (r) r->SetEnabled(true);
}

bool ExplodingProjectile::MoveAndCollide(const Vector3& delta) {
  const float length = delta.magnitude();
  if (explodeAtWaterSurface && length > 0.0f) {
    // The tested path is the step raised by 1.5 m. Falling 2 m a step from 1 m above the water,
    // the ray spans 2.5 to 0.5 m and misses; the next spans 0.5 to -1.5 m and hits, and the blast
    // is set back to the surface.
    const Ray ray(transform()->position() + Vector3::up() * EXPLOSION_WATER_DEPTH, delta);
    RaycastHit surface;
    if (WaterLevel::Raycast(ray, surface, length)) {
      if (ExplodeAtPoint(surface.point) && firedByPlayer) IngameUi::Hit();
      return false;
    }
  }
  return Projectile::MoveAndCollide(delta);
}

Projectile::HitResult ExplodingProjectile::HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) {
  const HitResult result = Projectile::HandleHit(ray, hit, countsAsHit);
  if (result == HitResult::None || result == HitResult::Stutter) return result;
  const Vector3 point = hit.point + hit.normal * EXPLOSION_SOURCE_NORMAL_OFFSET;
  transform()->SetPosition(point);
  // The flag is only raised here: a blast that hurts something counts, and a hit the base class
  // counted stays counted.
  if (Explode(point, hit.normal)) countsAsHit = true;
  return result;
}

void ExplodingProjectile::Cleanup(bool hit) {
  if (hit) {
    // The blast's delayed calls end the copy's life; the flight itself is over.
    EndFlight();
    return;
  }
  Projectile::Cleanup(false);
}

bool ExplodingProjectile::ExplodeAtPoint(const Vector3& point) {
  transform()->SetPosition(point);
  return Explode(point, Vector3::up());
}

bool ExplodingProjectile::Explode(const Vector3& point, const Vector3& normal) {
  EndFlight();
  // An AI shot sets this at 4 m flown, but no longer at exactly 5 m.
  const bool reduceFriendlyDamage = firedByAI && travelDistance < AI_MISFIRE_TRAVEL_DISTANCE_THRESHOLD;
  const bool hitAnything =
      ActorManager::Explode(source.get(), point, explosionConfiguration, armorDamage, reduceFriendlyDamage);
  if (normal.sqrMagnitude() > 0.0f) transform()->SetForward(normal);
  SetEnabled(false);
  for (const Ref<Renderer>& r : renderers)
    if (r) r->SetEnabled(false);
  if (trailParticles) trailParticles->Stop(true);
  if (impactParticles) impactParticles->Play(true);
  if (AudioSource* sound = audioSource.get()) {
    // After a surface hit the point is already 0.3 m out, so the line to the camera starts 0.8 m
    // off the surface.
    RouteBlastSound(sound, point + normal * 0.5f);
    sound->pitch *= Random::Range(0.9f, 1.1f);
    sound->Play();
  }
  if (GameObject* shown = activateOnExplosion.get()) {
    shown->SetActive(true);
    if (deactivateAgainTime > 0.0f) Invoke("Deactivate", deactivateAgainTime);
  }
  Invoke("StopSmoke", smokeTime);
  return hitAnything;
}

void ExplodingProjectile::RouteBlastSound(AudioSource* sound, const Vector3& point) {
  if (Camera* camera = Camera::main()) {
    const Vector3 eye = camera->transform()->position();
    // Linecast is true when something blocks the line, so the last argument is true for a clear
    // one.
    GameManager::UpdateSoundOutputGroupCombat(sound, Vector3::Distance(point, eye),
                                              !Physics::Linecast(point, eye, SOUND_BLOCKING_MASK));
  }
}

void ExplodingProjectile::Deactivate() {
  if (GameObject* shown = activateOnExplosion.get()) shown->SetActive(false);
}

void ExplodingProjectile::StopSmoke() {
  if (impactParticles) impactParticles->Stop(true);
  Invoke("CleanupDelayed", CLEANUP_TIME);
}

void ExplodingProjectile::CleanupDelayed() { Projectile::Cleanup(false); }

}  // namespace fp
