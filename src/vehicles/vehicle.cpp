/*
 * Runs a vehicle's whole life: seats and ownership, squad claims, damage, fire, death, explosion
 * and repair. Seats report through OccupantEntered and OccupantLeft, which update the team, the
 * sounds and the slow decay of an abandoned vehicle. Damage leads to Die either directly or
 * through a burning phase counted down in FixedUpdate; Die then schedules Explode and Cleanup by
 * name, and Revive cancels them. FixedUpdate also refreshes the cached matrices and local velocity
 * that the ram check, the obstacle test and the animator read.
 */
#include "vehicles/vehicle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <exception>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "actors/hitbox.h"
#include "ai/squad.h"
#include "ai/squad_order_point.h"
#include "core/game_effects.h"
#include "core/game_manager.h"
#include "core/smath.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "frontend/ingame_ui.h"
#include "modes/vehicle_spawner.h"
#include "mods/mod_manager.h"
#include "player/fps_actor_controller.h"
#include "player/player_fp_parent.h"
#include "vehicles/mounted_weapon.h"
#include "vehicles/seat.h"
#include "weapons/destructible.h"
#include "weapons/target_seeking_missile.h"
#include "world/rigidbody_failsafe.h"
#include "world/water_level.h"

namespace fp {
namespace {

bool IsFinite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The output is cut off at the buffer size, so huge coordinates shorten the text and do not
// overflow.
std::string VectorText(const Vector3& p) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buffer;
}

// Both name and type must match; a parameter of another type under the same name does not count.
bool HasFloatParameter(const Animator& animator, std::string_view name) {
  for (const AnimatorControllerParameter& p : animator.parameters())
    if (p.name == name && p.type == AnimatorControllerParameterType::Float) return true;
  return false;
}

}  // namespace

Vehicle::Vehicle() { SetName("Vehicle"); }

// The strings must match those passed to Invoke, InvokeRepeating and CancelInvoke. Explode is
// called virtually, so a derived vehicle's version runs.
void Vehicle::RegisterInvokables() {
  RegisterInvokable("AutoDamage", [this] { AutoDamage(); });
  RegisterInvokable("Explode", [this] { Explode(); });
  RegisterInvokable("Cleanup", [this] { Cleanup(); });
}

void Vehicle::Awake() {
  // Named calls are bound to this instance, so a copy made from a template registers its own.
  RegisterInvokables();
  // 1.
  isHuge = avoidanceSize.x * avoidanceSize.y > 200.0f;
  rigidbody = GetComponent<Rigidbody>();
  // 5. Read before the engine silences its own source, which may be this same one.
  if (AudioSource* interior = interiorAudioSource.get()) {
    interior->outputAudioMixerGroup = GameEffects::GetSoundOutputGroupVehicleInterior();
    // Update overwrites the source's volume each frame, so the authored value has to be kept apart
    // as the scale.
    interiorBaseVolume = interior->volume;
  }
  // 2. The engine takes the object's own audio source and starts silent.
  engine.SetAudioSource(GetComponent<AudioSource>());
  engine.Reset();
  // 3.
  if (Rigidbody* rb = rigidbody.get()) {
    localCenterOfMass = rb->centerOfMass();
    // Limits how fast physics pushes the body out of an overlap, so a vehicle placed inside
    // something is not shot away.
    rb->SetMaxDepenetrationVelocity(10.0f);
  }
  // 4.
  countermeasureCooldownAction = TimedAction(countermeasuresCooldown);
  countermeasureActiveAction = TimedAction(countermeasuresActiveTime);
  // 6.
  if (Animator* a = animator.get()) {
    // One name stands for its group: "velocity x" for three parameters and "input w" for four. The
    // search is done once here and Update tests only the flags.
    animatorHasVelocity = HasFloatParameter(*a, "velocity x");
    animatorHasInput = HasFloatParameter(*a, "input w");
  }
  // 7.
  if (Rigidbody* rb = rigidbody.get())
    if (GameObject* body = rb->gameObject()) body->GetOrAddComponent<RigidbodyFailsafe>();
  // 8.
  health = maxHealth;
  colliders.clear();
  if (GameObject* go = gameObject())
    for (Collider* c : go->GetComponentsInChildren<Collider>(true)) colliders.emplace_back(c);
  if (Transform* sensor = blockSensor.get()) blockSensorOrigin = sensor->localPosition();
  // Starts the arming delay, so a newly placed vehicle does not ram at once.
  ramArmAction.Start();
  // Gives ResetToSafePosition a target even if the position breaks before the first physics step.
  lastSafePosition = transform()->position();
  // The first FixedUpdate may run the ram check before it refreshes the matrices, so they need a
  // value now.
  cachedLocalToWorldMatrix = transform()->localToWorldMatrix();
  cachedWorldToLocalMatrix = cachedLocalToWorldMatrix.inverse();
  // 9. In a match the vehicle offers squads an order to enter it.
  if (GameManager::IsIngame() && gameObject()) {
    SquadOrderPoint* point = gameObject()->AddComponent<SquadOrderPoint>();
    point->type = SquadOrderPoint::Type::Enter;
    point->targetText = name;
    squadOrderPoint = point;
  }
}

