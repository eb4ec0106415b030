// The bots' controller: presets, creation, spawn and death, the AI tick with its step routines,
// the per-frame aim update and the answers to the actor.
#include "ai/ai_actor_controller.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_weapon_use.h"
#include "ai/cover_manager.h"
#include "ai/cover_point.h"
#include "ai/squad.h"
#include "engine/nav/seeker.h"
#include "core/game_manager.h"
#include "engine/imgui/debug_gui.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/runtime/time.h"
#include "vehicles/plane.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp {

// The squad step's reads of a bot (the actor reference and the timers after it) share one cache
// line: the reference starts a line, and the timers and path flag after it lie within it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(AiActorController, actor) % 64 == 0, "resize ActorController's line gap");
static_assert(offsetof(AiActorController, hasPath) < offsetof(AiActorController, actor) + 64 &&
                  offsetof(AiActorController, temporaryCoverAction) + sizeof(TimedAction) <= offsetof(AiActorController, actor) + 64 &&
                  offsetof(AiActorController, takingFireAction) + sizeof(TimedAction) <= offsetof(AiActorController, actor) + 64 &&
                  offsetof(AiActorController, justFiredAction) + sizeof(TimedAction) <= offsetof(AiActorController, actor) + 64,
              "the squad step's fields of a bot left the actor reference's line");
#pragma GCC diagnostic pop

// The values are matched to the members of AiParameters by position alone. Moving or inserting a
// member there shifts the numbers in all three presets without a compile error wherever the types
// still fit.
const AiActorController::AiParameters AiActorController::PRESET_0 = {0.6f, 0.3f, 0.1f,  0.12f, 0.6f, 2.0f, 0.015f,
                                                                     0.01f, 50, 10, 1, 40, 150, 1000,
                                                                     2.5f, 0.5f, 1.5f, 8, 1.2f, 2.0f, 3};
const AiActorController::AiParameters AiActorController::PRESET_1 = {0.4f, 0.15f, 0.08f, 0.06f, 0.5f, 1.5f, 0.01f,
                                                                     0.004f, 80, 8, 2, 80, 300, 2000,
                                                                     1.5f, 0.25f, 1, 3, 0.8f, 1.1f, 2};
const AiActorController::AiParameters AiActorController::PRESET_2 = {0.2f, 0.07f, 0.03f, 0.03f, 0.3f, 1.0f, 0.01f,
                                                                     0.001f, 120, 5, 2.5f, 130, 600, 4000,
                                                                     1.0f, 0.15f, 0.7f, 1.5f, 0.4f, 0.7f, 2};

// Copies the constants into the changeable presets and then loads the chosen one, so a difficulty
// picked before the first bot exists still takes effect here.
void AiActorController::SetupParameters() {
  preset0 = PRESET_0;
  preset1 = PRESET_1;
  preset2 = PRESET_2;
  // Difficulty 1 until the options choose; every later match keeps the chosen one (the options
  // are applied once, not at each match start).
  LoadParameters(loadedDifficulty);
}

void AiActorController::LoadParameters(int difficulty) {
  loadedDifficulty = difficulty;
  // Any number other than 0 or 1 selects preset 2. Bots that are already awake keep their focus
  // gains, because Awake copied those into the bot; values read from PARAMETERS at use change at
  // once.
  PARAMETERS = difficulty == 0 ? preset0 : difficulty == 1 ? preset1 : preset2;
}

void AiActorController::SetLoadoutStrategy(const LoadoutPickStrategyRef& strategy) {
  // The bot keeps its own copy, and loadoutStrategy points into it. The two must be replaced
  // together, or the pointer would refer to a strategy that has been freed.
  assignedLoadoutStrategy = std::make_shared<const LoadoutPickStrategyRef>(strategy);
  loadoutStrategy = assignedLoadoutStrategy.get();
  // The two enumerations list the same roles and distances in the same order.
  pickStrategy.type = static_cast<LoadoutType>(static_cast<int>(strategy.type));
  pickStrategy.distance = static_cast<LoadoutDistance>(static_cast<int>(strategy.distance));
}

