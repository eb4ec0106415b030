// The player's controller in vehicles, seats and on ladders: the four vehicle input vectors and the
// helicopter's auto-hover, the use and seat keys, the camera root riding with a seat or a ladder,
// the seat's look modes and sound mix, and the vehicle damage indicator.
#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/ladder.h"
#include "ai/squad.h"
#include "core/game_effects.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/audio/audio_mixer.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "frontend/ingame_ui.h"
#include "player/first_person_controller.h"
#include "player/fps_actor_controller.h"
#include "player/input_aimer_aixs.h"
#include "player/input_tps.h"
#include "player/input_use.h"
#include "player/parent_to_main_camera.h"
#include "player/player_operation.h"
#include "vehicles/helicopter.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp {

// Does nothing without an actor or an active weapon. StartLadder hides the weapon and StartSeated
// does so only for seats that rule out personal weapons; EndSeated and EndLadder show it again
// either way.
void FpsActorController::SetActiveWeaponShown(Actor* a, bool shown) {
  Weapon* w = a ? a->activeWeapon.get() : nullptr;
  if (!w) return;
  if (shown) w->Show();
  else w->Hide();
}

namespace {

using K = KeelInput::KeyBinds;

// A key axis, scaled by s when it is bound to a mouse axis.
float VehicleAxis(K action, float s) {
  // AircraftInput passes s = 0 while the player aims or the cursor is free, which silences
  // mouse-bound axes but lets key-bound ones keep steering.
  const float v = KeelInput::GetAxis(action);
  return KeelInput::GetInput(action).isMouseAxis ? v * s : v;
}

bool IsHelicopter(const Vehicle* v) { return dynamic_cast<const Helicopter*>(v) != nullptr; }

// Can return null, when the effects or the mixer are absent, so callers test the result before
// starting a transition.
AudioMixerSnapshot* Snapshot(bool enclosed) {
  GameEffects* fx = GameEffects::Instance();
  if (!fx) return nullptr;
  if (!enclosed) return fx->defaultSnapshot;
  return fx->sfxMixer ? fx->sfxMixer->FindSnapshot("enclosed") : nullptr;
}

}  // namespace

// ---- vehicle inputs

Vector2 FpsActorController::CarInput() {
  if (GameManager::gameOver) return Vector2::zero();
  return Vector2(static_cast<float>(PlayerOperation::StickX()) - KeelInput::GetAxis(K::CarSteer),
                 static_cast<float>(PlayerOperation::StickY()) + KeelInput::GetAxis(K::CarThrottle));
}

// Components are ordered as in AircraftInput: yaw, throttle, roll, pitch. DeltaAngle wraps the 0
// to 360 Euler angles into a signed way back to level, and the angular velocity terms damp the
// motion. With no rotation, a pitch angle of 350 gives d = 10 and a correction of +15, while 10
// gives d = -10 and -15. Throttle rests at 0.05 and falls as the craft climbs: vy = 2 gives -0.55.
Vector4 FpsActorController::AutoHoverInput(const Vector3& w, float vy, const Vector3& e) {
  auto d = [](float a) { return Mathf::DeltaAngle(a, 0.0f); };
  return Vector4(-2.0f * w.y, -0.3f * vy + 0.05f, 20.0f * w.z - 1.5f * d(e.z), 1.5f * d(e.x) - 20.0f * w.x);
}

Vector4 FpsActorController::AircraftInput(bool plane) {
  Actor* a = actor.get();
  const bool aiming = a && a->aiming;
  // A zero sensitivity also cancels the touch drag below, since it is multiplied by s; the
  // on-screen stick is added unscaled and still works.
  const float s = aiming || IsCursorFree()
                      ? 0.0f
                      : Options::GetScaledMouseSensitivity(plane ? OptionSlider::Id::PlaneSensitivity
                                                                 : OptionSlider::Id::HelicopterSensitivity);
  const Vector2 drag = InputAimerAixs::GetAixsDelta();
  const float stickX = static_cast<float>(PlayerOperation::StickX());
  const float stickY = static_cast<float>(PlayerOperation::StickY());
  const float yaw = VehicleAxis(K::HeliYaw, s);
  // The stick's x has opposite signs for planes and helicopters, while the yaw axis is negated for
  // both.
  Vector4 input(plane ? -yaw + stickX : -yaw - stickX, VehicleAxis(K::HeliThrottle, s) + stickY,
                -VehicleAxis(K::HeliRoll, s) - s * drag.x, VehicleAxis(K::HeliPitch, s) + s * drag.y);
  return input;
}

