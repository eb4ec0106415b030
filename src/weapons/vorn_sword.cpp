// The sword's charge attack. Only the player's sword charges: while the player sprints forward
// with it drawn for 0.65 s, the first soldier in a box ahead of the blade is skewered (or rammed
// over when one already hangs on the blade); stopping the charge or putting the sword away tosses
// the skewered soldier off with 200 damage.
#include "weapons/vorn_sword.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/renderer.h"
#include "engine/runtime/routine.h"
#include "vehicles/seat.h"

namespace fp {

namespace {
constexpr float SKEWER_BOB_MULTIPLIER = 0.15f;
constexpr float SKEWERED_BOUNDS_SIZE = 100.0f;
}  // namespace

void VornSword::Unholster() {
  MeleeWeapon::Unholster();
  lightAction.Start();
}

void VornSword::Holster() {
  // Releases the soldier before the base class puts the sword away, since Skewer left him
  // deactivated.
  if (skeweredActor) Toss();
  MeleeWeapon::Holster();
}

bool VornSword::InChargeBox(const Vector3& local) {
  return Mathf::Abs(local.x) < 0.5f && Mathf::Abs(local.y) < 0.7f && local.z > 0.3f && local.z < CHARGE_REACH;
}

Actor* VornSword::FindChargeTarget() {
  Actor* u = user();
  if (!u) return nullptr;
  Transform* tp = thirdPersonTransform ? thirdPersonTransform.get() : transform();
  const Vector3 origin = tp->position();
  // Turns world offsets into a frame whose z is the sword's forward: a centre 2 m straight ahead
  // becomes (0, 0, 2) and is struck, one 2.5 m ahead lies beyond CHARGE_REACH.
  const Quaternion toLocal = Quaternion::Inverse(Quaternion::LookRotation(transform()->forward()));
  auto struck = [&](Actor* a, bool ownTeam) {
    if (!a || a == u || a->fallenOver || a->seat) return false;
    if (ownTeam && !a->aiControlled) return false;
    return InChargeBox(toLocal * (a->CenterPosition() - origin));
  };
  // The opposing side is 1 - team, so teams are taken to be 0 and 1.
  for (const Ref<Actor>& a : ActorManager::AliveActorsOnTeam(1 - u->team))
    if (struck(a.get(), false)) return a.get();
  for (const Ref<Actor>& a : ActorManager::AliveActorsOnTeam(u->team))
    if (struck(a.get(), true)) return a.get();
  return nullptr;
}

void VornSword::Update() {
  MeleeWeapon::Update();
  Actor* u = user();
  if (!u || !UserIsPlayer()) return;
  if (Light* l = light.get()) {
    l->SetEnabled(!lightAction.TrueDone());
    // Over 1.5 s the light slides along local z from -0.7 to 3.3, then goes out.
    l->transform()->SetLocalPosition(Vector3(0.1f, 0.2f, 4.0f * lightAction.Ratio() - 0.7f));
  }
  ActorController* c = u->controller.get();
  const bool charging = !CoolingDown() && unholstered && c && c->IsSprinting();
  if (!charging) {
    if (skeweredActor) Toss();
    // Restarted on each frame without a charge, so the 0.65 s count from the start of the sprint
    // and a break starts them over.
    chargeUpAction.Start();
  }
  // Speed along the sword's forward must exceed 2, so sprinting sideways strikes nobody even when
  // charged up.
  const bool forward = Vector3::Dot(u->Velocity(), transform()->forward()) > FORWARD_SPEED;
  if (forward && chargeUpAction.TrueDone()) {
    if (Actor* target = FindChargeTarget()) {
      if (skeweredActor)
        Ram(target);
      else
        Skewer(target);
    }
  }
  // The screen shakes of a soldier on the blade are spaced by skewerShakeAction.
  if (forward && skeweredActor && skewerShakeAction.TrueDone()) skewerShakeAction.Start();
}

void VornSword::Ram(Actor* soldier) {
  Actor* u = user();
  const Vector3 dir = (soldier->Position() - (u ? u->Position() : transform()->position())).normalized();
  soldier->KnockOver(dir * RAM_FORCE);
  // The kick is given in the sword's own frame, and the negative factor points it away from the
  // rammed soldier.
  if (u) u->ApplyRecoil(transform()->InverseTransformDirection(dir) * -3.0f);
  PlayOnce(ramSound);
}

void VornSword::Skewer(Actor* soldier) {
  skewerShakeAction.Start();
  PlayOnce(skewerSound);
  skeweredActor = soldier;
  sprintBobMultiplier = SKEWER_BOB_MULTIPLIER;
  if (GameObject* dummy = skeweredSoldier.get()) {
    dummy->SetActive(true);
    if (SkinnedMeshRenderer* r = skeweredSoldierMeshRenderer.get()) {
      for (const Ref<Renderer>& body : soldier->bodyRenderers)
        if (body) {
          r->SetSharedMaterials(body->sharedMaterials());
          break;
        }
      // Bounds far larger than a soldier keep the posed dummy from being culled.
      r->localBounds = Bounds(Vector3(), Vector3(SKEWERED_BOUNDS_SIZE, SKEWERED_BOUNDS_SIZE, SKEWERED_BOUNDS_SIZE));
    }
  }
  soldier->ForceStance(ActorStance::Stand);
  soldier->Deactivate();
  if (AnimatorLive()) {
    animator->SetBool("skewer", true);
    animator->SetTrigger("stab");
  }
}

void VornSword::Toss() {
  Actor* soldier = skeweredActor.get();
  // Cleared first; if the soldier has been destroyed meanwhile the pointer is null, and the dummy,
  // bob and animator are still reset below.
  skeweredActor.reset();
  PlayOnce(tossSound);
  Transform* tp = thirdPersonTransform ? thirdPersonTransform.get() : transform();
  const Vector3 forward = transform()->forward();
  if (soldier) {
    soldier->Activate();
    // Flattened so that he stands upright; looking straight up or down leaves no horizontal
    // direction, and he keeps his own rotation.
    Vector3 flat(forward.x, 0.0f, forward.z);
    soldier->SetPositionAndRotation(tp->position() + forward,
                                    flat.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(flat) : soldier->transform()->rotation());
    soldier->Damage(user(), TOSS_DAMAGE, 0.0f, false, false, tp->position(), forward, forward * TOSS_FORCE);
  }
  if (GameObject* dummy = skeweredSoldier.get()) dummy->SetActive(false);
  sprintBobMultiplier = 1.0f;
  if (animator) {
    // The lambda takes the sword as a parameter because a capture would die with the temporary
    // lambda before the wait ends. An inactive object gets the reset at once.
    if (gameObject()->activeInHierarchy())
      StartRoutine([](VornSword* self) -> Routine {
        co_await Wait::Seconds(0.1f);
        if (self->animator) self->animator->SetBool("skewer", false);
      }(this));
    else
      animator->SetBool("skewer", false);
    // Withdraws a stab not yet consumed, which could otherwise play later.
    animator->ResetTrigger("stab");
  }
}

}  // namespace fp