// Picks what a second gear slot should look for, given what the first one supplied. A wish the
// first gear already met becomes Normal, so the bot does not carry the same role twice.
AiActorController::LoadoutPickStrategy AiActorController::SecondGearStrategy(const LoadoutPickStrategy& strategy,
                                                                             LoadoutType firstGearType,
                                                                             RandomGenerator& rng) {
  LoadoutPickStrategy copy = strategy;
  // A type reset here does not reach the roll below, so it stays Normal. Only a wish that was
  // Normal from the start has a one in five chance of becoming AntiArmor.
  if (copy.type != LoadoutType::Normal && copy.type == firstGearType)
    copy.type = LoadoutType::Normal;
  else if (copy.type == LoadoutType::Normal && rng.value() < 0.2f)
    copy.type = LoadoutType::AntiArmor;
  copy.distance = LoadoutDistance::Any;
  return copy;
}

AiActorController::AiActorController() {
  // A zero gain marks presets that are not set up yet, so preset 1 must keep a nonzero infantry
  // gain. The run reset zeroes the presets to make the next bot's construction come through here
  // again.
  if (preset1.FOCUS_DISTANCE_GAIN_INFANTRY == 0.0f) SetupParameters();
}

void AiActorController::Awake() {
  // Seeded from the shared stream, so a match started with a fixed seed plays the same way.
  random.InitState(static_cast<uint32_t>(Random::Range(0, 0x7fffffff)));
  // Each bot gets its own phase, or all of them would sway in step.
  swayPhase = random.Range(0.0f, 10.0f);
  // In zombie mode bots charge their target and notice enemies behind them.
  if (GameManager* gm = GameManager::instance.get(); gm && gm->session.isZombieMode)
    modifier.alwaysChargeTarget = modifier.ignoreFovCheck = true;
  infantryFocusDistance.gain = PARAMETERS.FOCUS_DISTANCE_GAIN_INFANTRY;
  vehicleFocusDistance.gain = PARAMETERS.FOCUS_DISTANCE_GAIN_VEHICLES;
  hugeVehicleFocusDistance.gain = PARAMETERS.FOCUS_DISTANCE_GAIN_HUGE_VEHICLES;
  // The bot's seeker answers its path requests; a body made without one gets one.
  Seeker* s = GetComponent<Seeker>();
  if (!s && gameObject()) s = gameObject()->AddComponent<Seeker>();
  seeker = s;
  if (s) {
    // The callback holds a reference that is resolved when the path arrives, so a path finished
    // after the bot is gone is dropped instead of reaching a dead pointer.
    Ref<AiActorController> self(this);
    s->pathCallback = [self](const NavPath& path) {
      if (AiActorController* c = self.get()) c->OnPathComplete(path);
    };
  }
  // Registered under a name so it can be scheduled later; Die cancels what is pending with
  // CancelInvoke.
  RegisterInvokable("PopAntiStuckEvent", [this] { PopAntiStuckEvent(); });
}

// ---- life cycle

void AiActorController::SpawnAt(const Vector3& position, const Quaternion& rotation) {
  (void)position;
  // 1.
  facingFrozen = false;
  target.reset();
  targetVehicle.reset();
  takingFireAction.Stop();
  stuckCount = 0;
  pathCancelledAction.Start();
  useBoatGraph = false;
  cachedTargetNode = NavNodeRef{};
  temporaryCoverAction.Stop();
  hasParachuteLandPosition = false;
  followCheckCount = 0;
  seated = driving = isSquadLeader = inCqcCell = diving = false;
  isBoatDriver = isAircraftDriver = false;
  hasFlightWaypoint = false;
  pathRadiusModifierEnabled = false;
  reversing = false;
  stuckManeuverPhase = 0;
  vehicleRoutineStarted = false;
  moveSpeed = 0.0f;
  recentlySpottedAction.Stop();
  smokeDeployAction.Stop();
  // 2. The aim starts along the spawn rotation, and so does the facing it turns towards, so a
  // fresh bot keeps looking where it was placed.
  aimRotation = rotation;
  targetFacing = swayedFacing = facingDirection = rotation * Vector3::forward();
  // 3.
  infantryFocusDistance.range = vehicleFocusDistance.range = hugeVehicleFocusDistance.range = SPAWN_FOCUS_RANGE;
  // 4.
  StartStepRoutines();
}