Vector4 FpsActorController::HelicopterInput() {
  // After the game ends the helicopter gets a fixed throttle of 1 with no steering, whatever the
  // keys or the auto-hover flag say.
  if (GameManager::gameOver) return Vector4(0.0f, 1.0f, 0.0f, 0.0f);
  const Vector4 manual = AircraftInput(false);
  Actor* a = actor.get();
  Vehicle* v = a && a->seat ? a->seat->vehicle.get() : nullptr;
  if (!helicopterAutoHoverEnabled || !v) return manual;
  const Vector4 hover = AutoHoverInput(v->LocalAngularVelocity(), v->LocalVelocity().y, v->transform()->eulerAngles());
  // Manual input is added at double weight and the sum is not clamped here: at zero vertical speed
  // a throttle of 0.5 gives 0.05 + 1.0 = 1.05.
  return hover + manual * 2.0f;
}

Vector4 FpsActorController::AirplaneInput() {
  if (GameManager::gameOver) return Vector4(0.0f, 1.0f, 0.0f, 0.2f);
  return AircraftInput(true);
}

// ---- seats

void FpsActorController::OnSeatCameraUpdated(Seat* seat) {
  if (!seat) return;
  // Both listed types lock the look, but only AlwaysLockedUnarmed also denies free look while
  // aiming. A null seat returns earlier and leaves both flags as they were.
  seatLookLocked = seat->type == Seat::Type::LockedAllowFreelookUnarmed || seat->type == Seat::Type::AlwaysLockedUnarmed;
  seatFreeLookWhileAiming = seat->type != Seat::Type::AlwaysLockedUnarmed;
}

void FpsActorController::ApplySeatSoundMix(Seat* seat) {
  // Third-person view overrides the muffled mix, so thirdPersonVehicleCamera must hold its new
  // value before this is called; StartSeated and SeatKeys both set it first.
  const bool enclosed = seat && seat->UseMuffledSoundMix() && !thirdPersonVehicleCamera;
  if (AudioMixerSnapshot* s = Snapshot(enclosed)) s->TransitionTo(0.4f);
}

void FpsActorController::ApplySeatFov(Seat* seat) {
  PlayerFpParent* rig = fpParent.get();
  if (!rig || !seat) return;
  // A helicopter sets both the normal and the zoom field of view; other vehicles change only the
  // aiming one.
  if (IsHelicopter(seat->vehicle.get())) rig->SetFov(HELICOPTER_FOV, HELICOPTER_ZOOM_FOV);
  else rig->SetAimFov(DEFAULT_ZOOM_FOV, true);
}

void FpsActorController::SwitchedToWeapon(Weapon* weapon) {
  Seat* seat = actor ? actor->seat.get() : nullptr;
  // An empty hand in a seat without personal weapons keeps the seat's field of view. In other
  // cases SetupWeaponFov decides, and it may receive null.
  if (!weapon && seat && !seat->CanUsePersonalWeapons()) ApplySeatFov(seat);
  else SetupWeaponFov(weapon);
}

void FpsActorController::StartSeated(Seat* seat) {
  if (FirstPersonController* m = controller.get()) {
    m->DisableCharacterController();
    m->ResetSliding();
  }
  OnSeatCameraUpdated(seat);
  // ReturnCameraRoot reads this field later, so unless something changes it meanwhile, the camera
  // starts from seat height after the exit.
  cameraHeight = SEAT_CAMERA_HEIGHT;
  // Local position and rotation are written after the reparenting, so no offset from the old
  // parent carries over into the seat.
  if (Transform* root = fpCameraRoot.get(); root && seat) {
    root->SetParent(seat->transform(), false);
    root->SetLocalPosition(Vector3(0.0f, SEAT_CAMERA_HEIGHT, SEAT_CAMERA_FORWARD));
    root->SetLocalRotation(Quaternion::identity());
  }
  helicopterAutoHoverEnabled = false;
  Vehicle* vehicle = seat ? seat->vehicle.get() : nullptr;
  if (seat && !seat->CanUsePersonalWeapons()) {
    ApplySeatFov(seat);
    SetActiveWeaponShown(actor.get(), false);
  }
  // Each ride begins in first person. This has to precede ApplySeatSoundMix below, which would
  // otherwise pick the mix from the previous ride's view.
  thirdPersonVehicleCamera = false;
  // A squad with followers claims the vehicle the player took; the members' boarding orders are
  // the squad's own.
  if (Squad* squad = playerSquad.get(); squad && vehicle && squad->members.size() > 1) squad->squadVehicle = vehicle;
  if (IngameUi* hud = IngameUi::instance.get(); hud && vehicle) hud->ShowVehicleBar(vehicle->GetHealthRatio(), true);
  ResetInputAdapters();
  ApplySeatSoundMix(seat);
  if (PlayerFpParent* rig = fpParent.get()) rig->ResetRecoil();
}

