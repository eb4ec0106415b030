/*
 * Runs a hovering ghost through a wander routine, a per-frame update and, while it fights, an
 * attack routine. WanderRoutine asks the seeker for paths and Move uses up their waypoints, in
 * combat too. Think switches inCombat and so starts or stops AttackRoutine, whose charging flag
 * marks the time in which hits can cost a life. Damage only adds to push; Update tests push
 * against 1 and calls LoseLife. A roamer skips Think, so its Update only moves it and checks how
 * near the player is.
 */
#include "missions/haunted/ghost.h"

#include <algorithm>
#include <cmath>

#include "actors/actor.h"
#include "ai/pathfinding_manager.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"
#include "missions/haunted/spirit_track.h"
#include "player/fps_actor_controller.h"
#include "player/player_fp_parent.h"
#include "world/lifetime.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {

// The ghosts' own random stream: a ghost placed by a level leaves the game's shared stream (and so
// the course of a seeded match) alone.
constexpr uint32_t STREAM_SEED = 0x6057u;
// Built on the first call, so its use does not depend on the order in which globals of different
// files are initialized.
RandomGenerator& Stream() {
  static RandomGenerator stream(STREAM_SEED);
  return stream;
}
// The run's reset seeds the stream as at start.
const bool kGhostStreamReset = RunReset::Add("GhostStream", [] { Stream().InitState(STREAM_SEED); });

Actor* PlayerActor() {
  FpsActorController* p = FpsActorController::instance.get();
  return p ? p->actor.get() : nullptr;
}

void Shake(float magnitude, int kicks) {
  if (PlayerFpParent* p = PlayerFpParent::instance.get()) p->ApplyScreenshake(magnitude, kicks);
}

// The height difference is dropped so that the ghost stays upright. An offset shorter than 0.1 mm
// gives no usable direction and leaves the rotation as it is.
void TurnTowards(Transform* t, Vector3 offset, float degreesPerSecond) {
  offset.y = 0.0f;
  if (offset.sqrMagnitude() < 1e-8f) return;
  t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(offset.normalized()),
                                           degreesPerSecond * Time::deltaTime()));
}

}  // namespace

bool Ghost::Damage(Actor*, float, float, bool, bool, bool, const Vector3&, const Vector3&, const Vector3&, bool) {
  // Every hit pushes, whatever it is; only a charging ghost loses a life from it (Update).
  push += PUSH_PER_HIT;
  // Each hit restarts the 0.3 s delay, so push falls only once the hits pause. From zero and
  // without decay it takes 15 hits to reach 1: 14 give 0.98, 15 give 1.05.
  pushDecayDelay.Start();
  if (ParticleSystem* p = takeDamageParticles.get()) p->Emit(10);
  return true;
}

void Ghost::Awake() { canHurtByMagma = true; }

void Ghost::Start() {
  homePosition = transform()->position();
  team = -1;
  // Explode detaches the particles' object before the ghost is destroyed, so a source found on it
  // can play to its end.
  if (explodeParticles && !explodeAudio) explodeAudio = explodeParticles->GetComponent<AudioSource>();
  for (ParticleSystem* p : {coreParticles.get(), chargeParticles.get(), burstParticles.get()})
    if (p) p->Stop();
  if (!seeker) seeker = GetComponent<Seeker>();
  // Update does not call Think before this runs out, so a guard cannot engage in its first 5 s.
  thinkTimer.StartLifetime(5.0f);
  StartRoutine(WanderRoutine());
}

// Keeps running in combat. It asks for a path only when no waypoints are left, so after a failed
// request it tries again 3 to 7 s later.
Routine Ghost::WanderRoutine() {
  co_await Wait::Seconds(2.0f);
  while (true) {
    co_await Wait::Seconds(Stream().Range(3.0f, 7.0f));
    if (waypoints.empty()) PickWanderTarget();
  }
}

void Ghost::PickWanderTarget() {
  waypoints.clear();
  // A guard stays around its home, while a roamer takes each target from where it stands and can
  // drift away without limit.
  const Vector3 centre = isRoamer ? transform()->position() : homePosition;
  Vector3 r = Stream().insideUnitSphere();
  r.y = 0.0f;
  const Vector3 target = centre + r * WANDER_RADIUS;
  if (!seeker) return;
  seeker->StartPath(transform()->position(), target, [this](const NavPath& path) {
    if (path.error) return;
    lastWaypointDistance = std::numeric_limits<float>::max();
    waypoints = path.vectorPath;
  }, PathfindingManager::infantryGraphMask);
}