void AiActorController::Die(Actor*) {
  // Cover, seat reservation and squad membership are given back while the bot still holds its
  // references to them. Clearing a reference first would leave the place taken by a dead bot.
  LeaveCover();
  // The body leaves its seat itself; the controller gives up the seat it was walking to.
  if (Vehicle* v = targetVehicle.get()) v->DropSeatReservation();
  targetVehicle.reset();
  CancelAlertSquad();
  CancelPath(false);
  if (Squad* s = squad.get()) s->DropMember(this);
  squad.reset();
  // Drop the step routines; a tick that is running stops after the present step.
  steps_.count = 0;
  StopAllRoutines();
  CancelInvoke();
  fire = false;
}

// Called on each spawn. A wait of 1 makes a step sit out the first tick and run on the second,
// while looking around starts on the third.
void AiActorController::StartStepRoutines() {
  combatStarted_ = false;
  firedLastStep_ = false;
  bombHold_ = false;
  for (int i = 0; i < STEP_ROUTINE_COUNT; ++i)
    steps_.waits[static_cast<size_t>(i)] = static_cast<StepRoutine>(i) == StepRoutine::LookAround ? 2 : 1;
  steps_.count = STEP_ROUTINE_COUNT;
}

// Runs the steps in the order of their enumeration, one after another in a single tick. A step
// with a wait left only counts it down; at 0 it runs on every tick until something sets a wait
// again.
void AiActorController::TickAiCoroutines() {
  ++aiTicks;
  // Die or SpawnAt inside a step ends or restarts the routines: the count and waits are read
  // afresh for each step, and a restart goes on with the steps after the present one.
  for (int i = 0; i < steps_.count; ++i) {
    uint8_t& waits = steps_.waits[static_cast<size_t>(i)];
    if (waits > 0) {
      --waits;
      continue;
    }
    const auto which = static_cast<StepRoutine>(i);
    try {
      RunStep(which);
    } catch (...) {
      // A step that throws is logged and the loop goes on, so one failing step does not stop the
      // bot's other steps or the tick.
      Log::CurrentException("AI step routine " + std::to_string(i) + " of " +
                            (gameObject() ? gameObject()->name() : std::string("a bot")));
    }
  }
}

void AiActorController::RunStep(StepRoutine which) {
  switch (which) {
    case StepRoutine::TargetSelection: TargetSelectionStep(); break;
    case StepRoutine::Combat: CombatStep(); break;
    case StepRoutine::Tracking: TrackingStep(); break;
    case StepRoutine::MovementAndSquad: MovementStep(); break;
    case StepRoutine::LookAround: LookAroundStep(); break;
    case StepRoutine::BlockSensor: BlockSensorStep(); break;
    case StepRoutine::Vehicle: VehicleStep(); break;
  }
}

// ---- per frame

