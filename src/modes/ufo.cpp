/*
 * Flies a hostile saucer that wanders, shoots in bursts, lifts soldiers and vehicles with a beam
 * and finally explodes. While it lives, Update moves and aims it, and FixedUpdate applies the
 * beam's forces. UpdateTurret starts the beam; as long as that runs, flight is slower and the
 * turret rests. Damage leads to Explode, which starts the timers Update follows until it destroys
 * the object.
 */
#include "modes/ufo.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/pathfinding_box.h"
#include "core/extensions.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "player/player_fp_parent.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "world/water_level.h"

namespace fp {
namespace {

float HorizontalDistance(const Vector3& a, const Vector3& b) { return (Extensions::ToGround(a) - Extensions::ToGround(b)).magnitude(); }

}  // namespace

void Ufo::SetExplosionClip(const std::string& name) { explosionClip = name.empty() ? nullptr : ClipLibrary::Get(name); }

void Ufo::Start() {
  roamBounds = Bounds(Vector3::zero(), Vector3::zero());
  for (PathfindingBox* box : FindObjectsOfType<PathfindingBox>()) {
    const Bounds b(box->transform()->position(), box->transform()->localScale());
    // Zero size means no box yet: the first one replaces the bounds, since encapsulating it would
    // stretch them to the origin.
    if (roamBounds.size() == Vector3::zero())
      roamBounds = b;
    else
      roamBounds.Encapsulate(b);
  }
  PickWanderTarget();
  if (Renderer* r = explosionRenderer.get()) explosionMaterial = r->material();
}

void Ufo::PickWanderTarget() {
  Vector3 drift = Random::insideUnitSphere();
  drift.y = 0.0f;
  wanderDrift = drift * 100.0f;
  wanderAction.StartLifetime(Random::Range(1.0f, 2.0f));
  const Vector3 lo = roamBounds.min(), hi = roamBounds.max();
  // The draws in a fixed order (z, y, x), not left to the compiler's order of arguments.
  const float z = Random::Range(lo.z, hi.z);
  const float y = Random::Range(lo.y, hi.y);
  const float x = Random::Range(lo.x, hi.x);
  wanderTarget = Vector3(x, y, z);
  // Without the beam about one pick in ten may lie up to 200 away; the rest, and those made under
  // the beam, stay within 20.
  const float leash = !BeamRunning() && Random::value() < 0.1f ? 200.0f : 20.0f;
  const Vector3 position = transform()->position();
  // A point 500 away under a leash of 20 becomes the point 20 away in the same direction.
  wanderTarget = position + Vector3::ClampMagnitude(wanderTarget - position, leash);
}

void Ufo::Update() {
  if (wanderAction.TrueDone()) PickWanderTarget();
  if (dead) {
    // The sine makes the glow rise and fade: 0 at ratio 0, 1 at 0.5 and 0 again at 1.
    if (explosionMaterial)
      explosionMaterial->SetColor("_TintColor", Color(0.6f, 0.6f, 1.0f, std::sin(dyingAction.Ratio() * Mathf::PI)));
    if (explosionShakeAction.Done() && !shookScreen) {
      shookScreen = true;
      if (PlayerFpParent* rig = PlayerFpParent::instance.get()) rig->ApplyScreenshake(10.0f, 8);
    }
    if (dyingAction.TrueDone()) Destroy(gameObject());
  } else {
    Move();
    if (!BeamRunning()) {
      try {
        UpdateTurret();
      } catch (const std::exception& e) {
        (void)e;  // a failed aim skips this frame's turret; the UFO flies on
      }
    }
  }
  if (GameObject* beam = tractorBeamEffect.get()) beam->SetActive(!dead && BeamRunning());
}

void Ufo::Move() {
  Transform* t = transform();
  Vector3 p = t->position();
  const float dt = Time::deltaTime();
  // A frame of 0.02 s covers 0.04 of the remaining way, or 0.004 under the beam; the clamp keeps a
  // long frame from overshooting the goal.
  const float k = Mathf::Clamp01(dt * (BeamRunning() ? 0.2f : 2.0f));
  const Vector3 goal = wanderTarget + wanderDrift * wanderAction.Ratio();
  const float x = p.x + k * (goal.x - p.x);
  const float z = p.z + k * (goal.z - p.z);
  RaycastHit hit;
  // Ground at height 10, hit within 50 below, gives a target height of 60, or the water level if
  // that is higher. Without a hit the height follows the goal.
  if (Physics::Raycast(p, Vector3::down(), hit, 50.0f, GROUND_MASK, QueryTriggerInteraction::Ignore))
    p.y = Mathf::Lerp(p.y, std::max(hit.point.y + 50.0f, WaterLevel::GetHeight()), dt * 10.0f);
  else
    p.y += k * (goal.y - p.y);
  t->SetPosition(Vector3(x, p.y, z));
}

void Ufo::UpdateTurret() {
  // Each shot restarts the pause, so a new burst waits for the pause drawn at the last shot of the
  // old one.
  if (burstPauseAction.TrueDone() && shotsLeftInBurst == 0) shotsLeftInBurst = Random::Range(2, 6);
  ActorManager* registry = ActorManager::instance.get();
  if (!registry) return;
  const Vector3 position = transform()->position();
  Actor* target = nullptr;
  // Starting from TARGET_RANGE lets one comparison both limit the range and keep the nearest.
  float best = TARGET_RANGE;
  for (const Ref<Actor>& ref : registry->actors) {
    Actor* a = ref.get();
    if (!a || a->dead) continue;
    const float d = (a->Position() - position).magnitude();
    if (d < best) {
      best = d;
      target = a;
    }
  }
  if (!target) return;
  Transform* gun = turret.get();
  const Vector3 d = target->CenterPosition() - (gun ? gun->position() : position);
  // The beam goes before the gun: starting it ends this frame's turret work, and its cooldown
  // starts with it, not at its end.
  if (tractorBeamCooldownAction.TrueDone() && Extensions::ToGround(d).magnitude() < BEAM_START_RANGE) {
    tractorBeamAction.Start();
    tractorBeamCooldownAction.Start();
    return;
  }
  if (!gun) return;
  gun->SetRotation(Quaternion::RotateTowards(gun->rotation(), Quaternion::LookRotation(d), 1000.0f * Time::deltaTime()));
  const Vector3 forward = gun->forward();
  // Taking away the part of d along the barrel leaves the aim error: d (2, 0, 40) with forward (0,
  // 0, 1) leaves (2, 0, 0), whose length 2 is under 3 and allows a shot.
  const Vector3 across = d - forward * Vector3::Dot(d, forward);
  if (across.magnitude() < 3.0f && shotCooldownAction.TrueDone() && shotsLeftInBurst > 0) FireProjectile();
}

void Ufo::FireProjectile() {
  shotCooldownAction.Start();
  if (GameObject* prefab = projectilePrefab.get()) {
    Transform* m = muzzle.get() ? muzzle.get() : transform();
    Instantiate(prefab, m->position(), m->rotation());
  }
  if (ParticleSystem* flash = muzzleFlash.get()) flash->Play();
  if (AudioSource* sound = fireSound.get()) sound->Play();
  --shotsLeftInBurst;
  burstPauseAction.StartLifetime(Random::Range(1.0f, 6.0f));
}

void Ufo::FixedUpdate() {
  if (!BeamRunning()) return;
  try {
    ApplyTractorBeam();
  } catch (const std::exception& e) {
    (void)e;  // a failed pull is dropped; the beam goes on next step
  }
}

void Ufo::ApplyTractorBeam() {
  ActorManager* registry = ActorManager::instance.get();
  if (!registry) return;
  const Vector3 position = transform()->position();
  for (const Ref<Actor>& ref : registry->actors) {
    Actor* a = ref.get();
    if (!a || HorizontalDistance(a->Position(), position) > BEAM_RANGE) continue;
    const Seat* seat = a->seat.get();
    if (!a->dead && !a->fallenOver && !(seat && seat->enclosed)) a->FallOver();
    // Tested again because FallOver may just have changed the state; a living, upright soldier in
    // an enclosed seat is not pulled.
    if (a->dead || a->fallenOver)
      if (ActiveRaggy* raggy = a->ragdoll.get()) PullTowards(raggy->MainRigidbody(), ACTOR_PULL);
  }
  for (const Ref<Vehicle>& ref : registry->vehicles) {
    Vehicle* v = ref.get();
    Rigidbody* body = v ? v->rigidbody.get() : nullptr;
    if (!body) break;
    if (HorizontalDistance(body->position(), position) <= BEAM_RANGE) PullTowards(body, VEHICLE_PULL);
  }
}

void Ufo::PullTowards(Rigidbody* body, float strength) {
  if (!body) return;
  const Vector3 direction = (transform()->position() - body->position()).normalized();
  // The damping grows with speed until it cancels the pull: with no other force, a strength of 20
  // settles at speed 5. Applied as an acceleration, it does not depend on mass.
  body->AddForce(direction * strength - body->velocity() * 4.0f, ForceMode::Acceleration);
}

void Ufo::Damage() {
  // Hits on a dying UFO are ignored, so they cannot start the explosion again.
  if (dead) return;
  --health;
  if (health > 0) {
    if (ParticleSystem* p = damageParticles.get()) p->Play();
    return;
  }
  Explode();
}

void Ufo::Explode() {
  if (ParticleSystem* p = explosionParticles.get()) p->Play();
  explosionShakeAction.Start();
  if (Animation* anim = GetComponent<Animation>(); anim && anim->Find(EXPLOSION_ANIMATION))
    anim->Play(EXPLOSION_ANIMATION, PlayMode::StopAll);
  for (const Ref<GameObject>& go : deactivateOnDeath)
    if (GameObject* g = go.get()) g->SetActive(false);
  dead = true;
  dyingAction.Start();
  if (Rigidbody* body = GetComponent<Rigidbody>()) {
    // A kinematic body does not react to torque, so this comes first to let the wreck tumble.
    body->SetIsKinematic(false);
    body->AddTorque(Random::insideUnitSphere(), ForceMode::VelocityChange);
  }
  if (AudioSource* audio = GetComponent<AudioSource>()) {
    // The running sound ends at once, and the explosion clip follows 1.5 s later.
    audio->Stop();
    audio->clip = explosionClip;
    audio->PlayDelayed(1.5f);
  }
}

}  // namespace fp
