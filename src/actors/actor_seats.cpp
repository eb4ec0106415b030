// The soldier in vehicle seats, on ladders and under a parachute: when it may enter, what it does
// on entering and leaving, how it moves meanwhile and what it tells its controller.
#include <cmath>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/hitbox.h"
#include "actors/ladder.h"
#include "ai/ai_actor_controller.h"
#include "engine/anim/animator.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/time.h"
#include "frontend/in_game_weapon_bag_ui.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {
namespace {

// Ladder exits and the ladder ends are this near for the player, and half as near for a bot.
constexpr float PLAYER_LADDER_MARGIN = 1.0f;
constexpr float BOT_LADDER_MARGIN = 0.5f;
// Units of ladder height per second at full input: with input 1 and a frame of 0.05 s the soldier
// climbs 0.15.
constexpr float LADDER_CLIMB_SPEED = 3.0f;
// After leaving a seat the body's colliders come back this much later.
constexpr float SEAT_EXIT_COLLISION_DELAY = 0.5f;

// Drops the vertical part of a direction, so a soldier leaving a tilted vehicle or ladder stands
// upright and keeps only the heading. A direction pointing straight up or down leaves almost
// nothing after the projection; that has no heading to look along, so the identity rotation is
// used.
Quaternion GroundFacing(const Vector3& forward) {
  Vector3 flat = Vector3::ProjectOnPlane(forward, Vector3::up());
  return flat.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(flat) : Quaternion::identity();
}

}  // namespace

// ---- seats

bool Actor::IsDriver() const { return seat && seat->IsDriverSeat(); }

bool Actor::IsPassenger() const { return seat && !seat->IsDriverSeat(); }

// On foot the answer is yes. In a seat the vehicle decides, and a seat whose vehicle is gone
// counts as no.
bool Actor::CanCapturePoint() const {
  if (!seat) return true;
  Vehicle* v = seat->vehicle.get();
  return v && v->canCapturePoints;
}

// EnterVehicle asks this, but EnterSeat does not repeat it. That is why SwitchSeat can seat a
// soldier whose exit cooldown LeaveSeat has just started.
bool Actor::CanEnterSeat() const {
  if (dead || ladder || seat || !exitCooldownAction.TrueDone()) return false;
  if (!fallenOver) return true;
  // A body that fell from a height or hit the water hard may still be picked up for a while, and
  // a swimming one at any time.
  return !fallAction.TrueDone() || IsSwimming();
}

// Seats are tried in the vehicle's list order and the first free one is taken, so nobody is
// displaced on this path. Being aboard the same vehicle already counts as success, without a
// change of seat.
bool Actor::EnterVehicle(Vehicle* vehicle) {
  if (!vehicle || vehicle->isLocked) return false;
  if (Seat* current = seat.get()) {
    if (current->vehicle.get() == vehicle) return true;
    LeaveSeat(false);
  }
  if (!CanEnterSeat()) return false;
  for (const Ref<Seat>& s : vehicle->seats) {
    if (s && !s->IsOccupied()) {
      EnterSeat(s.get(), false);
      return true;
    }
  }
  return false;
}