void AiActorController::Update() {
  Actor* a = actor.get();
  // A controller that no longer drives its actor (another took over) leaves the body alone.
  if (!a || a->dead || a->controller.get() != this) return;
  // Runs first so that the weapon and muzzle data noted by the last MuzzlePosition call are on
  // their way into the cache before the aim code needs them.
  PrefetchMuzzleLines();
  const float dt = Time::deltaTime();
  // 1.
  const bool wasFollowing = followingSquad;
  followingSquad = FollowTest();
  if (!followingSquad && wasFollowing) followCheckCount = 0;
  const CoverManager* cm = CoverManager::instance.get();
  // Refreshed before the movement and lean code below, which depend on whether the bot is in such
  // a cell.
  inCqcCell = cm && cm->IsInCqcCell(a->Position());
  // 2.
  if (!alert && (HasSpottedTarget() || IsTakingFire() || ActorManager::ActorCanHearEnemy(a))) SetAlert();
  if (alert && !seated) UpdatePathLookPoint();
  // 3.
  UpdateMovementSpeed(dt);
  UpdateVehicleInput();
  LadderFrame();
  // 4.
  if (diving && diveAction.TrueDone()) {
    // The push comes at the end of the dive and only if the bot is still within range of the
    // source. It points away from the source, and a bot that got clear or has already fallen is
    // spared.
    if (!a->fallenOver && Vector3::Distance(diveSource, a->Position()) < diveRange)
      a->KnockOver((a->Position() - diveSource).normalized() * 200.0f);
    diving = false;
  }
  // 6.
  if (slowTargetDetection) UpdateSlowDetection(dt);
  // 7.
  if (!HasSpottedTarget()) {
    infantryFocusDistance.AutoGain(dt);
    vehicleFocusDistance.AutoGain(dt);
    hugeVehicleFocusDistance.AutoGain(dt);
  }
  // 9.
  const float t = Time::time() + swayPhase;
  // Built from the aim as the last frame left it, since the turn comes at the end of Update. The
  // three frequencies differ so that the sway does not trace a simple repeating loop.
  swayedFacing = aimRotation * Vector3::forward() +
                 Vector3(std::sin(3.1f * t), std::cos(5.3f * t), std::cos(3.7f * t)) * PARAMETERS.AIM_BASE_SWAY;
  facingDirection = swayedFacing;
  // 8.
  if (a->parachuteDeployed && hasPath && waypointIndex < static_cast<int>(waypoints.size()) - 2) {
    const Vector3 d = waypoints[static_cast<size_t>(waypointIndex)] - a->Position();
    // The waypoint is passed once it lies steeply enough below the parachute. At 10 down and 5
    // across the ratio is 0.5 and it is skipped; at 6 across it is 0.6 and it stays. Waypoints
    // level with or above the bot are kept.
    if (-d.y > 0.0f && Vector3(d.x, 0.0f, d.z).magnitude() / -d.y < 0.53846157f) AdvanceWaypoint();
  }
  // 10.
  float leanTarget = 0.0f;
  const Weapon* held = ActiveWeapon();
  const bool coolingDown = held && held->configuration.cooldown > 0.3f && held->CoolingDown();
  // The bot leans out only when its weapon can be used, and goes back behind cover to reload or
  // during a cooldown longer than 0.3. Short pauses between shots do not make it bob in and out.
  if (inCover && cover && !(held && ai_weapon::Reloading(held)) && !coolingDown) {
    switch (cover->type) {
      case CoverPoint::Type::LeanLeft: leanTarget = -1.0f; break;
      case CoverPoint::Type::LeanRight: leanTarget = 1.0f; break;
      case CoverPoint::Type::Crouch: leanTarget = inCqcCell && leanAtCorner ? cornerSide : 0.0f; break;
    }
  }
  // Moves 2 per second, so going from upright to a full lean takes half a second and from one side
  // to the other a whole one.
  lean = Mathf::MoveTowards(lean, leanTarget, 2.0f * dt);
  UpdateTargetFacing(t);
  // 11.
  if (!facingFrozen) {
    const Quaternion goal =
        targetFacing.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(targetFacing) : Quaternion::identity();
    // Raising the damping to the power dt makes the turn independent of the frame rate: two frames
    // of 0.01 leave the same remainder as one of 0.02.
    aimRotation = Quaternion::Slerp(aimRotation, goal, 1.0f - std::pow(LOOK_TOWARDS_TARGET_DAMP, dt));
    // The damped turn only approaches the goal. This constant extra turn closes the last degrees,
    // so the aim arrives.
    aimRotation = Quaternion::RotateTowards(aimRotation, goal, LOOK_TOWARDS_TARGET_MAX_DEGREES_PER_SECOND * dt);
  }
}

// Fills one input per frame: flightInput for aircraft, or carInput, which boats and cars share.
// Bots that are not driving leave both untouched.
void AiActorController::UpdateVehicleInput() {
  if (!seated || !driving) return;
  const Vehicle* v = SeatedVehicle();
  if (!v) return;
  if (v->IsAircraft()) flightInput = dynamic_cast<const Plane*>(v) ? GenerateAirplaneInput() : GenerateHelicopterInput();
  else if (isBoatDriver) carInput = GenerateBoatInput();
  else carInput = GenerateCarInput();
}

