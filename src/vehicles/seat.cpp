/*
 * Links an occupant to a vehicle's seat, its mounted weapons, cameras and HUD. Awake sets the
 * links that weapons rely on to find their seat. SetOccupant and OccupantLeft are the paired entry
 * points, and both tell the vehicle last, once the seat's own state has changed. The HUD has two
 * switches: the hud object is active while the player sits here, and its parts are enabled in the
 * default view only.
 */
#include "vehicles/seat.h"

#include "actors/actor.h"
#include "actors/hitbox.h"
#include "engine/physics/physics.h"
#include "core/options.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "player/fps_actor_controller.h"
#include "vehicles/car_horn.h"
#include "vehicles/mounted_weapon.h"
#include "vehicles/vehicle.h"

namespace fp {

void Seat::Awake() {
  vehicle = GetComponentInParent<Vehicle>(true);
  if (gameObject()) gameObject()->SetLayer(LAYER);
  // A seated body's colliders sit on the seated layer inside the vehicle's own colliders; they
  // must not push the vehicle, nor be struck by it in the moment after they leave.
  Physics::IgnoreLayerCollision(Hitbox::SEATED_LAYER, Vehicle::LAYER);
  // The far plane is only ever raised, so a camera that already sees beyond the draw distance
  // keeps its range.
  for (Camera* c : {camera.get(), thirdPersonCamera.get()})
    if (c) c->farClipPlane = Mathf::Max(c->farClipPlane, Options::maxDrawDistance);
  // MountedWeapon needs this link to find its vehicle and to register as the active weapon.
  for (const Ref<Weapon>& w : weapons)
    if (auto* mounted = dynamic_cast<MountedWeapon*>(w.get())) mounted->seat = this;
}

bool Seat::HasActiveWeaponNonHorn() const {
  return HasActiveWeapon() && !dynamic_cast<const CarHorn*>(activeWeapon.get());
}

void Seat::Start() {
  if (GameObject* h = hud.get()) h->SetActive(false);
}

void Seat::LateUpdate() {
  // Only an excess is cut: with a cap of 200, a balance of 250 becomes 200 and 150 stays.
  if (Actor* a = occupant.get()) a->balance = Mathf::Min(a->balance, maxOccupantBalance);
}

void Seat::SetOccupant(Actor* actor) {
  occupant = actor;
  for (const Ref<Weapon>& w : weapons)
    if (w) w->SetUser(actor);
  // The player alone sees through the seat's camera and its HUD; a bot never shows them.
  if (actor && !actor->aiControlled)
    if (FpsActorController* pc = FpsActorController::instance.get(); pc && camera) pc->SetOverrideCamera(camera.get());
  if (actor && !actor->aiControlled)
    if (GameObject* h = hud.get()) {
      h->SetActive(true);
      // Collected on the player's first entry and kept for later ones.
      if (!hudPartsCollected_) CollectHudParts();
      // The last ride may have ended in third-person view with the parts switched off.
      SetHudPartsEnabled(true);
    }
  if (Vehicle* v = vehicle.get()) v->OccupantEntered(this);
}

void Seat::OccupantLeft() {
  Actor* leaving = occupant.get();
  // Emptied first, so the vehicle finds the seat free when told below; the leaving actor is passed
  // separately.
  occupant.reset();
  // Holster must run while the weapon still has its user, because it asks UserIsPlayer before
  // giving the camera back.
  if (Weapon* active = activeWeapon.get()) active->Holster();
  for (const Ref<Weapon>& w : weapons)
    if (w) w->SetUser(nullptr);
  if (GameObject* h = hud.get()) h->SetActive(false);
  if (Vehicle* v = vehicle.get()) v->OccupantLeft(this, leaving);
}

void Seat::SwitchToThirdPersonCamera() {
  if (FpsActorController* pc = FpsActorController::instance.get(); pc && thirdPersonCamera) {
    pc->SetOverrideCamera(thirdPersonCamera.get());
    pc->EnableThirdPersonRenderingMode();
  }
  // Disables the parts, not the hud object, and does so even when the seat has no third-person
  // camera.
  SetHudPartsEnabled(false);
}

void Seat::SwitchToDefaultCamera() {
  if (FpsActorController* pc = FpsActorController::instance.get()) {
    pc->EnableFirstPersonRenderingMode();
    // The cast gives null for no active weapon or one that is not mounted, and the choice then
    // falls to the seat's camera.
    auto* mounted = dynamic_cast<MountedWeapon*>(activeWeapon.get());
    if (mounted && mounted->overrideCamera) pc->SetOverrideCamera(mounted->overrideCamera.get());
    else if (camera) pc->SetOverrideCamera(camera.get());
    else pc->CancelOverrideCamera();
  }
  SetHudPartsEnabled(true);
}

bool Seat::IsOccupied() const { return static_cast<bool>(occupant); }

bool Seat::IsDriverSeat() const {
  Vehicle* v = vehicle.get();
  // Position in the vehicle's list decides, so a seat missing from that list is never the
  // driver's.
  return v && !v->seats.empty() && v->seats[0].get() == this;
}

// A weapon listed twice reports its first index.
int Seat::ActiveWeaponSlot() const {
  if (!activeWeapon) return -1;
  for (size_t i = 0; i < weapons.size(); ++i)
    if (weapons[i] == activeWeapon) return static_cast<int>(i);
  return -1;
}

bool Seat::UseMuffledSoundMix() {
  // The stored result replaces Auto, so changing the enclosed flags after the first call has no
  // effect.
  if (soundMuffle == SoundMuffle::Auto)
    soundMuffle = enclosed && !enclosedDamagedByDirectFire ? SoundMuffle::On : SoundMuffle::Off;
  return soundMuffle == SoundMuffle::On;
}

void Seat::CollectHudParts() {
  hudPartsCollected_ = true;
  hudParts_.clear();
  if (GameObject* h = hud.get()) {
    // Inactive children are included, so parts hidden at this moment are still switched later;
    // parts added afterwards are not.
    for (Renderer* r : h->GetComponentsInChildren<Renderer>(true)) hudParts_.emplace_back(r);
    for (Canvas* c : h->GetComponentsInChildren<Canvas>(true)) hudParts_.emplace_back(c);
  }
}

void Seat::SetHudPartsEnabled(bool enabled) {
  for (const Ref<Behaviour>& b : hudParts_)
    if (b) b->SetEnabled(enabled);
}

}  // namespace fp