void Vehicle::Start() {
  try {
    // Register handles its own failure, so the team marker is still set when registration fails.
    Register();
    ApplyTeamColor();
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  } catch (...) {
    ModManager::HandleModException("vehicle start");
  }
}

// A failure is logged and not passed on. Revive calls this too, because Die takes the vehicle off
// the manager's list.
void Vehicle::Register() {
  try {
    ActorManager::RegisterVehicle(this);
  } catch (...) {
    Log::Error("Vehicle " + (gameObject() ? gameObject()->name() : std::string()) +
               " could not be registered with ActorManager");
  }
}

void Vehicle::ApplyTeamColor() {
  GameObject* marker = m_Jiantou.get();
  if (!marker) return;
  // The marker is hidden first and comes back only for teams 0 and 1, so an owner of -1 leaves it
  // off.
  marker->SetActive(false);
  if (ownerTeam != 0 && ownerTeam != 1) return;
  Transform* t = marker->transform();
  marker->SetActive(true);
  // Child 0 marks team 1, child 1 team 0.
  if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(ownerTeam == 1);
  if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(ownerTeam == 0);
}

void Vehicle::Update() {
  // Smoke and fire go out in water, except just after the explosion.
  if (explosionAction.TrueDone())
    for (ParticleSystem* p : {smokeParticles.get(), fireParticles.get()})
      if (p && WaterLevel::IsInWater(p->transform()->position())) p->Stop();
  // The check comes after the particle step, so wrecks lying in water are put out too.
  if (dead) return;
  // The interior sound follows the engine: an engine volume of 0.5 and a base of 0.8 give 0.4, and
  // without an engine source it is silent.
  if (AudioSource* interior = interiorAudioSource.get())
    interior->volume = (engine.audio ? engine.audio->volume : 0.0f) * interiorBaseVolume;
  engine.Update(Time::deltaTime());
  if (engine.audio || engine.throttleAudioSource) {
    bool enclosedPlayerSeat = false;
    if (playerIsInside)
      for (const Ref<Seat>& s : seats)
        if (s && s->occupant && !s->occupant->aiControlled) enclosedPlayerSeat = s->enclosed;
    // Chosen again each frame, since distance, visibility and the player's seat can change.
    auto group = GameManager::GetSoundOutputGroupVehicle(playerDistance, playerIsInside, canSeePlayer, enclosedPlayerSeat);
    if (AudioSource* a = engine.audio.get()) a->outputAudioMixerGroup = group;
    if (AudioSource* t = engine.throttleAudioSource.get()) t->outputAudioMixerGroup = group;
  }
  if (Animator* a = animator.get(); a && a->hasController()) {
    if (animatorHasVelocity) {
      a->SetFloat("velocity x", localVelocity.x);
      a->SetFloat("velocity y", localVelocity.y);
      a->SetFloat("velocity z", localVelocity.z);
    }
    if (animatorHasInput) {
      a->SetFloat("input x", animatorInput.x);
      a->SetFloat("input y", animatorInput.y);
      a->SetFloat("input z", animatorInput.z);
      a->SetFloat("input w", animatorInput.w);
    }
  }
  // The controller is asked only once the cooldown is over, so a press during the cooldown is not
  // remembered here.
  if (hasCountermeasures && countermeasureCooldownAction.TrueDone())
    if (Actor* driver = Driver(); driver && driver->controller && driver->controller->Countermeasures())
      FireCountermeasures();
}

void Vehicle::FixedUpdate() {
  const Vector3 position = transform()->position();
  if (!IsFinite(position)) {
    // A NaN or infinite position cannot be repaired by physics, so the vehicle is put back and
    // destroyed. Only finite positions are stored as safe.
    ResetToSafePosition();
  } else {
    lastSafePosition = position;
  }
  if (dead) return;
  Rigidbody* rb = rigidbody.get();
  if (rb) {
    // Each slow step restarts the timer, so ramming needs the minimum speed to be held for the
    // timer's full length.
    if (rb->velocity().magnitude() < RAM_MIN_SPEED) ramArmAction.Start();
    if (ramArmAction.TrueDone()) RamCheck();
  }
  if (burning) {
    // Dying sets `dead`, so the next step returns before it gets here and the countdown kills
    // once.
    burnTime -= Time::fixedDeltaTime();
    if (burnTime < 0.0f) Die(burnSource.get());
  }
  cachedLocalToWorldMatrix = transform()->localToWorldMatrix();
  cachedWorldToLocalMatrix = cachedLocalToWorldMatrix.inverse();
  if (rb) {
    const Vector3 v = rb->velocity();
    // Going from 10 to 10.2 metres per second in a 0.02 second step gives 10 metres per second
    // squared. `lastVelocity` must be replaced after this line, or the difference is zero.
    acceleration = (v - lastVelocity) / Time::fixedDeltaTime();
    lastVelocity = v;
    // Transforms a direction, so the vehicle's position plays no part; z is the forward speed.
    localVelocity = cachedWorldToLocalMatrix.MultiplyVector(v);
  }
}