// The refusals of step 1 leave the soldier untouched. From step 2 on, climbing, lying on the
// ground and hanging under a parachute have ended even if a later step returns false. With
// allowSwap an occupied seat can be taken, provided the vehicle permits swaps too.
bool Actor::EnterSeat(Seat* target, bool allowSwap) {
  // 1.
  if (!target || !target->gameObject() || !target->gameObject()->activeInHierarchy()) return false;
  Vehicle* vehicle = target->vehicle.get();
  if (!vehicle || vehicle->isLocked) return false;
  // A negative owner means that the vehicle belongs to no team and either side may board.
  if (vehicle->ownerTeam >= 0 && vehicle->ownerTeam != team) return false;
  // 2.
  climbAction.Stop();
  if (fallenOver) GetUpAtOnce();
  CutParachutes();
  // 3.
  if (vehicle->dead) return false;
  // 4.
  Actor* displaced = nullptr;
  if (target->IsOccupied()) {
    if (!allowSwap || !vehicle->allowPlayerSeatSwap) return false;
    displaced = target->occupant.get();
    // The old occupant must be out before SetOccupant below: its LeaveSeat calls OccupantLeft on
    // this same seat, which would otherwise come after the new occupant was entered.
    displaced->LeaveSeat(false);
  }
  // 5.
  SetAnimatorInt("seated type", static_cast<int>(target->animation));
  target->SetOccupant(this);
  // The world pose is not kept, and the local pose is then zeroed, so the soldier sits exactly on
  // the seat's origin and rides along with the vehicle.
  transform()->SetParent(target->transform(), false);
  transform()->SetLocalPosition(Vector3());
  transform()->SetLocalRotation(Quaternion::identity());
  // Must be set before the weapon steps below, because SwitchWeapon looks at it to decide whether
  // slot 0 means the seat's mounted weapon or the soldier's own.
  seat = target;
  SetAnimatorBool("seated", true);
  if (!aiControlled)
    if (InGameWeaponBagUI* bag = InGameWeaponBagUI::ins.get()) bag->CloseSlot();
  // 6.
  if (ActorController* c = controller.get()) c->StartSeated(target);
  // 7. The hands' inverse kinematics (8) comes with the body's inverse kinematics.
  if (!target->CanUsePersonalWeapons()) HolsterActiveWeapon();
  // SwitchWeapon puts away whatever is still in hand before it draws the mounted weapon, so this
  // also works in a seat that allows personal weapons.
  if (target->HasAnyMountedWeapons()) SwitchWeapon(0);
  // 9.
  SetHitZoneLayers(Hitbox::SEATED_LAYER, Hitbox::SEATED_LAYER);
  // 10.
  stance = Stance::Stand;
  if (ActorController* c = controller.get()) c->ForceChangeStance(Stance::Stand);
  // 11. The displaced occupant moves on to another seat; it has only just left, so its exit
  // cooldown must not keep it out. A bot that finds no seat forms a squad of its own.
  if (displaced) {
    displaced->exitCooldownAction.Stop();
    if (!displaced->EnterVehicle(vehicle) && displaced->aiControlled)
      if (auto* ai = dynamic_cast<AiActorController*>(displaced->controller.get())) ai->CreateRougeSquad();
  }
  return true;
}

// Does nothing when not seated. The seat is kept in a local pointer because the member is cleared
// halfway through, while the later steps still need the seat for the controller and the collision
// routine.
void Actor::LeaveSeat(bool forced) {
  Seat* current = seat.get();
  if (!current) return;
  Vehicle* vehicle = current->vehicle.get();
  // 1.
  if (!aiControlled)
    if (InGameWeaponBagUI* bag = InGameWeaponBagUI::ins.get()) bag->selectSlotOpen();
  // 2.
  Transform* seatTransform = current->transform();
  // The offset is in the seat's own axes and turns with the vehicle: (0, 0, 2) ends two units
  // ahead of the seat whichever way that points. Only the heading is flattened; the position keeps
  // the vehicle's tilt.
  const Vector3 exitPosition = seatTransform->position() + seatTransform->rotation() * current->exitOffset;
  const Quaternion exitRotation = GroundFacing(seatTransform->forward());
  // 3.
  if (current->HasAnyMountedWeapons() && activeWeapon && activeWeapon == current->activeWeapon) HolsterActiveWeapon();
  // 4.
  current->OccupantLeft();
  // Cleared before a weapon is drawn in step 8. With the seat still set, SwitchWeapon would take
  // the slot number for one of the seat's mounted weapons, and CanHoldWeapons could refuse the
  // soldier's own.
  seat.reset();
  stance = Stance::Stand;
  if (ActorController* c = controller.get()) c->ForceChangeStance(Stance::Stand);
  SetAnimatorBool("seated", false);
  // 5.
  Transform* parent = initialParent.get();
  // Goes back under the parent it had at first with its world pose kept; scale and rotation are
  // then reset so that nothing from the vehicle's hierarchy stays on the soldier.
  transform()->SetParent(parent, true);
  transform()->SetLocalScale(Vector3::one());
  if (parent) transform()->SetLocalRotation(Quaternion::identity());
  // 6.
  if (ActorController* c = controller.get()) c->EndSeated(current, exitPosition, exitRotation, forced);
  // Placed here for player and bot alike, after the controller has ended its seated state.
  // ExitLadder differs: there only a bot is placed by the actor.
  SetPositionAndRotation(exitPosition, exitRotation);
  // 8.
  if (!activeWeapon) {
    // Step 3 may have emptied the hands by putting away the mounted weapon. The slot last used is
    // preferred, else the first filled one: with activeSlot 2 empty and weapons in 1 and 3, slot 1
    // is drawn. SwitchWeapon still refuses when the soldier cannot hold weapons.
    int slot = HasWeaponInSlot(activeSlot) ? activeSlot : -1;
    for (int i = 0; i < static_cast<int>(weapons.size()) && slot < 0; ++i)
      if (HasWeaponInSlot(i)) slot = i;
    if (slot >= 0) SwitchWeapon(slot);
  }
  // 9.
  exitCooldownAction.Start();
  // 10.
  StartRoutine(SeatExitRoutine(Ref<Vehicle>(vehicle), !current->enclosed));
}

