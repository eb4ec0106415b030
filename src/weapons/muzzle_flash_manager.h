#pragma once
// Muzzle and explosion light flashes. This holds what the explosions rely on so far: registering
// a flash (the scene's manager shows the light; without one nothing happens).
#include "engine/math/vector3.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class Actor;
class Transform;

class MuzzleFlashManager : public SingletonComponent<MuzzleFlashManager, SingletonRule::LastWins> {
 public:
  // Light range of an explosion's flash.
  static constexpr float RANGE_EXPLOSION = 20.0f;

  // A shot's flash at the muzzle of a weapon held by `user` (mounted: a vehicle's weapon).
  static void RegisterMuzzleFlash(Transform* muzzle, Actor* user, bool mounted) {
    if (MuzzleFlashManager* m = instance.get()) m->ShowMuzzleFlash(muzzle, user, mounted);
  }

  // A flash at `point`, `distance` from the viewer; fromPlayer for the player's own shots and blasts.
  static void RegisterLightFlash(const Vector3& point, float distance, bool fromPlayer, float range) {
    if (MuzzleFlashManager* m = instance.get()) m->ShowFlash(point, distance, fromPlayer, range);
  }

 protected:
  virtual void ShowMuzzleFlash(Transform* muzzle, Actor* user, bool mounted) { (void)muzzle, (void)user, (void)mounted; }
  virtual void ShowFlash(const Vector3& point, float distance, bool fromPlayer, float range) {
    (void)point, (void)distance, (void)fromPlayer, (void)range;
  }
};

}  // namespace fp