// ---- seats

bool Vehicle::HasDriver() const { return !seats.empty() && seats[0] && seats[0]->IsOccupied(); }

// Seat 0 is the driver's seat by convention; null means no seats, a missing first seat or nobody
// in it.
Actor* Vehicle::Driver() const { return seats.empty() || !seats[0] ? nullptr : seats[0]->occupant.get(); }

// Takes the lowest free index, so the driver's seat is filled first when it is allowed.
Seat* Vehicle::GetEmptySeat(bool allowDriverSeat) const {
  for (size_t i = allowDriverSeat ? 0 : 1; i < seats.size(); ++i)
    if (seats[i] && !seats[i]->IsOccupied()) return seats[i].get();
  return nullptr;
}

// Missing seat entries do not count as empty, so a vehicle without usable seats is full as well as
// empty.
int Vehicle::EmptySeats() const {
  int n = 0;
  for (const Ref<Seat>& s : seats)
    if (s && !s->IsOccupied()) ++n;
  return n;
}

bool Vehicle::IsEmpty() const { return !AnySeatsTaken(); }

bool Vehicle::IsFull() const { return EmptySeats() == 0; }

bool Vehicle::AnySeatsTaken() const {
  for (const Ref<Seat>& s : seats)
    if (s && s->IsOccupied()) return true;
  return false;
}

bool Vehicle::SeatsActor(const Actor* actor) const {
  // An empty seat has a null occupant, so a null actor would otherwise match it.
  if (!actor) return false;
  for (const Ref<Seat>& s : seats)
    if (s && s->occupant.get() == actor) return true;
  return false;
}

int Vehicle::SeatIndexOf(const Seat* seat) const {
  for (size_t i = 0; i < seats.size(); ++i)
    if (seats[i].get() == seat) return static_cast<int>(i);
  return -1;
}

// Expects the seat's occupant to be set already. Driver handling comes first, then ownership, then
// the steps for a human player.
void Vehicle::OccupantEntered(Seat* seat) {
  Actor* occupant = seat ? seat->occupant.get() : nullptr;
  if (seat && seat->IsDriverSeat()) DriverEntered();
  // The latest person to enter decides the owner, whichever seat was taken.
  if (occupant && occupant->team != ownerTeam) {
    ownerTeam = occupant->team;
    ApplyTeamColor();
  }
  if (occupant && !occupant->aiControlled) {
    if (seat->IsDriverSeat() && claimedBySquad) {
      FpsActorController* pc = FpsActorController::instance.get();
      Squad* playerSquad = pc ? pc->playerSquad.get() : nullptr;
      Squad* claiming = claimingSquad.get();
      // When the player takes the wheel of a vehicle claimed by another squad, that squad is
      // merged into the player's and the claim moves along, so the crew stays aboard under the new
      // leader.
      if (playerSquad && claiming && claiming != playerSquad) {
        claiming->JoinSquad(playerSquad);
        SquadClaim(playerSquad);
      }
    }
    playerIsInside = true;
    claimedByPlayer = true;
    // Paired with the decrement in OccupantLeft; both happen for human players only.
    ++reservedSeats;
    PlayerEntered();
    // StartBurning sounds the alarm only with the player inside, so boarding a vehicle already on
    // fire has to start it here.
    if (AudioSource* alarm = fireAlarmSound.get(); alarm && burning) alarm->Play();
    if (AudioSource* interior = interiorAudioSource.get()) {
      // Lower numbers win when sound voices run short, so the cabin sound is kept over most
      // others.
      interior->priority = 1;
      interior->Play();
    }
    engine.PrioritizeAudioSource();
  }
  // Someone is aboard, so the decay of an abandoned vehicle ends.
  CancelInvoke("AutoDamage");
}

// The actor is passed separately because the seat no longer names its occupant. The seat must
// already be cleared, or IsEmpty would miss the last person leaving.
void Vehicle::OccupantLeft(Seat* seat, Actor* actor) {
  if (seat && seat->IsDriverSeat()) DriverLeft();
  if (actor && !actor->aiControlled) {
    playerIsInside = false;
    --reservedSeats;
    PlayerLeft();
    if (AudioSource* alarm = fireAlarmSound.get()) alarm->Stop();
    if (AudioSource* interior = interiorAudioSource.get()) interior->Stop();
    engine.ResetAudioSourcePriority();
  }
  if (IsEmpty()) {
    ScheduleAutoDamage();
    // An abandoned vehicle belongs to no team, which also hides its marker.
    ownerTeam = -1;
    ApplyTeamColor();
  }
}