// Brings the colliders back in two stages, so that a soldier stepping out does not collide at once
// with a moving vehicle around it. The vehicle comes as a Ref because it may be destroyed during
// the wait.
Routine Actor::SeatExitRoutine(Ref<Vehicle> vehicle, bool ragdollCollisionAtOnce) {
  Vehicle* v = vehicle.get();
  // The speed is compared squared, so the limit is 1 unit per second. Leaving an enclosed seat at
  // speed 2 gives 4, and the ragdoll's colliders wait; from an open seat, or with the vehicle
  // almost still, they return immediately.
  const bool atOnce = ragdollCollisionAtOnce || !v || v->Velocity().sqrMagnitude() < 1.0f;
  if (atOnce) SetHitZoneLayers(-1, Hitbox::RAGDOLL_LAYER);
  co_await Wait::Seconds(SEAT_EXIT_COLLISION_DELAY);
  // Looked up again, since the pointer read before the wait may no longer be valid.
  v = vehicle.get();
  // Back aboard the same vehicle, for instance after a change of seat, the layers set by EnterSeat
  // must stay, so this older routine ends without touching them.
  if (!v || (seat && seat->vehicle.get() == v)) co_return;
  // The hit zones return only now in either case; the ragdoll is included only if it was not
  // already restored before the wait.
  SetHitZoneLayers(Hitbox::LAYER, atOnce ? -1 : Hitbox::RAGDOLL_LAYER);
}

// Layer -1 leaves that set of colliders as it is.
void Actor::SetHitZoneLayers(int hitZoneLayer, int ragdollLayer) {
  if (hitZoneLayer >= 0)
    for (const Ref<Collider>& c : hitboxColliders)
      if (c && c->gameObject()) c->gameObject()->SetLayer(hitZoneLayer);
  if (ragdollLayer >= 0)
    for (const Ref<Collider>& c : ragdollColliders)
      if (c && c->gameObject()) c->gameObject()->SetLayer(ragdollLayer);
}