// Sets only the goal of the turn, and the first case that applies wins: smoke, a spotted target, a
// scripted walk, then the path. If none applies the earlier goal stays, so LookAt holds for an
// idle bot.
void AiActorController::UpdateTargetFacing(float t) {
  Weapon* w = ActiveWeapon();
  const bool unholstered = w && w->unholstered;
  if (IsDeployingSmoke()) {
    targetFacing = unholstered ? smokeTargetPoint - MuzzlePosition() + ai_weapon::Lead(w, MuzzlePosition(), smokeTargetPoint, Vector3())
                               : smokeTargetPoint - OwnPosition();
    return;
  }
  if (alert && HasSpottedTarget()) {
    if (unholstered) {
      // The swing is added to the whole vector to the target, so it is a distance at the target
      // and not an angle. A swing of 1 is almost 6 degrees off at range 10, but only about 0.6 at
      // range 100.
      const Vector3 f = AimPoint() - MuzzlePosition() + AimLead() +
                        Vector3(std::sin(4.1f * t), std::cos(7.3f * t), std::cos(5.7f * t)) * AimSwing();
      // A vector this short has no dependable direction, so the earlier goal is kept.
      if (f.sqrMagnitude() > 0.0001f) targetFacing = f;
    } else {
      targetFacing = target->CenterPosition() - OwnCenter();
    }
    return;
  }
  if (scriptedWalk.active) {
    const Vector3 d = scriptedWalk.lookAtPoint - OwnCenter();
    if (d.sqrMagnitude() > 0.0001f) targetFacing = d;
    return;
  }
  if (alert && hasPath && !seated) {
    targetFacing = pathLookPoint - OwnCenter();
    return;
  }
  if (!alert && hasPath && !seated) targetFacing = currentWaypoint - lastWaypoint;
}

// Turns at once, unlike LookAt: goal, aim and facing are all set, so Update has nothing left to
// turn through.
void AiActorController::FaceAlong(const Vector3& direction) {
  if (direction.sqrMagnitude() <= 0.0f) return;
  targetFacing = direction.normalized();
  aimRotation = Quaternion::LookRotation(targetFacing);
  swayedFacing = facingDirection = targetFacing;
}

// ---- debug overlay

void AiActorController::OnGUI() {
  ActorManager* m = ActorManager::instance.get();
  const Actor* a = actor.get();
  Camera* camera = Camera::main();
  if (!m || !m->debug || !a || a->dead || !camera) return;
  const Vector3 p = camera->WorldToScreenPoint(a->Position() + Vector3(0, 2.2f, 0));
  // z is the distance in front of the camera. Below 1 the head is too near or behind the view,
  // where the projected x and y would be misleading.
  if (p.z < 1.0f || p.z > 100.0f) return;
  std::vector<std::string> lines;
  if (const Squad* s = squad.get())
    lines.push_back("Squad #" + std::to_string(s->number) + ": " + s->CurrentOrderString() + " " +
                    std::to_string(s->MemberCount()) + " members");
  else
    lines.emplace_back("No Squad :(");
  if (!stayInCoverAction.TrueDone()) lines.emplace_back("Staying in cover");
  if (blockerAhead) lines.emplace_back("Blocker ahead!");
  if (const Squad* s = squad.get(); s && !s->AllowTakeTemporaryCover()) lines.emplace_back("Temp Cover Not Allowed!");
  // Centred over the head, one line every 20 pixels lower, white over a black copy.
  const float x = p.x - 100.0f;
  // Screen points count up from the bottom and labels down from the top. With a height of 1080, a
  // point at 800 is drawn at 280.
  float y = static_cast<float>(camera->pixelHeight()) - p.y;
  for (const std::string& line : lines) {
    DebugGui::Label(Rect(x + 1, y + 1, 200, 20), line, Color::black());
    DebugGui::Label(Rect(x, y, 200, 20), line, Color::white());
    y += 20.0f;
  }
}

// ---- answers

Vector3 AiActorController::OwnPosition() const {
  if (const Actor* a = actor.get()) return a->Position();
  return transform()->position();
}

Vector3 AiActorController::OwnCenter() const {
  if (const Actor* a = actor.get()) return a->CenterPosition();
  return transform()->position();
}