// Turrets and vehicles that will not respawn are exempt; SetSpawner sets the flag.
void Vehicle::ScheduleAutoDamage() {
  if (!isTurret && applyAutoDamage) InvokeRepeating("AutoDamage", AUTO_DAMAGE_DELAY, AUTO_DAMAGE_PERIOD);
}

// The spawner and the manager are told about the first driver only. Overrides have to call this
// version, since it also switches the engine on.
void Vehicle::DriverEntered() {
  if (!hasHadDriver) {
    if (VehicleSpawner* s = spawner.get()) s->FirstDriverEntered(Ref<Vehicle>(this));
    ActorManager::SetVehicleTaken(this);
    hasHadDriver = true;
  }
  engine.enabled = true;
  engine.PlayIgnitionSound();
}

void Vehicle::DriverLeft() { engine.enabled = false; }

void Vehicle::PlayerEntered() {
  for (const Ref<Seat>& s : seats) {
    if (!s) continue;
    // Weapons at the player's own seat get the first-person mix, those at the other seats the mix
    // for a vehicle the player rides in.
    const bool playerSeat = s->occupant && !s->occupant->aiControlled;
    for (const Ref<Weapon>& w : s->weapons)
      if (auto* mounted = dynamic_cast<MountedWeapon*>(w.get()))
        playerSeat ? mounted->AssignFpVehicleAudioMix() : mounted->AssignPlayerVehicleAudioMix();
  }
}

void Vehicle::PlayerLeft() {
  for (const Ref<Seat>& s : seats) {
    if (!s) continue;
    for (const Ref<Weapon>& w : s->weapons)
      if (auto* mounted = dynamic_cast<MountedWeapon*>(w.get())) mounted->ResetAudioMix();
  }
}

// ---- squad claims

void Vehicle::SquadClaim(Squad* squad) {
  // The claim is held on both sides: the vehicle points to the squad and the squad to the vehicle.
  claimedBySquad = true;
  claimingSquad = squad;
  if (squad) squad->squadVehicle = this;
  SquadOrderPoint* point = squadOrderPoint.get();
  if (!point) return;
  // A claim by the other team hides the order. On the player's team it offers Exit when the player
  // leads the claiming squad, and Commandeer otherwise.
  if (squad && squad->Team() != GameManager::PlayerTeam()) {
    point->SetEnabled(false);
  } else {
    point->type = squad && squad->HasPlayerLeader() ? SquadOrderPoint::Type::Exit : SquadOrderPoint::Type::Commandeer;
  }
}

void Vehicle::CommandeerBySquad(Squad* squad) {
  Squad* old = claimingSquad.get();
  if (!old) {
    SquadClaim(squad);
    return;
  }
  // The old squad lets go before the new claim is written, so the new one is what remains.
  old->DropSquadVehicleClaim();
  SquadClaim(squad);
  // The old crew joins the new squad when its members are bots.
  ActorController* first = old->Leader();
  // A squad led by a human is not merged, and a squad that takes over its own vehicle must not
  // join itself.
  if (first && first->actor && first->actor->aiControlled && old != squad) old->JoinSquad(squad);
}

// A squad led by the player is not ordered out, and the claim itself is not cleared here.
void Vehicle::KickOutSquad() {
  if (Squad* s = claimingSquad.get(); s && claimedBySquad && !s->HasPlayerLeader()) s->ExitVehicle();
}

void Vehicle::DropSquadClaim() {
  claimedBySquad = false;
  claimingSquad.reset();
  if (SquadOrderPoint* point = squadOrderPoint.get()) {
    // SquadClaim may have disabled the point for an enemy squad, so it is switched on again along
    // with the original order.
    point->SetEnabled(true);
    point->type = SquadOrderPoint::Type::Enter;
  }
}

// ---- AI queries

bool Vehicle::IsCoarseOverlapping(const Vector3& point, float radius) const {
  // Compares plain spheres: radii of 5 and 2 overlap at a distance of 6.9 but not at 7.
  return Vector3::Distance(transform()->position(), point) < GetAvoidanceCoarseRadius() + radius;
}

bool Vehicle::CoarseLineOverlap(const Vector3& a, const Vector3& b, float radius) const {
  // Reduces the segment to its point nearest the vehicle, so one sphere test covers the whole
  // path.
  return IsCoarseOverlapping(SMath::LineSegmentVsPointClosest(a, b, transform()->position()), radius);
}