// Every refusal comes before the first LeaveSeat, so a failed request leaves the soldier where it
// sits. For a swap between seats 0 and 2 both soldiers leave first, then the other enters 0 and
// this one enters 2; both seats are free by then, so EnterSeat needs no swap permission.
bool Actor::SwitchSeat(int index, bool allowSwap) {
  Seat* current = seat.get();
  Vehicle* vehicle = current ? current->vehicle.get() : nullptr;
  if (!vehicle || !vehicle->allowPlayerSeatChange) return false;
  if (index < 0 || index >= static_cast<int>(vehicle->seats.size()) || !vehicle->seats[index]) return false;
  Seat* target = vehicle->seats[index].get();
  if (target == current) return false;
  const bool swapping = allowSwap && vehicle->allowPlayerSeatSwap;
  if (target->IsOccupied() && !swapping) return false;
  LeaveSeat(false);
  if (Actor* other = target->occupant.get()) {
    other->LeaveSeat(false);
    other->EnterSeat(current, false);
  }
  EnterSeat(target, false);
  return true;
}

// Turns a facing in the seat's axes into the animator's quadrant number. The angle is measured
// from +x towards +z: forward (0, 0, 1) gives 90 degrees and 0, left gives 180 and 1, backward
// gives -90 and 2, right gives 0 and 3.
int Actor::SeatedDirection(const Vector3& localFacing) {
  const float a = Mathf::Atan2(localFacing.z, localFacing.x) * Mathf::Rad2Deg;
  if (a > -45.0f && a < 45.0f) return 3;
  if (a > -135.0f && a <= -45.0f) return 2;
  if (a > 45.0f && a <= 135.0f) return 0;
  return 1;
}

// ---- ladders

bool Actor::IsOnLadder() const { return static_cast<bool>(ladder); }

void Actor::GetOnLadder(Ladder* target) {
  if (target) GetOnLadderAtHeight(target, target->GetProjectedHeightAtPosition(Position()));
}

// The height is taken as given; the next frame clamps it to the ladder's length. The ladder and
// height are set before the controller is told, so it already finds the new state if it asks for
// it.
void Actor::GetOnLadderAtHeight(Ladder* target, float height) {
  if (!target) return;
  ladder = target;
  ladderHeight = height;
  if (ActorController* c = controller.get()) c->StartLadder(target);
  CutParachutes();
}

// Looks at the height alone, so the answer means something only while on a ladder. At height 0.8 a
// player may step off, but a bot must first get below 0.5.
bool Actor::CanExitLadderAtBottom() const {
  return ladderHeight < (aiControlled ? BOT_LADDER_MARGIN : PLAYER_LADDER_MARGIN);
}

// On a ladder 6 high a player may leave above 5 and a bot above 5.5. Off a ladder the answer is
// no.
bool Actor::CanExitLadderAtTop() const {
  Ladder* l = ladder.get();
  return l && ladderHeight > l->height - (aiControlled ? BOT_LADDER_MARGIN : PLAYER_LADDER_MARGIN);
}

// Uses the same margins as the two tests above. On a ladder so short that both ends are within the
// margin, the bottom wins: a player at 0.8 on a ladder 1.5 high leaves at the foot.
// ladderExitAction starts only at the ends, not when letting go in the middle.
void Actor::ExitLadder() {
  Ladder* l = ladder.get();
  if (!l) return;
  const float margin = aiControlled ? BOT_LADDER_MARGIN : PLAYER_LADDER_MARGIN;
  Vector3 position;
  if (ladderHeight < margin) {
    position = l->GetBottomExitPosition();
    ladderExitAction.Start();
  } else if (ladderHeight > l->height - margin) {
    position = l->GetTopExitPosition();
    ladderExitAction.Start();
  } else {
    // Off the middle of the ladder: a metre behind it, falling when there is no ground.
    position = l->GetPositionAtHeight(ladderHeight) - l->transform()->forward();
  }
  const Quaternion rotation = GroundFacing(l->transform()->forward());
  if (ActorController* c = controller.get()) c->EndLadder(position, rotation);
  // The player's controller places the player; a bot is placed here.
  if (aiControlled) SetPositionAndRotation(position, rotation);
  lastGroundHeight = position.y;
  // Released only after the exit pose has been worked out and EndLadder has run. From here on
  // CanHoldWeapons and CanFire no longer refuse on account of the ladder.
  ladder.reset();
  exitCooldownAction.Start();
  ladderAnimationInput = 0.0f;
  SetAnimatorFloat("ladder y", 0.0f);
}

