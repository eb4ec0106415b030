// The soldier's frame: the order of its per-frame steps, the water state, stance, turning the body,
// the bots' ground-following locomotion (path points, step climbs, falling off ledges), footsteps,
// the animator values, the height smoothing of the model and the ragdoll's forces in water.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_ik.h"
#include "actors/actor_manager.h"
#include "actors/footstep_audio.h"
#include "actors/ladder.h"
#include "core/extensions.h"
#include "core/game_manager.h"
#include "frontend/ingame_menu_ui.h"
#include "engine/anim/animator.h"
#include "engine/math/euler_yaw.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "vehicles/seat.h"
#include "world/water_level.h"

namespace fp {
namespace {

// Standing in water the body is kept this far below the surface: it swims with its head out.
constexpr float SWIM_DEPTH = 1.1f;
constexpr float GROUND_RAY_LIFT = 1.5f;
constexpr float GROUND_RAY_LENGTH = 15.0f;
constexpr float GROUND_ACCEPT_DISTANCE = 4.0f;
constexpr float STEP_CLIMB_MIN_HEIGHT = 0.6f;
constexpr float STEP_CLIMB_MIN_NORMAL_Y = 0.8f;
constexpr float STEP_CLIMB_MAX_FRAME_TIME = 0.1f;
constexpr float STEP_CLIMB_BACK_OFF = 0.2f;
constexpr float WEAPON_LAYER_SPEED = 3.0f;
constexpr float LADDER_ANIMATION_SPEED = 3.0f;
constexpr float BOB_GLIDE_SPEED = 5.0f;
constexpr float FOOTSTEP_CYCLE_PER_METRE = 0.2f;
constexpr int WEAPON_ANIMATOR_LAYER = 1;

// The weapon layer, the fallen-over layer and the look-at are absent from simple animators.
void SetLayerWeightIfPresent(Animator* a, int layer, float weight) {
  if (a && a->layerCount() > layer) a->SetLayerWeight(layer, weight);
}

// Degrees the body may lag behind the facing before it turns.
float AllowedTurnAngle(ActorStance stance, bool alert) {
  switch (stance) {
    case ActorStance::Prone: return 10.0f;
    case ActorStance::Crouch: return alert ? 20.0f : 50.0f;
    default: return 50.0f;
  }
}

}  // namespace

void Actor::Update() {
  const float dt = Time::deltaTime();
  // The animator's parameters are set from here on, and the body's turn and step mark the bones
  // it posed: their lines arrive while the frame starts.
  if (Animator* a = animator.get()) {
    a->PrefetchParameters();
    a->PrefetchPosedBones();
  }
  // So does what the controller's own frame reads first (a bot's note of where its muzzle lies).
  if (const ActorController* c = controller.get()) c->PrefetchFrameNotes();
  if (isRendered) DistanceCull();
  RefreshCachedValues();
  DamageFrame(dt);
  if (GameManager::IsPaused() || isFrozen) return;
  UpdateWaterState();
  if (ActorData* record = ActorManager::DataOf(this)) {
    record->canCaptureFlag = !dead && CanCapturePoint();
    record->dead = dead;
    record->position = cachedPosition;
    record->team = team;
  }
  if (dead) return;
  InWaterFrame();
  ActorController* c = controller.get();
  const bool onFoot = SeatsLaddersParachuteFrame(dt);
  WeaponLayerFrame(dt);
  if (immersedInWater) {
    CutParachutes();
    if (seat) {
      LeaveSeat(true);
    } else if (!fallenOver && cachedVelocity.y < -7.0f && waterGetUpAction.TrueDone()) {
      FallOver();
      fallAction.Start();
    }
    if (!wasImmersedInWater && cachedVelocity.y < -4.0f && splashAction.TrueDone()) {
      splashAction.Start();
      const Vector3 centre = CenterPosition();
      GameManager::CreateSplashEffect(true, Vector3(centre.x, waterHeight, centre.z));
    }
  }
  // A flinch dips the look-at to half and brings it back.
  if (!hurtAction.Done() && !fallenOver && !dead)
    if (ActorIk* i = ik.get()) {
      const float r = hurtAction.Ratio();
      i->weight = r < 0.2f ? 1.0f - 2.5f * r : 0.5f + 0.625f * (r - 0.2f);
    }
  if (isGettingUp) GettingUpFrame();
  if (fallenOver) {
    moving = false;
    FallenOverFrame();
  } else {
    BodyOrientation();
    if (onFoot && !ladder) Locomotion(dt);
    else moving = false;
    if (aiControlled) groundedAction.Start();
  }
  if (!dead && !isFrozen) WeaponFrame();
  if (dead) return;
  SetAnimatorBool(frameParameters.seated, IsSeated());
  SetAnimatorBool(frameParameters.idle, c && c->IdlePose());
  SetAnimatorBool(frameParameters.swim, IsSwimming());
  SetAnimatorBool(frameParameters.climbing, IsOnLadder());
  if (ActorIk* i = ik.get())
    i->turnBody = !(seat && !seat->CanUsePersonalWeapons()) && c && c->IsAlert() && !ladder && !IsSwimming() &&
                  !(moving && stance == Stance::Prone);
  if (ladder) {
    ladderAnimationInput =
        Mathf::MoveTowards(ladderAnimationInput, c ? c->LadderInput() : 0.0f, LADDER_ANIMATION_SPEED * dt);
    SetAnimatorFloat(frameParameters.ladderY, ladderAnimationInput);
    groundedAction.Start();
  }
  if (seat) groundedAction.Start();
  // Balance comes back standing or lying, while alive (a landing may just have killed).
  if (!isFrozen) balance = Mathf::Min(balance + 10.0f * dt, maxBalance);
}

// The sea level runs under the whole level, the ground included: a soldier who fell through the
// ground, or who swam in under the open edge of a terrain that ends above the water (a town's
// edge), would float under it for ever, out of reach of friend and foe, his squad's fight lost. Water
// with terrain over it is no water: he is put back on the surface above him.
bool Actor::ReturnAboveGround() {
  constexpr float PROBE_HEIGHT = 200.0f;  // above the highest ground of a level
  constexpr float BURIED_DEPTH = 1.0f;    // the surface this far above the feet closes the water
  constexpr int GROUND_MASK = 1;
  if (dead || seat || ladder || (ragdoll && ragdoll->state == ActiveRaggy::State::Ragdoll)) return false;
  const Vector3 p = cachedPosition;
  RaycastHit hit;
  if (!Physics::Raycast(p + Vector3(0.0f, PROBE_HEIGHT, 0.0f), Vector3::down(), hit, PROBE_HEIGHT, GROUND_MASK))
    return false;
  if (!dynamic_cast<const TerrainCollider*>(hit.collider) || hit.point.y < p.y + BURIED_DEPTH) return false;
  SetPositionAndRotation(Vector3(p.x, hit.point.y + 0.05f, p.z), transform()->rotation());
  cachedPosition = transform()->position();
  cachedVelocity = Vector3();
  return true;
}

void Actor::UpdateWaterState() {
  float depth = 0.0f;
  feetAreInWater = WaterLevel::IsInWater(cachedPosition, depth);
  if (feetAreInWater && ReturnAboveGround()) feetAreInWater = WaterLevel::IsInWater(cachedPosition, depth);
  waterDepth = feetAreInWater ? depth : 0.0f;
  waterHeight = cachedPosition.y + waterDepth;
  bool immersed = false;
  if (feetAreInWater) {
    Vector3 probe;
    const Vector3 p = transform()->position();
    if (ragdoll && ragdoll->state == ActiveRaggy::State::Ragdoll) probe = CenterPosition();
    else if (IsSwimming()) probe = p + Vector3(0.0f, 0.5f, 0.0f);
    else probe = p + Vector3(0.0f, stance == Stance::Prone ? 0.2f : stance == Stance::Crouch ? 0.6f : 1.0f, 0.0f);
    float probeDepth = 0.0f;
    // A seat that keeps its occupant dry under water (a submarine's) does not count.
    if (WaterLevel::IsInWater(probe, probeDepth) && !(seat && seat->allowUnderwater)) {
      immersed = true;
      waterDepth = probeDepth;
      waterHeight = probe.y + probeDepth;
    }
  }
  wasImmersedInWater = immersedInWater;
  immersedInWater = immersed;
}

void Actor::InWaterFrame() {
  ActorController* c = controller.get();
  if (immersedInWater) {
    leftWaterAction.Start();
    swimAction.Start();
    if (!fallenOver && stance == Stance::Stand && activeWeapon) HolsterActiveWeapon();
    if (fallenOver && !isGettingUp && std::fabs(cachedVelocity.y) < 1.0f && waterDepth < 0.3f) {
      waterGetUpAction.Start();
      const Vector3 at = ragdoll && !Iskulou ? ragdoll->Position() : transform()->position();
      const Vector3 standAt(at.x, waterHeight - (aiControlled ? 2.0f : 1.77f), at.z);
      GetUpAtOnce(&standAt);
      stance = Stance::Stand;
      if (c) c->ForceChangeStance(Stance::Stand);
    }
  } else if (wasImmersedInWater && !fallenOver && stance == Stance::Stand && CanHoldWeapons()) {
    // Out of the water: the weapon put away on entering comes out again.
    SwitchWeapon(activeSlot);
  }
}

void Actor::WeaponLayerFrame(float dt) {
  ActorController* c = controller.get();
  const bool sprintPose = c && c->UseSprintingAnimation() && !c->IdlePose();
  const bool noWeapons = seat && !seat->CanUsePersonalWeapons();
  const float target = sprintPose || noWeapons || ladder || IsSwimming() || !climbObstacleAction.TrueDone() ||
                               stance == Stance::Prone
                           ? 0.0f
                           : 1.0f;
  weaponLayerWeight = Mathf::MoveTowards(weaponLayerWeight, target, WEAPON_LAYER_SPEED * dt);
  SetLayerWeightIfPresent(animator.get(), WEAPON_ANIMATOR_LAYER, weaponLayerWeight);
}

void Actor::BodyOrientation() {
  ActorController* c = controller.get();
  SetAnimatorFloat(frameParameters.lean, c ? c->Lean() : 0.0f);
  Vector3 look;
  if (Ladder* l = ladder.get()) {
    look = l->transform()->forward();
    transform()->SetRotation(l->transform()->rotation());
  } else {
    look = !climbObstacleAction.TrueDone() ? climbDirection.normalized()
                                           : (c ? c->FacingDirection() : transform()->forward());
    if (!seat && look.sqrMagnitude() > 1e-8f) {
      const float lookYaw = LookYaw(look);
      const float bodyYaw = bodyYaw_(transform()->rotation());
      const float delta = Mathf::DeltaAngle(bodyYaw, lookYaw);
      const float allowed = AllowedTurnAngle(stance, c && c->IsAlert());
      if (std::fabs(delta) > allowed) {
        const float excess = delta > 0.0f ? delta - allowed : delta + allowed;
        transform()->SetRotation(Quaternion::AngleAxis(excess, Vector3::up()) * transform()->rotation());
      }
    }
  }
  if (ActorIk* i = ik.get())
    i->aimPoint = transform()->position() + look * 100.0f - Vector3(0.0f, stance == Stance::Prone ? 40.0f : 0.0f, 0.0f);
}

void Actor::Locomotion(float dt) {
  ActorController* c = controller.get();
  if (!c) return;
  // 1. Stance: a bot's always, the player's only while the pause menu is closed.
  if (aiControlled || !IngameMenuUi::IsOpen()) {
    wantedStance = immersedInWater || parachuteDeployed ? Stance::Stand
                   : c->Prone()                         ? Stance::Prone
                   : c->Crouch()                        ? Stance::Crouch
                                                        : Stance::Stand;
    if (wantedStance != stance && c->ChangeStance(wantedStance)) {
      if (stance == Stance::Prone || wantedStance == Stance::Prone) proneChangeAction.Start();
      stance = wantedStance;
    }
  }
  SetAnimatorBool(frameParameters.crouched, stance == Stance::Crouch);
  SetAnimatorBool(frameParameters.prone, stance == Stance::Prone);
  // 2.
  if (!c->OnGround()) return;
  // 3-5. Movement values and the turn towards the way the body goes.
  const Vector3 v = cachedVelocity;
  const Vector3 g = Extensions::ToGround(v);
  const float groundSpeed = g.magnitude();
  moving = c->IsMoving();
  SetAnimatorBool(frameParameters.moving, moving);
  SetAnimatorBool(frameParameters.sprinting, c->IsSprinting());
  Vector2 target;
  if (moving) {
    const Vector3 local = transform()->InverseTransformDirection(g);
    target = Vector2(local.x, local.z);
    if (groundSpeed > 0.0f) {
      const bool backwards = Vector3::Dot(v, transform()->forward()) < 0.0f;
      const Quaternion towards = Quaternion::LookRotation(backwards ? -g : g);
      const Quaternion turned = Quaternion::Slerp(transform()->rotation(), towards, 2.0f * dt);
      if (Rigidbody* rb = rigidbody.get()) rb->SetRotation(turned);
      else transform()->SetRotation(turned);
    }
  }
  smoothedMovement = smoothedMovement + (target - smoothedMovement) * Mathf::Clamp01(5.0f * dt);
  SetAnimatorFloat(frameParameters.movementX, smoothedMovement.x);
  SetAnimatorFloat(frameParameters.movementY, smoothedMovement.y);
  makesProximityMovementNoise = stance == Stance::Stand && groundSpeed > 2.0f;
  // 6-7. The step, snapped onto a path point it would pass.
  const Vector3 from = rigidbody ? rigidbody->position() : transform()->position();
  Vector3 next = from + v * dt;
  Vector3 waypoint;
  if (c->CurrentWaypoint(waypoint) && groundSpeed * dt > Extensions::ToGround(waypoint - next).magnitude()) {
    next.x = waypoint.x;
    next.z = waypoint.z;
    c->MarkReachedWaypoint();
  }
  // 8. The ground under the step.
  float h = next.y;
  const bool project = c->ProjectToGround();
  if (project && !ladder && climbAction.TrueDone() && !parachuteDeployed) {
    const Vector3 origin = next + Vector3(0.0f, GROUND_RAY_LIFT, 0.0f);
    RaycastHit hit;
    bool found = Physics::Raycast(origin, Vector3::down(), hit, GROUND_RAY_LENGTH, PROJECT_TO_GROUND_MASK) &&
                 hit.distance < GROUND_ACCEPT_DISTANCE;
    if (!found)
      found = Physics::SphereCast(origin, PROJECT_TO_GROUND_SPHERECAST_RADIUS, Vector3::down(), hit, GROUND_RAY_LENGTH,
                                  PROJECT_TO_GROUND_MASK) &&
              hit.distance < GROUND_ACCEPT_DISTANCE;
    if (found) {
      h = hit.point.y;
      lastGroundHeight = h;
      Footstep(dt, groundSpeed, hit.isTerrain);
      if (immersedInWater) h = std::max(waterHeight - SWIM_DEPTH, h);
    } else if (immersedInWater) {
      h = std::max(waterHeight - SWIM_DEPTH, next.y);
    } else if (leftWaterAction.TrueDone() && ladderExitAction.TrueDone()) {
      // Walked off a ledge with nothing to stand on within reach.
      FallOver();
      fallAction.Start();
    }
    if (found || immersedInWater) groundedAction.Start();
    if (found && moving && climbCooldownAction.TrueDone() && h > next.y + STEP_CLIMB_MIN_HEIGHT &&
        hit.normal.y > STEP_CLIMB_MIN_NORMAL_Y && dt < STEP_CLIMB_MAX_FRAME_TIME) {
      climbStart = from;
      climbHeight = h - from.y;
      climbDirection = Extensions::ToGround(next - from).normalized();
      climbStart = climbStart - climbDirection * STEP_CLIMB_BACK_OFF;
      climbAction.Start();
      climbCooldownAction.Start();
      if (climbObstacleCooldownAction.TrueDone()) {
        climbObstacleCooldownAction.Start();
        climbObstacleAction.Start();
        if (Animator* a = animator.get(); a && a->hasController()) a->SetTrigger("climb obstacle");
      }
    }
  }
  // 9-10.
  if (!project && c->OnGround()) lastGroundHeight = Position().y;
  if (!aiControlled) groundedAction.Start();
  // 11. A bot moves its own body; a climb lifts it fast and carries it forward late.
  if (autoMoveActor && !fallenOver) {
    if (!ladder && climbAction.TrueDone() && !parachuteDeployed) {
      try {
        const Vector3 to(next.x, h, next.z);
        if (!std::isfinite(to.x) || !std::isfinite(to.y) || !std::isfinite(to.z))
          throw std::runtime_error("the next position is not a number");
        if (Rigidbody* rb = rigidbody.get()) rb->SetPosition(to);
        else transform()->SetPosition(to);
      } catch (const std::exception& e) {
        Log::Warning(std::string("Handling exception, moving to origin. Exception: ") + e.what());
        if (Rigidbody* rb = rigidbody.get()) rb->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        else transform()->SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        if (!dead) HandleKilled(Vector3(), nullptr, true);
        return;
      }
    }
    if (!climbAction.TrueDone()) {
      const float r = climbAction.Ratio();
      const float forward = Mathf::Clamp01(r * r);
      const Vector3 to = climbStart + Vector3(climbDirection.x * forward, climbHeight * (1.0f - (1.0f - r) * (1.0f - r)),
                                              climbDirection.z * forward);
      if (Rigidbody* rb = rigidbody.get()) rb->SetPosition(to);
      else transform()->SetPosition(to);
    }
  }
  // 12.
  if (transform()->parent())
    transform()->SetLocalPosition(Vector3::MoveTowards(transform()->localPosition(), restLocalPosition, 2.0f * dt));
}

void Actor::Footstep(float dt, float groundSpeed, bool terrain) {
  footstepPhase = std::fmod(footstepPhase + groundSpeed * dt * FOOTSTEP_CYCLE_PER_METRE, 1.0f);
  const bool half = footstepPhase < 0.5f;
  if (half == footstepHalf) return;
  footstepHalf = half;
  if (muteFootsteps || IsSwimming()) return;
  const auto type = feetAreInWater ? FootstepAudio::FootstepType::Water
                    : terrain      ? FootstepAudio::FootstepType::Terrain
                                   : FootstepAudio::FootstepType::Indoor;
  FootstepAudio::Play(cachedPosition, type, stance == Stance::Prone, ActorManager::ActorCanSeePlayer(this));
  if (feetAreInWater) GameManager::CreateSplashEffect(false, Vector3(cachedPosition.x, waterHeight, cachedPosition.z));
}

void Actor::LateUpdate() {
  if (dead || isFrozen || GameManager::IsPaused()) return;
  if (parachuteDeployed) ParachuteSway();
  if (!autoMoveActor) return;
  if (seat) {
    bobOffset = 0.0f;
  } else {
    // The body's own height now (the cached one is from before this frame's step).
    const bool ragdolled = ragdoll && ragdoll->state == ActiveRaggy::State::Ragdoll;
    const float height = ragdolled ? cachedPosition.y : transform()->position().y;
    if (climbAction.TrueDone()) bobOffset -= height - lastBobHeight;
    bobOffset = Mathf::Clamp(bobOffset, -0.5f, 1.5f);
    lastBobHeight = height;
    bobOffset = Mathf::MoveTowards(bobOffset, 0.0f, BOB_GLIDE_SPEED * Time::deltaTime());
  }
  // Set only when it moves: a set marks every bone below dirty.
  if (Transform* root = animatedRoot.get()) {
    const Vector3 now = root->localPosition();
    if (now.x != 0.0f || now.y != bobOffset || now.z != 0.0f) root->SetLocalPosition(Vector3(0.0f, bobOffset, 0.0f));
  }
}

void Actor::FixedUpdate() {
  if (isFrozen) return;
  ActiveRaggy* raggy = ragdoll.get();
  if (raggy && raggy->state == ActiveRaggy::State::Ragdoll) {
    Rigidbody* hip = hipRigidbody.get();
    Rigidbody* head = headRigidbody.get();
    // A dead body at rest is put to sleep in one go, so it lies still.
    if (dead && hip && !hip->IsSleeping() && lastHitAction.TrueDone() && hip->velocity().magnitude() < 0.01f)
      for (const Ref<Rigidbody>& rb : raggy->rigidbodies)
        if (rb) rb->Sleep();
    const Vector3 gravity = Physics::gravity();
    if (immersedInWater) {
      groundedAction.Start();
      lastGroundHeight = Position().y;
      if (hip) {
        hip->AddForce(gravity * -3.0f, ForceMode::Acceleration);
        hip->SetDrag(8.0f);
        hip->SetAngularDrag(30.0f);
      }
      if (head && !dead) {
        head->AddForce(gravity * -3.5f, ForceMode::Acceleration);
        head->SetAngularDrag(3.0f);
        head->SetDrag(10.0f);
      }
    } else {
      for (Rigidbody* rb : {hip, head})
        if (rb) {
          rb->SetDrag(0.0f);
          rb->SetAngularDrag(0.05f);
        }
    }
    ActorController* c = controller.get();
    if (!dead && c && WaterLevel::IsInWater(CenterPosition())) {
      const Vector3 input = c->SwimInput();
      if (hip) hip->AddForce(input * (15.0f * 0.2f) - gravity * 3.0f, ForceMode::Acceleration);
      if (head) head->AddForce(input * (15.0f * 0.8f) - gravity * 3.0f, ForceMode::Acceleration);
    }
    if (parachuteDeployed) {
      if (head && hip) head->AddForce(gravity * hip->velocity().y, ForceMode::Acceleration);
      if (!fallenOver && !dead) ParachuteFlight();
    }
  } else if (!dead) {
    ParachuteFlight();
  }
  if (Ladder* l = ladder.get(); l && !dead) transform()->SetPosition(l->GetPositionAtHeight(ladderHeight));
}

void Actor::ForceStance(Stance newStance) {
  stance = newStance;
  if (ActorController* c = controller.get()) c->ForceChangeStance(newStance);
}

void Actor::Emote(const char* trigger) {
  Animator* a = animator.get();
  if (dead || (ragdoll && ragdoll->state == ActiveRaggy::State::Ragdoll) || !a || !a->enabled() || !a->hasController())
    return;
  a->SetTrigger(trigger);
}

void Actor::ForceApplyAnimatorForTime(float seconds) { StartRoutine(ForceAnimatorRoutine(seconds)); }

Routine Actor::ForceAnimatorRoutine(float seconds) {
  Animator* a = animator.get();
  if (!a) co_return;
  const AnimatorCullingMode culling = a->cullingMode;
  a->cullingMode = AnimatorCullingMode::AlwaysAnimate;
  a->updateMode = AnimatorUpdateMode::UnscaledTime;
  co_await Wait::Realtime(seconds);
  if (Animator* after = animator.get()) {
    after->cullingMode = culling;
    after->updateMode = AnimatorUpdateMode::Normal;
  }
}

void Actor::OnJoinPlayerSquad() {
  if (Animator* a = animator.get()) a->cullingMode = AnimatorCullingMode::AlwaysAnimate;
}

void Actor::OnDroppedFromSquad() {
  if (Animator* a = animator.get()) a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
}

}  // namespace fp