// Looks for obstacles in a box reaching as far ahead as the vehicle travels in `time`, and returns
// how many colliders were written to the buffer. Without a sensor it finds nothing.
int Vehicle::BlockTest(std::span<Collider*> buffer, float time, int layerMask) {
  Transform* sensor = blockSensor.get();
  if (!sensor) return 0;
  // At 10 metres per second and 1.5 seconds the box is 15 metres long; standing still or reversing
  // leaves 0.1.
  const float length = Mathf::Max(0.1f, localVelocity.z * time);
  // Half the length is added so that the box starts at the sensor's original place and grows
  // forwards. The stored origin is needed because the next line moves the sensor itself.
  const Vector3 center = cachedLocalToWorldMatrix.MultiplyPoint3x4(blockSensorOrigin + Vector3(0.0f, 0.0f, length * 0.5f));
  sensor->SetPosition(center);
  Vector3 scale = sensor->localScale();
  scale.z = length;
  sensor->SetLocalScale(scale);
  const Vector3 halfExtents(scale.x * 0.5f, scale.y * 0.5f, length * 0.5f);
  return Physics::OverlapBoxNonAlloc(center, halfExtents, buffer, sensor->rotation(), layerMask);
}

bool Vehicle::IsStill() const {
  Rigidbody* rb = rigidbody.get();
  // A vehicle without a body counts as still.
  return !rb || rb->velocity().magnitude() < 0.2f;
}

// Bots stay away while the vehicle is stuck, full or was under fire until recently.
bool Vehicle::AiShouldEnter() { return !stuck && !IsFull() && takingFireAction.TrueDone(); }

// ---- motion

Vector3 Vehicle::AngularVelocity() const {
  Rigidbody* rb = rigidbody.get();
  return rb ? rb->angularVelocity() : Vector3();
}

Vector3 Vehicle::LocalAngularVelocity() const { return transform()->InverseTransformDirection(AngularVelocity()); }

Vector3 Vehicle::GetWorldCenterOfMass() const {
  Rigidbody* rb = rigidbody.get();
  // The centre was stored in the body's own frame, so the body's transform is preferred.
  Transform* t = rb ? rb->transform() : transform();
  return t->localToWorldMatrix().MultiplyPoint3x4(localCenterOfMass);
}

bool Vehicle::IsInWater() const { return WaterLevel::IsInWater(transform()->position()); }

// Clamps each axis on its own, so a full diagonal of (1, 1) stays as it is and is not shortened to
// length 1.
Vector2 Vehicle::ClampInput(const Vector2& input) {
  return {Mathf::Clamp(input.x, -1.0f, 1.0f), Mathf::Clamp(input.y, -1.0f, 1.0f)};
}

Vector4 Vehicle::ClampInput(const Vector4& input) {
  return {Mathf::Clamp(input.x, -1.0f, 1.0f), Mathf::Clamp(input.y, -1.0f, 1.0f), Mathf::Clamp(input.z, -1.0f, 1.0f),
          Mathf::Clamp(input.w, -1.0f, 1.0f)};
}

// ---- damage, burning, death and repair

float Vehicle::GetDamageMultiplier(ArmorRating rating) const {
  switch (rating) {
    case ArmorRating::SmallArms: return smallArmsMultiplier;
    case ArmorRating::HeavyArms: return heavyArmsMultiplier;
    // Other ratings do full damage.
    default: return 1.0f;
  }
}

// Applies a hit, informs those involved and then decides between fire and death. A null source, as
// from crashes and decay, leaves the last attacker unchanged.
void Vehicle::Damage(Actor* source, float amount) {
  if (isInvulnerable) return;
  health = Mathf::Clamp(health - amount, 0.0f, maxHealth);
  if (source) {
    lastAttacker = source;
    lastAttackerAction.Start();
    if (amount > HIGH_PRIORITY_DAMAGE_THRESHOLD) source->MarkHighPriorityTarget(HIGH_PRIORITY_TARGET_TIME);
  }
  if (amount > HEAVY_DAMAGE_THRESHOLD) OnHeavyDamage();
  // The occupants are told before a possible Die, which throws them out of their seats.
  for (const Ref<Seat>& s : seats)
    if (s && s->occupant && s->occupant->controller) s->occupant->controller->OnVehicleWasDamaged(source, amount);
  // Once it burns, further damage does not kill it here; the countdown or a crash does. Without
  // burn time it dies at once.
  if (health <= 0.0f && !dead && !burning) {
    if (burnTime <= 0.0f) {
      Die(source);
    } else {
      StartBurning(source);
    }
  }
  // With 1000 maximum health smoke starts below 500; Repair stops it from 500 upwards.
  if (health < maxHealth * 0.5f)
    if (ParticleSystem* smoke = smokeParticles.get()) smoke->Play();
}