// The bob runs from 0 to 0.2 m and so does not sink below the rest height. The life test comes
// before the hitbox switch, so the hitbox goes off in the same frame in which a life is lost.
void Ghost::Update() {
  // 1
  if (Animator* a = animator.get())
    a->transform()->SetLocalPosition(Vector3(0.0f, std::sin(Time::time() * BOB_FREQUENCY) * BOB_AMPLITUDE + BOB_AMPLITUDE, 0.0f));
  // 2
  if (!isRoamer && thinkTimer.TrueDone()) Think();
  // 3
  Move();
  if (Animator* a = animator.get()) {
    a->SetBool("moving", !waypoints.empty() && !inCombat);
    a->SetBool("combat", inCombat);
  }
  // 4
  if (pushDecayDelay.TrueDone()) push = Mathf::MoveTowards(push, 0.0f, PUSH_DECAY * Time::deltaTime());
  if (Animator* a = animator.get()) a->SetFloat("push", push);
  // 5
  if (charging && push >= 1.0f) {
    // LeaveCombat, called from here, clears charging; without that a push still above 1 would cost
    // another life in the next frame. Push gathered before the charge counts as well.
    LoseLife();
    if (IsPendingDestroy()) return;
  }
  // 6
  if (GameObject* h = hitbox.get()) h->SetActive(charging);
  // 7
  if (isRoamer) {
    FpsActorController* pc = FpsActorController::instance.get();
    Actor* player = PlayerActor();
    if ((player && Vector3::Distance(player->Position(), transform()->position()) < DISENGAGE_DISTANCE) ||
        (pc && pc->inPhotoMode))
      Explode(true);
  }
}

void Ghost::Move() {
  if (waypoints.empty()) return;
  Transform* t = transform();
  Vector3 offset = waypoints.front() - t->position();
  offset.y = 0.0f;
  float d = offset.magnitude();
  // The zero vector stands in for the direction when the ghost is exactly on the waypoint, which
  // avoids a division by zero.
  Vector3 next = t->position() + (d > 0.0f ? offset / d : Vector3()) * MOVE_SPEED * Time::deltaTime();
  RaycastHit hit;
  // The ray starts 2 m above the next position and is 6 m long, so it finds ground up to 4 m
  // below. Without a hit the ghost keeps its height.
  if (Physics::Raycast(next + Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), hit, 6.0f, GROUND_MASK)) next = hit.point;
  t->SetPosition(next);
  // In combat Think turns the ghost to the player, and turning here too would work against it.
  if (!inCombat) TurnTowards(t, offset, TURN_SPEED);
  // A distance that no longer shrinks means the waypoint was overstepped, as a long frame can do;
  // it then counts as reached, or the ghost would swing around it.
  if (d < WAYPOINT_REACHED || d >= lastWaypointDistance) {
    waypoints.erase(waypoints.begin());
    d = std::numeric_limits<float>::max();
  }
  lastWaypointDistance = d;
}

void Ghost::Think() {
  Actor* player = PlayerActor();
  const float d = player ? Vector3::Distance(transform()->position(), player->Position()) : std::numeric_limits<float>::max();
  if (!inCombat) {
    if (player && !player->dead && d < ENGAGE_DISTANCE) EnterCombat();
    return;
  }
  // Combat starts below 30 m but ends only beyond 60 m, so a player at 45 m changes neither state.
  // Distance does not break off a charge, but a dead or missing player does.
  if ((d > DISENGAGE_DISTANCE && !charging) || !player || player->dead) {
    LeaveCombat();
    return;
  }
  TurnTowards(transform(), player->Position() - transform()->position(), COMBAT_TURN_SPEED);
}

void Ghost::EnterCombat() {
  inCombat = true;
  attackRoutine = StartRoutine(AttackRoutine());
  if (ParticleSystem* p = coreParticles.get()) p->Play();
}

void Ghost::LeaveCombat() {
  inCombat = false;
  charging = false;
  if (Animator* a = animator.get()) a->SetBool("charge", false);
  // Only the attack routine is stopped. A burst runs as a routine of its own and still fires its
  // remaining projectiles.
  if (attackRoutine) StopRoutine(attackRoutine);
  attackRoutine = {};
  if (ParticleSystem* p = coreParticles.get()) p->Stop();
  if (ParticleSystem* p = chargeParticles.get()) p->Stop();
}

