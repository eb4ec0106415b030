#pragma once
// Muzzle and explosion light flashes. The scene has one point light for them: each flash moves it
// to the flash that matters most and lights it for one display frame. A bot's flash is held
// (the player's own shots cannot take the light from it until it ends); any other flash takes the
// light only when it is nearer to the viewer than the one shown. The option MuzzleFlashLight sets
// the brightness or turns flashes off; with vertical sync on the light never shows.
#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class Actor;
class Light;
class Transform;

class MuzzleFlashManager : public SingletonComponent<MuzzleFlashManager, SingletonRule::LastWins> {
 public:
  static constexpr float NO_FLASH_DISTANCE = 300.0f;
  static constexpr float RANGE_HANDHELD = 10.0f;
  static constexpr float RANGE_MOUNTED = 20.0f;
  // Light range of an explosion's flash.
  static constexpr float RANGE_EXPLOSION = 20.0f;
  static constexpr float DIM_INTENSITY = 0.5f;
  static constexpr float BRIGHT_INTENSITY = 1.05f;
  static constexpr float MIN_REFRESH_RATE = 60.0f;

  // Sets the instance, takes the light and sizes the timer to one display frame.
  void Awake() override;
  void Update() override;

  // A shot's flash at the muzzle of a weapon held by `user` (mounted: a vehicle's weapon).
  static void RegisterMuzzleFlash(Transform* muzzle, Actor* user, bool mounted) {
    if (MuzzleFlashManager* m = instance.get()) m->ShowMuzzleFlash(muzzle, user, mounted);
  }

  // A flash at `point`, `distance` from the viewer; fromPlayer for the player's own shots and blasts.
  static void RegisterLightFlash(const Vector3& point, float distance, bool fromPlayer, float range) {
    if (MuzzleFlashManager* m = instance.get()) m->ShowFlash(point, distance, fromPlayer, range);
  }

  // Applies the option MuzzleFlashLight: 0 no flashes, 1 dim, more bright.
  static void UpdateIntensity();
  void ApplyIntensityOption(int value);

  Ref<Light> light;
  bool flashesEnabled = true;
  float currentFlashDistance = NO_FLASH_DISTANCE;
  bool flashHeld = false;
  TimedAction flashTimer{1.0f / MIN_REFRESH_RATE, true};

 protected:
  virtual void ShowMuzzleFlash(Transform* muzzle, Actor* user, bool mounted);
  virtual void ShowFlash(const Vector3& point, float distance, bool fromPlayer, float range);
};

}  // namespace fp
