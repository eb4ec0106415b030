#pragma once
// One place an actor can sit in a vehicle (a component on a child of the vehicle; seat 0 of the
// vehicle's list is the driver's). It holds the occupant, the seat's look and weapon mode, the
// exit offset, the hand targets for the occupant's arms, the seated pose, whether the seat is
// enclosed, the sound muffling and the cap on the occupant's balance. Actors enter and leave
// through their own seat operations, which call SetOccupant and OccupantLeft; the seat then tells
// its vehicle. The seat's mounted weapons take the occupant as their user and the active one is
// put away when the occupant leaves; each mounted weapon learns its seat when the seat is created.
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp {

class Actor;
class Behaviour;
class Camera;
class GameObject;
class Transform;
class Vehicle;
class Weapon;

class Seat : public MonoBehaviour {
 public:
  // The look and weapon mode: which of the occupant's weapons stay usable and how the seated
  // player's view is locked.
  enum class Type { FreelookUnarmed = 0, LockedAllowFreelookUnarmed = 1, AlwaysLockedUnarmed = 2, FreelookArmed = 3 };
  enum class SitAnimation { Chair = 0, Quad = 1, Standing = 2, ChairRelaxed = 3 };
  enum class SoundMuffle { Auto = 0, On = 1, Off = 2 };

  static constexpr int LAYER = 11;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("animation", animation);
    v("enclosed", enclosed);
    v("enclosedDamagedByDirectFire", enclosedDamagedByDirectFire);
    v("soundMuffle", soundMuffle);
    v("allowLean", allowLean);
    v("allowUnderwater", allowUnderwater);
    v("exitOffset", exitOffset);
    v("weapons", weapons);
    v("handTargetL", handTargetL);
    v("handTargetR", handTargetR);
    v("camera", camera);
    v("thirdPersonCamera", thirdPersonCamera);
    v("hud", hud);
    v("maxOccupantBalance", maxOccupantBalance);
  }

  void Awake() override;
  void Start() override;
  // After the occupant's own frame (its balance regenerates there), so the cap holds every frame.
  void LateUpdate() override;

  void SetOccupant(Actor* actor);
  void OccupantLeft();

  bool IsOccupied() const;
  bool IsDriverSeat() const;
  bool HasActiveWeapon() const { return static_cast<bool>(activeWeapon); }
  // The mounted weapon in use is not the horn.
  bool HasActiveWeaponNonHorn() const;
  // Index of the active weapon in the seat's weapons, -1 when there is none or it is not there.
  int ActiveWeaponSlot() const;
  bool CanUsePersonalWeapons() const { return type == Type::FreelookArmed; }
  bool HasAnyMountedWeapons() const { return !weapons.empty(); }
  bool HasHandIkTargets() const { return handTargetL || handTargetR; }
  // The player toggles the vehicle view. The third-person view shows the seat's third-person
  // camera (when it has one) with the body drawn whole, and hides the seat's HUD parts; the
  // default view shows the active weapon's own camera, else the seat's camera, else the player's
  // own, with the HUD parts back on.
  void SwitchToThirdPersonCamera();
  void SwitchToDefaultCamera();
  // Auto is resolved on first use, and stored: On for an enclosed seat that direct fire cannot
  // reach, Off otherwise.
  bool UseMuffledSoundMix();

  // The vehicle among the parents, found at creation.
  Ref<Vehicle> vehicle;
  Type type = Type::FreelookUnarmed;
  SitAnimation animation = SitAnimation::Chair;
  bool enclosed = false;
  bool enclosedDamagedByDirectFire = false;
  SoundMuffle soundMuffle = SoundMuffle::Auto;
  bool allowLean = false;
  bool allowUnderwater = false;
  Vector3 exitOffset;
  std::vector<Ref<Weapon>> weapons;
  Ref<Transform> handTargetL, handTargetR;
  Ref<Camera> camera, thirdPersonCamera;
  Ref<Weapon> activeWeapon;
  Ref<Actor> occupant;
  Ref<GameObject> hud;
  float maxOccupantBalance = 200.0f;

 private:
  void CollectHudParts();
  void SetHudPartsEnabled(bool enabled);
  bool hudPartsCollected_ = false;
  std::vector<Ref<Behaviour>> hudParts_;
};

}  // namespace fp