void Vehicle::OnHeavyDamage() {
  AudioSource* sound = heavyDamageAudio.get();
  // The sound is the switch for the whole effect: without it there is no deafening or shake
  // either.
  if (!sound || !playerIsInside) return;
  sound->Play();
  if (FpsActorController* pc = FpsActorController::instance.get()) pc->Deafen();
  if (PlayerFpParent* rig = PlayerFpParent::instance.get())
    rig->ApplyScreenshake(HEAVY_DAMAGE_SHAKE_MAGNITUDE, HEAVY_DAMAGE_SHAKE_KICKS);
}

// Takes a share of the maximum, not of what is left, so the decay is linear and reaches zero.
void Vehicle::AutoDamage() { Damage(nullptr, maxHealth * AUTO_DAMAGE_FRACTION); }

void Vehicle::OnCollisionEnter(const Collision& collision) {
  if (!IsFinite(transform()->position())) ResetToSafePosition();
  if (collision.contacts.empty()) return;
  const ContactPoint& contact = collision.contacts.front();
  // Only the speed into the surface counts: 20 metres per second at 30 degrees to a wall is 10.
  // The absolute value makes the normal's direction irrelevant.
  const float speed = Mathf::Abs(Vector3::Dot(collision.relativeVelocity, contact.normal));
  if (speed <= crashDamageSpeedThrehshold) return;
  // Running into soldiers is the ram check's business.
  const int otherLayer = collision.gameObject ? collision.gameObject->layer() : 0;
  if (otherLayer == Hitbox::LAYER || otherLayer == Hitbox::RAGDOLL_LAYER) return;
  // Only the excess hurts: at 12 with a threshold of 5 and a multiplier of 10, the damage is 70.
  Damage(nullptr, (speed - crashDamageSpeedThrehshold) * crashDamageMultiplier);
  if (impactAudio) PlayImpactSound(contact.point);
  // `burning` stays set after a death by fire, so the check on `dead` keeps a crashing wreck from
  // dying again.
  if (burning && crashSkipsBurn && !dead) Die(burnSource.get());
}

void Vehicle::PlayImpactSound(const Vector3& point) {
  AudioSource* sound = impactAudio.get();
  if (!sound) return;
  sound->transform()->SetPosition(point);
  sound->pitch *= Random::Range(0.9f, 1.1f);
  sound->Play();
}

// Sweeps a box along the distance covered in one physics step, so that a fast vehicle does not
// skip over soldiers; 15 metres per second at 0.02 second steps is a sweep of 0.3 metres.
void Vehicle::RamCheck() {
  Rigidbody* rb = rigidbody.get();
  if (!rb) return;
  const Vector3 travel = rb->velocity() * Time::fixedDeltaTime();
  const float distance = travel.magnitude();
  // Without movement there is no direction, and the division below would fail.
  if (distance <= 0.0f) return;
  const Vector3 center = cachedLocalToWorldMatrix.MultiplyPoint3x4(ramOffset);
  const int count = Physics::BoxCastNonAlloc(center, ramSize, travel / distance, std::span<RaycastHit>(ramHits),
                                             transform()->rotation(), distance, RAM_LAYER_MASK);
  Actor* driver = Driver();
  const Hitbox::VehicleHitInfo info{driver, rb->velocity(), rb->mass()};
  // A soldier is struck once per check however many of its hit zones the box sweeps: each strike
  // pushes its whole body with the vehicle's momentum, so one per zone flung it several times as far.
  std::array<const Hurtable*, RAM_MAX_HITS> struck{};
  size_t struckCount = 0;
  for (int i = 0; i < count; ++i) {
    Collider* collider = ramHits[static_cast<size_t>(i)].collider;
    // Read outside the try block so that the handler can name the collider.
    const std::string colliderName = collider && collider->gameObject() ? collider->gameObject()->name() : "(none)";
    // Guarded per hit, so one failing strike does not spare the remaining targets.
    try {
      Hitbox* hitbox = collider ? collider->GetComponent<Hitbox>() : nullptr;
      if (!hitbox) {
        Log::Warning("Vehicle ram check hit " + colliderName + ", which has no Hitbox");
        continue;
      }
      const Hurtable* target = hitbox->parent.get();
      const auto struckEnd = struck.begin() + static_cast<std::ptrdiff_t>(struckCount);
      if (target && std::find(struck.begin(), struckEnd, target) != struckEnd) continue;
      // Noted before the strike, so a target whose strike throws is not tried again. Hitboxes
      // without a parent cannot be matched and are struck one by one.
      if (target) struck[struckCount++] = target;
      // The strike comes first in the condition and so happens for every kind of driver; only a
      // human driver gets the hit marker.
      if (hitbox->VehicleHit(info, ramHits[static_cast<size_t>(i)].point) && driver && !driver->aiControlled)
        IngameUi::Hit();
    } catch (...) {
      Log::CurrentException("the ram check on " + colliderName);
    }
  }
}