void Ghost::FireProjectile(GameObject* prefab, float spread) {
  Actor* player = PlayerActor();
  Transform* muzzle = core ? core.get() : transform();
  if (!prefab || !player) return;
  // The spread is added to a unit vector: 0.005 turns the shot by at most about 0.3 degrees.
  const Vector3 dir = (player->CenterPosition() - muzzle->position()).normalized() + Stream().insideUnitSphere() * spread;
  Instantiate(prefab, muzzle->position(), Quaternion::LookRotation(dir));
}

Routine Ghost::AttackRoutine() {
  co_await Wait::Seconds(4.0f);
  while (true) {
    const int bursts = Stream().Range(2, 5);
    for (int count = 0; count < bursts; ++count) {
      if (Animator* a = animator.get()) a->SetTrigger("attack");
      if (ParticleSystem* p = coreParticles.get()) p->Stop();
      if (ParticleSystem* p = burstParticles.get()) p->Play();
      co_await Wait::Seconds(0.1f);
      if (AudioSource* s = audio.get(); s && burstFire) s->PlayOneShot(burstFire);
      if (ParticleSystem* p = coreParticles.get()) p->Play();
      StartBurst();
      co_await Wait::Seconds(Stream().Range(1.5f, 3.0f));
    }
    if (Animator* a = animator.get()) a->SetBool("charge", true);
    // From here until the flag is cleared 5 s later, Update keeps the hitbox active and lets push
    // cost a life.
    charging = true;
    if (ParticleSystem* p = chargeParticles.get()) p->Play();
    co_await Wait::Seconds(CHARGE_TIME);
    if (ParticleSystem* p = chargeParticles.get()) p->Stop();
    if (ParticleSystem* p = coreParticles.get()) p->Stop();
    charging = false;
    if (Animator* a = animator.get()) a->SetTrigger("attack");
    if (ParticleSystem* p = burstParticles.get()) p->Play();
    if (AudioSource* s = audio.get(); s && chargeFire) s->PlayOneShot(chargeFire);
    co_await Wait::Seconds(0.1f);
    FireProjectile(heavyProjectile.get(), 0.005f);
    if (Animator* a = animator.get()) a->SetBool("charge", false);
    if (ParticleSystem* p = coreParticles.get()) p->Play();
    co_await Wait::Seconds(4.0f);
  }
}

void Ghost::StartBurst() { StartRoutine(BurstRoutine()); }

Routine Ghost::BurstRoutine() {
  Actor* player = PlayerActor();
  Transform* muzzle = core ? core.get() : transform();
  // The aim is taken once, so a moving player can leave the line of fire, while the muzzle
  // position is read anew for each projectile.
  const Vector3 dir = player ? (player->CenterPosition() - muzzle->position()).normalized() : transform()->forward();
  for (int i = 0; i < BURST_SIZE; ++i) {
    co_await Wait::Seconds(BURST_INTERVAL);
    ++projectilesFired;
    if (lightProjectile)
      Instantiate(lightProjectile.get(), muzzle->position(), Quaternion::LookRotation(dir + Stream().insideUnitSphere() * 0.3f));
  }
}

void Ghost::LoseLife() {
  --lives;
  if (lives > 0) {
    // Holds Think back for 3 s, so the ghost cannot re-enter combat at once even with the player
    // beside it.
    thinkTimer.StartLifetime(3.0f);
    Shake(15.0f, 10);
    if (AudioSource* s = audio.get(); s && takeDamageSound) s->PlayOneShot(takeDamageSound);
    if (ParticleSystem* p = explodeParticles.get()) p->Play();
    LeaveCombat();
    return;
  }
  Explode(false);
  if (SpiritTrack* track = SpiritTrack::instance.get()) track->NextTrack();
}

void Ghost::Explode(bool silent) {
  if (ParticleSystem* p = explodeParticles.get()) {
    // Taken off the ghost, or the effect would be destroyed with it; the added Lifetime of 10 s
    // then limits how long it stays.
    p->transform()->SetParent(nullptr, true);
    p->gameObject()->AddComponent<Lifetime>()->lifetime = 10.0f;
    p->Play();
  }
  if (!silent) {
    if (AudioSource* s = explodeAudio.get()) s->Play();
    Shake(50.0f, 20);
  }
  Object::Destroy(gameObject());
}

}  // namespace fp
