#pragma once
// A seat weapon that lobs its shells on a high arc: every shell rises to the same apex height
// above the muzzle, and the range comes from the horizontal speed alone. The player sets the
// range (it resets on every draw) and sees a marker on the ground point it aims at; a bot aims at
// where its spotted target will be. A point higher than the apex cannot be reached: the mortar
// then does not fire.
#include <optional>

#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "vehicles/mounted_weapon.h"

namespace fp {

class Mortar : public MountedWeapon {
 public:
  static constexpr int GROUND_MASK = 1;
  static constexpr float GROUND_RAY_LENGTH = 1000.0f;
  // The lead on a moving target is its velocity × the rise time × a random factor in this range.
  static constexpr float LEAD_MIN = 1.0f, LEAD_MAX = 2.05f;

  template <class V>
  void Reflect(V& v) {
    MountedWeapon::Reflect(v);
    v("maxRange", maxRange);
    v("minRange", minRange);
    v("defaultRange", defaultRange);
    v("rangeChangeSpeed", rangeChangeSpeed);
    v("trajectoryHeight", trajectoryHeight);
    v("targetSpreadRange", targetSpreadRange);
    v("aimIndicator", aimIndicator);
  }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void Unholster() override;
  void Holster() override;
  // Also false while the aimed point lies above the arc's apex.
  bool CanFire() override;
  Projectile* SpawnProjectile(const Vector3& direction, const Vector3& muzzlePosition) override;

  // The ground point the next shell is aimed at (before the scatter).
  Vector3 TargetPoint();
  // The launch velocity from start to target on an arc whose apex is apexHeight above start;
  // none when the target lies above the apex (it has no real fall time).
  static std::optional<Vector3> CalculateProjectileVelocity(const Vector3& start, const Vector3& target, float apexHeight,
                                                            float riseTime, float upSpeed, float gravityY);
  // The vertical gravity of the shells (negative).
  float Gravity() const;

  float maxRange = 300.0f, minRange = 10.0f;
  float defaultRange = 100.0f;
  float rangeChangeSpeed = 1.0f;
  float trajectoryHeight = 200.0f;
  float targetSpreadRange = 0.0f;
  Ref<GameObject> aimIndicator;
  float range = 10.0f;
  float riseTime = 0.0f;
  float launchUpSpeed = 0.0f;

 private:
  Vector3 MuzzlePosition();
};

}  // namespace fp