void Vehicle::StartBurning(Actor* source) {
  burnSource = source;
  burning = true;
  fireRepairsLeft = FIRE_REPAIRS;
  // The credit goes to the last attacker while that attack is recent, even when a crash or decay
  // started the fire. The flag is true here and false for the kill reported by Die.
  if (Actor* attacker = lastAttacker.get(); attacker && !lastAttackerAction.TrueDone())
    attacker->OnGotVehicleKill(true, this);
  if (ParticleSystem* fire = fireParticles.get()) fire->Play();
  if (AudioSource* alarm = fireAlarmSound.get(); alarm && playerIsInside) alarm->Play();
}

void Vehicle::StopBurning() {
  burning = false;
  // The source is forgotten, so a later death is not blamed on an extinguished fire.
  burnSource.reset();
  if (ParticleSystem* fire = fireParticles.get()) fire->Stop();
  if (AudioSource* alarm = fireAlarmSound.get()) alarm->Stop();
}

void Vehicle::Die(Actor* killer) {
  if (killer) killer->OnGotVehicleKill(false, this);
  // Set before the occupants are thrown out, so whatever runs while they leave already sees a dead
  // vehicle.
  dead = true;
  if (AudioSource* alarm = fireAlarmSound.get()) alarm->Stop();
  CancelInvoke("AutoDamage");
  if (VehicleSpawner* s = spawner.get()) s->VehicleDied(Ref<Vehicle>(this));
  ActorManager::DropVehicle(this);
  ThrowOutOccupants(killer);
  try {
    Rigidbody* own = rigidbody.get();
    // Read before the break-up, so the debris flies on at the speed the vehicle had.
    const Vector3 velocity = own ? own->velocity() : Vector3();
    BreakApart(disableOnDeath, activateOnDeath, [&](Rigidbody& body) {
      body.SetVelocity(velocity);
      SpinDebris(body);
    });
  } catch (const std::exception& e) {
    // Failing death objects must not stop the steps below, or the wreck would neither explode nor
    // be removed.
    ModManager::HandleModException(e);
  } catch (...) {
    ModManager::HandleModException("vehicle death objects");
  }
  if (Rigidbody* rb = rigidbody.get()) rb->WakeUp();
  // Turret wrecks stay in place, where they can still be repaired if that is allowed after death.
  if (!isTurret) Invoke("Cleanup", CLEANUP_TIME);
  if (SquadOrderPoint* point = squadOrderPoint.get()) point->SetEnabled(false);
  Invoke("Explode", EXPLOSION_DELAY);
}

void Vehicle::ThrowOutOccupants(Actor* killer) {
  const Vector3 at = transform()->position();
  // A snapshot: leaving a seat reports back here and may change the seats' state.
  const std::vector<Ref<Seat>> seatList = seats;
  for (const Ref<Seat>& ref : seatList) {
    Seat* seat = ref.get();
    if (!seat) continue;
    // Fetched before LeaveSeat, since the seat no longer leads to the actor afterwards.
    Actor* occupant = seat->occupant.get();
    if (!occupant) continue;
    // Enclosed seats cost health as well; those in open seats are only knocked off balance.
    const float healthDamage = seat->enclosed ? DEATH_ENCLOSED_HEALTH_DAMAGE : 0.0f;
    occupant->LeaveSeat(true);
    occupant->Damage(killer, healthDamage, DEATH_BALANCE_DAMAGE, false, true, false, at, Vector3::forward(),
                     Vector3::up() * 10.0f, false);
  }
  // Revive switches the seats on again.
  SetSeatObjectsActive(false);
}

void Vehicle::SetSeatObjectsActive(bool active) {
  for (const Ref<Seat>& s : seats)
    if (s && s->gameObject()) s->gameObject()->SetActive(active);
}

void Vehicle::Explode() {
  if (Rigidbody* rb = rigidbody.get()) {
    rb->WakeUp();
    // The upward part outweighs the random one, so the push does not point down. As an impulse it
    // depends on mass: 2000 lifts a 1000 kilogram body at about 2 metres per second.
    rb->AddForce((Random::insideUnitSphere() + Vector3::up()) * 2000.0f, ForceMode::Impulse);
    rb->AddTorque(Random::insideUnitSphere() * 500.0f, ForceMode::Impulse);
  }
  if (ParticleSystem* p = deathParticles.get()) p->Play();
  // Restarts the period during which Update does not let water put out the smoke and fire.
  explosionAction.Start();
  engine.Reset();
  if (AudioSource* sound = deathSound.get()) {
    GameManager::UpdateSoundOutputGroupCombat(sound, playerDistance, canSeePlayer);
    sound->Play();
  }
}