Weapon* AiActorController::ActiveWeapon() const {
  const Actor* a = actor.get();
  return a ? a->activeWeapon.get() : nullptr;
}

Vector3 AiActorController::MuzzlePosition() const {
  const Weapon* w = ActiveWeapon();
  if (!w) return OwnCenter();
  const Transform* muzzle = ai_weapon::MuzzleTransform(w);
  // Noted on each call, so the prefetch in Update follows a weapon change one frame later.
  NoteMuzzleLines(w, muzzle);
  return muzzle->position();
}

void AiActorController::NoteMuzzleLines(const Weapon* w, const Transform* muzzle) const {
  MuzzleLines& m = muzzleLines_;
  // All entries are cleared first, because a weapon without muzzles fills only the first six and
  // must not keep the last two from its predecessor.
  m = MuzzleLines();
  m.lines[0] = w;
  m.lines[1] = &w->configuration.muzzles;
  m.lines[2] = &w->configuration.fireFromAllMuzzles;
  m.lines[3] = &w->configuration.aiAimSwing;
  m.lines[4] = &w->ammo;
  m.lines[5] = &w->projectileSpeed;
  if (!w->configuration.muzzles.empty()) {
    // Weapons firing from all muzzles note the first one; others note the muzzle whose turn it is.
    const int index = w->configuration.fireFromAllMuzzles ? 0 : w->CurrentMuzzleIndex();
    const Ref<Transform>& handle = w->configuration.muzzles[static_cast<size_t>(index)];
    m.lines[6] = &handle;
    m.lines[7] = handle.rawSlot().get();
  }
  m.pose = muzzle;
}

void AiActorController::PrefetchMuzzleLines() const {
  for (const void* line : muzzleLines_.lines)
    if (line) detail::PrefetchLine(line);
  // The muzzle may be gone since it was noted: its address is only asked for, never called on.
  if (const void* t = muzzleLines_.pose) detail::PrefetchRange(t, static_cast<const char*>(t) + sizeof(Transform));
}

bool AiActorController::Crouch() {
  if (scriptedWalk.active) return scriptedWalk.stance == ActorStance::Crouch;
  if (inCover && cover) {
    if (cover->type != CoverPoint::Type::Crouch) return false;
    const Weapon* w = ActiveWeapon();
    // Behind crouch cover the bot rises to shoot and ducks while it reloads or waits out a long
    // cooldown. With a cooldown of 0.1 it stays up between shots.
    return w && (ai_weapon::Reloading(w) || (w->configuration.cooldown > 0.3f && w->CoolingDown()));
  }
  if (diving || sprinting || !alert) return false;
  // An alert bot in the open crouches when it stands still or is being shot at. Otherwise it
  // copies a player who leads the squad, which lets the player set the squad's stance.
  if (!IsMoving() || IsTakingFire()) return true;
  if (squad && squad->HasPlayerLeader())
    if (ActorController* leader = squad->Leader()) return leader->Crouch();
  return false;
}

bool AiActorController::Prone() {
  if (scriptedWalk.active) return scriptedWalk.stance == ActorStance::Prone;
  const Weapon* w = ActiveWeapon();
  if (w && !w->allowProne) return false;
  // Lying down on its own accord needs a clear shot from a standing position, which
  // RefreshClearShot finds only beyond 200. Otherwise the bot lies down only while following a
  // prone leader.
  if (!hasPath && HasSpottedTarget() && hasClearShot) return true;
  const ActorController* leader = squad ? squad->Leader() : nullptr;
  return followingSquad && leader && leader->actor && leader->actor->stance == ActorStance::Prone;
}

bool AiActorController::Reload() {
  const Weapon* w = ActiveWeapon();
  // Answers yes about half the time on an empty weapon, so bots start reloading after slightly
  // different delays. The draw comes last and is made only when a reload is possible.
  return w && w->unholstered && w->IsEmpty() && random.value() < 0.5f;
}