// Undoes the reparenting done by StartSeated and StartLadder, putting the root back under the
// controller's own transform.
void FpsActorController::ReturnCameraRoot() {
  if (Transform* root = fpCameraRoot.get()) {
    root->SetParent(transform(), false);
    root->SetLocalPosition(Vector3(0.0f, cameraHeight, 0.0f));
    root->SetLocalRotation(Quaternion::identity());
  }
}

void FpsActorController::EndSeated(Seat* seat, const Vector3& exitPosition, const Quaternion& exitRotation, bool) {
  if (FirstPersonController* m = controller.get()) {
    m->EnableCharacterController();
    m->ResetSliding();
  }
  seatLookLocked = false;
  // The listener rode on the seat's camera; it finds the player's camera again after the frame.
  if (ParentToMainCamera* listener = audioListenerAutoParent.get()) listener->ForceDetatch();
  // The controller is placed 0.8 above the exit point, so an exit at height 10 puts it at 10.8.
  const Vector3 at = exitPosition + Vector3(0.0f, 0.8f, 0.0f);
  transform()->SetPositionAndRotation(at, exitRotation);
  // The actor may live on a transform of its own, which then has to be moved separately; when it
  // is shared, the line above has already placed it.
  if (Actor* a = actor.get(); a && a->transform() != transform()) a->transform()->SetPosition(at);
  ReturnCameraRoot();
  helicopterAutoHoverEnabled = false;
  CancelOverrideCamera();
  // Replaces the field of view that ApplySeatFov may have set for the ride.
  SetupWeaponFov(actor ? actor->activeWeapon.get() : nullptr);
  SetActiveWeaponShown(actor.get(), true);
  if (IngameUi* hud = IngameUi::instance.get()) hud->HideVehicleBar(true);
  ResetInputAdapters();
  // Only an enclosed seat needs the blend back to the default mix, which takes 1.0 here against
  // 0.4 inside ApplySeatSoundMix.
  if (seat && seat->enclosed)
    if (AudioMixerSnapshot* s = Snapshot(false)) s->TransitionTo(1.0f);
}

// ---- ladders

void FpsActorController::StartLadder(Ladder*) {
  if (FirstPersonController* m = controller.get()) {
    m->DisableCharacterController();
    m->ResetSliding();
  }
  SetActiveWeaponShown(actor.get(), false);
  if (Transform* root = fpCameraRoot.get()) {
    // The camera follows the actor on the ladder and falls back to the controller's transform when
    // there is no actor.
    root->SetParent(actor ? actor->transform() : transform(), false);
    root->SetLocalPosition(Vector3(0.0f, LADDER_CAMERA_HEIGHT, LADDER_CAMERA_BACK));
    root->SetLocalRotation(Quaternion::identity());
  }
  // TryUse starts no cooldown in its ladder branch, so this start is what keeps a held use key
  // from leaving the ladder at once.
  useCooldown.Start();
}

void FpsActorController::EndLadder(const Vector3& position, const Quaternion& rotation) {
  transform()->SetPositionAndRotation(position + Vector3(0.0f, 0.8f, 0.0f), rotation);
  if (Actor* a = actor.get(); a && a->transform() != transform()) a->transform()->SetPosition(position);
  if (FirstPersonController* m = controller.get()) {
    m->EnableCharacterController();
    m->ResetSliding();
  }
  SetActiveWeaponShown(actor.get(), true);
  ReturnCameraRoot();
}

// ---- use and seat keys