// ---- parachute

bool Actor::MayDeployParachute() {
  if (!canDeployParachute || seat || parachuteDeployed) return false;
  if (!groundedAction.Done()) return false;
  if (!aiControlled) return true;
  // A bot opens its parachute only while tumbling through the air, and not right after a heavy hit.
  return fallenOver && heavyHitAction.TrueDone();
}

// Hands movement over from the controller to ParachuteFlight. DisableMovement here is matched by
// EnableMovement in CutParachutes, so a parachute must end through that method.
void Actor::DeployParachute() {
  if (parachuteDeployed) return;
  climbAction.Stop();
  // The flight starts from the present velocity, so the fall is braked step by step instead of
  // jumping to the canopy's speed.
  parachuteVelocity = Velocity();
  if (Renderer* r = parachuteRenderer.get(); r && isRendered) r->SetEnabled(true);
  parachuteDeployed = true;
  parachuteOpenAction.Start();
  SetAnimatorBool("parachute", true);
  stance = Stance::Stand;
  if (ActorController* c = controller.get()) {
    c->ForceChangeStance(Stance::Stand);
    c->DisableMovement();
  }
}

// The early return lets seats, ladders and the flight call this without checking first, and keeps
// EnableMovement from being called when no parachute had disabled it.
void Actor::CutParachutes() {
  if (!parachuteDeployed) return;
  if (Renderer* r = parachuteRenderer.get()) r->SetEnabled(false);
  parachuteDeployed = false;
  SetAnimatorBool("parachute", false);
  if (ActorController* c = controller.get()) {
    c->EnableMovement();
    c->OnCancelParachute();
  }
}

// ---- the frame

bool Actor::SeatsLaddersParachuteFrame(float dt) {
  ActorController* c = controller.get();
  // The controller is asked for its wish only when the soldier may deploy at all.
  if (c && MayDeployParachute() && c->DeployParachute()) DeployParachute();
  if (parachuteDeployed && fallenOver && parachuteOpenAction.TrueDone()) {
    // Upright under the canopy where the ragdoll hangs.
    ActiveRaggy* raggy = ragdoll.get();
    const Vector3 at = raggy && !Iskulou ? raggy->Position() : transform()->position();
    GetUpAtOnce(&at);
  }
  if (Ladder* l = ladder.get()) {
    const float input = c ? c->LadderInput() : 0.0f;
    // With 5.9 on a ladder 6 high, full input over 0.05 s would give 6.05, so the height stops at
    // 6. Reaching an end does not leave the ladder; that takes ExitLadder.
    ladderHeight = Mathf::Clamp(ladderHeight + input * LADDER_CLIMB_SPEED * dt, 0.0f, l->height);
    transform()->SetRotation(l->transform()->rotation());
  }
  if (Seat* s = seat.get()) {
    // Stays 0, which is facing forward, when the seat bars personal weapons or there is no
    // controller to give a facing.
    int direction = 0;
    if (s->CanUsePersonalWeapons() && c)
      direction = SeatedDirection(s->transform()->InverseTransformDirection(c->FacingDirection()));
    SetAnimatorInt("seated direction", direction);
    // A seated soldier is the only case that gives false; one on a ladder or under a parachute
    // gets true.
    return false;
  }
  return true;
}

