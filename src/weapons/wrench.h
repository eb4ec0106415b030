#pragma once
// The repair tools: melee weapons whose swing repairs the vehicle it meets. The wrench repairs a
// friendly or empty vehicle and hurts a driven enemy one; the super wrench first flings any loose
// physics object in front of it and turns it to gold, and swings like a wrench only when it finds
// none. Both tell the AI they can repair.
#include <memory>

#include "weapons/melee_weapon.h"

namespace fp {

class Wrench : public MeleeWeapon {
 public:
  template <class V>
  void Reflect(V& v) {
    MeleeWeapon::Reflect(v);
    v("repairHealth", repairHealth);
  }

  bool CanRepair() const override { return true; }
  void HitVehicle(const Vector3& direction, const RaycastHit& hit) override;

  // Health given per hit, and the damage dealt to a driven enemy vehicle.
  float repairHealth = 50.0f;
  std::shared_ptr<AudioClip> repairSound;
};

}  // namespace fp
