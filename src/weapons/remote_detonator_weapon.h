#pragma once
// A thrown weapon of sticky charges: fired while aimed, it sets off every charge it has out
// `detonateDelay` seconds later.
#include <vector>

#include "core/timed_action.h"
#include "weapons/remote_detonated_projectile.h"
#include "weapons/throwable_weapon.h"

namespace fp {

class RemoteDetonatorWeapon : public ThrowableWeapon {
 public:
  static const int DETONATE_PARAMETER_HASH;

  template <class V>
  void Reflect(V& v) {
    ThrowableWeapon::Reflect(v);
    v("detonateDelay", detonateDelay);
  }

  void Start() override;
  void Update() override;
  void Fire(const Vector3& direction, bool useMuzzleDirection) override;
  // Called by the charges: when they start travelling, and when they detonate.
  void RegisterProjectile(RemoteDetonatedProjectile* charge);
  void DeregisterProjectile(RemoteDetonatedProjectile* charge);

  // Seconds from the detonate command to the explosions.
  float detonateDelay = 0.3f;
  std::vector<Ref<RemoteDetonatedProjectile>> projectiles;
  bool detonationPending = false;
  TimedAction detonateAction;
};

}  // namespace fp