void Actor::ParachuteSway() {
  Transform* root = parachuteRoot.get();
  if (!root) return;
  if (ActiveRaggy* raggy = ragdoll.get(); raggy && !Iskulou)
    if (Transform* head = raggy->HumanBoneTransformActive(HumanBodyBones::Head)) root->SetPosition(head->position());
  // Only the direction of flight matters for the tilt, not its speed.
  const Vector3 n = parachuteVelocity.normalized();
  const float t = Time::time();
  const float id = static_cast<float>(gameObject() ? gameObject()->GetInstanceID() : 0);
  // The instance id picks a separate track through the noise, so canopies do not swing in step.
  // The two axes use different rates and swapped arguments, which keeps them from swaying
  // together.
  const float p1 = Mathf::PerlinNoise(id, 0.33f * t);
  const float p2 = Mathf::PerlinNoise(0.37f * t, id);
  // The noise, centred on 0.5, adds a swing of about half a unit sideways, and the flight
  // direction tilts the top backwards. Falling straight down, n is (0, -1, 0) and the upward part
  // is 1.5, so the sway is mild; flying along +x pulls the top 0.5 towards -x.
  const Vector3 up(p1 - 0.5f - 0.5f * n.x, 1.0f - 0.5f * n.y, p2 - 0.5f - 0.5f * n.z);
  // World forward, laid into the plane of the canopy, serves as its heading, so the canopy tilts
  // with the flight but does not turn with the soldier.
  const Vector3 forward = Vector3::ProjectOnPlane(Vector3::forward(), up.normalized());
  root->SetRotation(Quaternion::LookRotation(forward, up));
}

// Moves the soldier by one physics step, hence fixedDeltaTime. A tumbling soldier is left to its
// ragdoll until SeatsLaddersParachuteFrame has stood it up.
void Actor::ParachuteFlight() {
  if (!parachuteDeployed || fallenOver) return;
  ActorController* c = controller.get();
  const float dt = Time::fixedDeltaTime();
  const Vector2 i = c ? c->ParachuteInput() : Vector2();
  Vector3 horizontal;
  if (aiControlled) {
    // A bot's input is a direction in world axes; normalizing means that even a small input flies
    // at full speed.
    horizontal = Vector3(i.x, 0.0f, i.y).normalized() * PARACHUTE_MOVE_SPEED;
  } else {
    const Vector3 f = Vector3::ProjectOnPlane(c ? c->FacingDirection() : transform()->forward(), Vector3::up()).normalized();
    const Vector3 r = Vector3::Cross(f, Vector3::up());
    // A player's input is relative to the facing and keeps its strength: half input forward gives
    // half of PARACHUTE_MOVE_SPEED.
    horizontal = (f * i.y + r * i.x) * PARACHUTE_MOVE_SPEED;
  }
  const Vector3 target(horizontal.x, -PARACHUTE_FALL_SPEED, horizontal.z);
  // Limits the change of the whole velocity, the fall included, to the acceleration times the
  // step, so braking and steering share one budget.
  parachuteVelocity = Vector3::MoveTowards(parachuteVelocity, target, PARACHUTE_ACCELERATION * dt);
  const Vector3 step = parachuteVelocity * dt;
  if (aiControlled) {
    // A bot has no controller move to stop it at the ground, so a sphere is swept along the step
    // first. On a hit the parachute is cut and the step is not made. The length test keeps a zero
    // step, which has no direction, out of the sweep.
    const Vector3 from = rigidbody ? rigidbody->position() : transform()->position();
    RaycastHit hit;
    if (step.sqrMagnitude() > 0.0f &&
        Physics::SphereCast(from, PROJECT_TO_GROUND_SPHERECAST_RADIUS, step.normalized(), hit, step.magnitude(),
                            PROJECT_TO_GROUND_MASK)) {
      CutParachutes();
    } else if (Rigidbody* rb = rigidbody.get()) {
      rb->MovePosition(from + step);
    } else {
      transform()->SetPosition(from + step);
    }
  } else if (c) {
    // Moved first and asked afterwards, so the ground check sees the result of this very step.
    c->Move(step);
    if (c->OnGround()) CutParachutes();
  }
}

// An animator without a controller has no parameters to set, so the write is skipped, as in the
// float version below.
void Actor::SetAnimatorInt(const char* name, int value) {
  if (Animator* a = animator.get())
    if (a->hasController()) a->SetInteger(name, value);
}

void Actor::SetAnimatorFloat(const char* name, float value) {
  if (Animator* a = animator.get())
    if (a->hasController()) a->SetFloat(name, value);
}

}  // namespace fp