bool FpsActorController::TryUse() {
  Actor* a = actor.get();
  if (!a) return false;
  // While seated or climbing, the use key can only leave; it never goes on to search for another
  // seat or ladder. The cooldown applies to leaving, not to entering.
  if (a->seat || a->ladder) {
    if (!useCooldown.TrueDone()) return false;
    if (a->seat) {
      if (!allowExitVehicle) return false;
      // The squad's order comes before LeaveSeat because the test needs the actor's current seat
      // to compare vehicles. Followers get out only if they share the player's vehicle and are set
      // to follow.
      if (Squad* squad = playerSquad.get(); squad && squad->shouldFollow && squad->squadVehicle == a->seat->vehicle)
        squad->ExitVehicle();
      a->LeaveSeat(false);
    } else {
      a->ExitLadder();
    }
    return true;
  }
  // CanEnterSeat gates ladders as well as seats.
  if (!a->CanEnterSeat() || !fpCamera) return false;
  const Vector3 eye = fpCamera->transform()->position();
  // Ladders are tried before seats and by distance alone, without regard to where the player
  // looks. The first one within LADDER_REACH in registry order wins, even if a later one is
  // nearer.
  if (ActorManager* registry = ActorManager::instance.get())
    for (const Ref<Ladder>& l : registry->ladders)
      if (Ladder* ladder = l.get(); ladder && Vector3::Distance(ladder->GetClosestPositionTo(eye), eye) <= LADDER_REACH) {
        a->GetOnLadder(ladder);
        return true;
      }
  Ray ray(eye, fpCamera->transform()->forward());
  // A fallen actor is searched from the body's centre along the third-person view. Adding 0.2 of
  // the up vector tilts the ray upwards by about 11 degrees (atan 0.2).
  if (a->fallenOver && tpCamera) {
    const Transform* t = tpCamera->transform();
    ray = Ray(a->CenterPosition(), (t->forward() + t->up() * 0.2f).normalized());
  }
  RaycastHit hit;
  // Collide lets the ray hit trigger colliders too.
  if (!Physics::Raycast(ray, hit, USE_RANGE, SEAT_LAYER_MASK, QueryTriggerInteraction::Collide))
    return false;
  Collider* c = hit.collider;
  // If the mask admits another layer, a nearer hit on it ends the search, so a seat behind it is
  // not reached.
  if (!c || c->gameObject()->layer() != Seat::LAYER) return false;
  Seat* seat = c->GetComponent<Seat>();
  if (!seat) seat = c->GetComponentInParent<Seat>();
  // A refused entry returns before the cooldown starts, so the next press can try again
  // immediately.
  if (!seat || !a->EnterSeat(seat, true)) return false;
  useCooldown.Start();
  return true;
}

void FpsActorController::UseKeys() {
  // GetButton reports a held key, so TryUse can run on successive frames; its cooldown stops
  // entering from turning straight into leaving.
  if (KeelInput::GetButton(K::Use) || InputUse::IsPressed()) TryUse();
}

void FpsActorController::SeatKeys() {
  Actor* a = actor.get();
  if (!a || !a->seat) return;
  static constexpr KeyCode SEAT_KEYS[] = {KeyCode::F1, KeyCode::F2, KeyCode::F3, KeyCode::F4,
                                          KeyCode::F5, KeyCode::F6, KeyCode::F7};
  // F1 selects seat index 0 and F7 index 6. If several go down together the lowest wins, and the
  // return skips the view toggle for that frame.
  for (int i = 0; i < 7; ++i)
    if (Input::GetKeyDown(SEAT_KEYS[i])) {
      a->SwitchSeat(i, true);
      return;
    }
  // The touch third-person button flips the vehicle view; on a keyboard its key bind does.
  if (InputTps::IsPressed() || KeelInput::GetButtonDown(K::ThirdPersonToggle)) {
    Seat* seat = a->seat.get();
    thirdPersonVehicleCamera = !thirdPersonVehicleCamera;
    if (thirdPersonVehicleCamera) seat->SwitchToThirdPersonCamera();
    else seat->SwitchToDefaultCamera();
    ApplySeatSoundMix(seat);
  }
}

// ---- damage indicator

float FpsActorController::DamageIndicatorAngle(const Vector3& d) {
  // Expects a direction in camera space and returns degrees, with 0 straight ahead: (x 0, z 1)
  // gives 90 - 90 = 0, right (1, 0) gives -90, left (-1, 0) gives 90 and behind (0, -1) gives
  // -180.
  return Mathf::Atan2(d.z, d.x) * 57.29578f - 90.0f;
}

void FpsActorController::OnVehicleWasDamaged(Actor* source, float damage) {
  // Damage of exactly 5 is still ignored.
  if (damage <= 5.0f || !source) return;
  Actor* a = actor.get();
  Vehicle* v = a && a->seat ? a->seat->vehicle.get() : nullptr;
  Vector3 from = a ? a->CenterPosition() : transform()->position();
  // In a vehicle with a rigidbody the direction is measured from the vehicle's position instead of
  // the player's body.
  if (v && v->rigidbody) from = v->rigidbody->position();
  Camera* cam = GetActiveCamera();
  if (!cam) return;
  // Converting to the active camera's space makes the indicator relative to the current view,
  // whichever camera is in use.
  const Vector3 local = cam->transform()->InverseTransformDirection(source->Position() - from);
  if (IngameUi* hud = IngameUi::instance.get()) hud->ShowDamageIndicator(DamageIndicatorAngle(local), false);
}

}  // namespace fp