void Vehicle::Cleanup() {
  // Destroying the vehicle takes only its own children along, so the death objects are removed by
  // name in case they hang elsewhere.
  for (const Ref<GameObject>& go : activateOnDeath)
    if (GameObject* g = go.get()) Object::Destroy(g);
  Object::Destroy(gameObject());
}

// Returns whether there was damage before this repair, so a call on a vehicle at full health
// reports false.
bool Vehicle::Repair(float amount) {
  if (dead && !canBeRepairedAfterDeath) return false;
  const bool wasDamaged = health < maxHealth;
  if (burning) {
    // The number of repairs puts the fire out, not their amount: with 3 required, the third one
    // does it.
    --fireRepairsLeft;
    if (fireRepairsLeft <= 0) StopBurning();
  }
  health = Mathf::Min(health + amount, maxHealth);
  if (health >= maxHealth * 0.5f) {
    if (ParticleSystem* smoke = smokeParticles.get()) smoke->Stop();
    // A wreck comes back to life only when its health reaches half, possibly after several
    // repairs.
    if (dead) Revive();
  }
  if (IsEmpty()) {
    // Cancelling and scheduling again restarts the delay, so repairing an empty vehicle postpones
    // its decay.
    CancelInvoke("AutoDamage");
    ScheduleAutoDamage();
  }
  return wasDamaged;
}

// Undoes Die step by step: seats, swapped objects, squad order and registration. The health is
// left to Repair, which has already raised it.
void Vehicle::Revive() {
  dead = false;
  if (burning) StopBurning();
  // The wreck's pending explosion and removal belong to the death that is undone here.
  CancelInvoke("Explode");
  CancelInvoke("Cleanup");
  SetSeatObjectsActive(true);
  for (const Ref<GameObject>& go : disableOnDeath)
    if (GameObject* g = go.get()) g->SetActive(true);
  for (const Ref<GameObject>& go : activateOnDeath)
    if (GameObject* g = go.get()) g->SetActive(false);
  if (SquadOrderPoint* point = squadOrderPoint.get()) point->SetEnabled(true);
  Register();
}

// ---- countermeasures

void Vehicle::FireCountermeasures() {
  // The cooldown starts with the launch, so it includes the active time.
  countermeasureCooldownAction.Start();
  // Ends the lock state at once; the active timer below then marks how long the countermeasures
  // work.
  beingLockedAction.Stop();
  if (ParticleSystem* p = countermeasureParticles.get()) p->Play();
  if (AudioSource* a = countermeasureAudio.get()) a->Play();
  if (GameObject* prefab = countermeasureSpawnPrefab.get())
    Instantiate(prefab, transform()->position(), transform()->rotation());
  countermeasureActiveAction.Start();
}

void Vehicle::AddTrackingMissile(TargetSeekingMissile* missile) {
  if (!missile) return;
  // Keeps the list free of duplicates, so one drop is enough to remove a missile.
  for (const Ref<TargetSeekingMissile>& m : trackingMissiles)
    if (m.get() == missile) return;
  trackingMissiles.emplace_back(missile);
}

void Vehicle::DropTrackingMissile(TargetSeekingMissile* missile) {
  // Entries whose missile no longer exists are cleared out on the way.
  std::erase_if(trackingMissiles, [missile](const Ref<TargetSeekingMissile>& m) { return !m || m.get() == missile; });
}

bool Vehicle::IsBeingTrackedByMissile() const {
  // A reference to a destroyed missile tests false, so leftover entries do not count as tracking.
  for (const Ref<TargetSeekingMissile>& m : trackingMissiles)
    if (m) return true;
  return false;
}

// ---- other

void Vehicle::SetSpawner(VehicleSpawner* newSpawner) {
  spawner = newSpawner;
  // Decay makes sense only where a replacement will come, so no spawner or one that does not
  // respawn turns it off.
  applyAutoDamage = newSpawner && newSpawner->respawnType != VehicleSpawner::RespawnType::Never;
}

void Vehicle::ResetToSafePosition() {
  Log::Info("Resetting vehicle " + name + " to safe position at " + VectorText(lastSafePosition));
  // Remembers which colliders were on, so that those already disabled stay disabled after the
  // move.
  std::vector<Collider*> switchedOff;
  if (GameObject* go = gameObject())
    for (Collider* c : go->GetComponentsInChildren<Collider>(true))
      if (c->enabled()) {
        c->SetEnabled(false);
        switchedOff.push_back(c);
      }
  transform()->SetPosition(lastSafePosition);
  for (Collider* c : switchedOff) c->SetEnabled(true);
  if (Rigidbody* rb = rigidbody.get()) {
    // The speeds are cleared before the body becomes kinematic, because a kinematic body does not
    // take a velocity.
    rb->SetVelocity(Vector3());
    rb->SetAngularVelocity(Vector3());
    rb->SetIsKinematic(true);
  }
  // No killer is passed, so nobody is credited.
  Die(nullptr);
}

}  // namespace fp