SpawnPoint* AiActorController::SelectedSpawnPoint() {
  const Actor* a = actor.get();
  if (!a) return nullptr;
  // About three in ten spawns use any point of the team; the rest go to the front line.
  return random.value() < 0.3f ? ActorManager::RandomSpawnPointForTeam(a->team)
                               : ActorManager::RandomFrontlineSpawnPointForTeam(a->team);
}

void AiActorController::EndLadder(const Vector3& position, const Quaternion& rotation) {
  transform()->SetPosition(position);
  transform()->SetRotation(rotation);
}

void AiActorController::EndRagdoll() {
  // The fall has moved the bot's body, so it has to settle its aim on the target afresh.
  if (HasSpottedTarget()) StartAcquireTarget(1.0f);
  if (useBoatGraph) {
    useBoatGraph = false;
    if (Seeker* s = seeker.get()) s->exactEndPoint = PathEndMode::ClosestOnNode;
  }
  // A bot that was in cover walks back to it; one that was on its way needs a new path, because it
  // may have been thrown off the old one.
  if (inCover && cover) Goto(cover->transform()->position());
  else if (hasPath) Repath();
}

void AiActorController::ApplyRecoil(const Vector3& kick) {
  // The facing is stretched to length 20 before the kick is added, so a kick of 1 across it turns
  // the aim by about 3 degrees. targetFacing is untouched, and Update brings the aim back by
  // itself.
  const Vector3 along = FacingDirection() * 20.0f +
                        (Vector3::down() * kick.z + Vector3::right() * kick.x) * PARAMETERS.RECOIL_MULTIPLIER;
  if (along.sqrMagnitude() > 0.0f) aimRotation = Quaternion::LookRotation(along, Vector3::up());
}

void AiActorController::Move(const Vector3& delta) { transform()->SetPosition(transform()->position() + delta); }

// Changes only the goal, so the bot turns over the following frames, and UpdateTargetFacing may
// replace it when a case of its own applies.
void AiActorController::LookAt(const Vector3& point) {
  const Vector3 d = point - OwnPosition();
  if (d.sqrMagnitude() > 0.0001f) targetFacing = d;
}


}  // namespace fp

namespace fp {

Squad* AiActorController::GetSquad() { return squad.get(); }

// Leaves the old squad completely before joining the new one, so the bot is not a member of both.
// Null just makes it leave. The new reference is not stored here but in OnAssignedToSquad.
void AiActorController::ChangeToSquad(Squad* newSquad) {
  Squad* old = squad.get();
  if (old == newSquad) return;
  if (old) old->DropMember(this);
  squad.reset();
  LeaveCover();
  if (newSquad) newSquad->AddMember(this);
}

void AiActorController::OnAssignedToSquad(Squad* newSquad) {
  squad = newSquad;
  // Decided when the bot is assigned, so the squad must already know its leader by then.
  isSquadLeader = newSquad && newSquad->Leader() == this;
  Actor* a = actor.get();
  if (!a || !newSquad) return;
  if (newSquad->HasPlayerLeader()) a->OnJoinPlayerSquad();
  if (isSquadLeader) {
    a->EmoteRegroup();
    return;
  }
  // Members turn to their leader, unless the timer that holds back automatic looking is still
  // running.
  if (ActorController* l = newSquad->Leader(); l && l->actor && noAutoLookAction.TrueDone()) LookAt(l->actor->CenterPosition());
  a->EmoteHail();
}

// Clears only the bot's side of the membership; taking it off the member list is up to the squad.
void AiActorController::OnDroppedFromSquad() {
  squad.reset();
  isSquadLeader = false;
}

void AiActorController::CreateRougeSquad() { Squad::Create({this}); }

namespace {
// The run's reset: the difficulty presets are set up again at the next match, at difficulty 1.
const bool kAiActorControllerReset = RunReset::Add("AiActorController", [] {
  // Zeroed presets are what the constructor checks for, so the next bot sets them up again.
  AiActorController::preset0 = AiActorController::preset1 = AiActorController::preset2 = AiActorController::AiParameters{};
  AiActorController::loadedDifficulty = 1;
  // Set directly, so that code reading PARAMETERS before the next bot is built finds usable values
  // and not zeros.
  AiActorController::PARAMETERS = AiActorController::PRESET_1;
});
}  // namespace

}  // namespace fp
