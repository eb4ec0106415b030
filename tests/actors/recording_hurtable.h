/*
 * Lets a test check exactly what a caller passed to Damage: the template overrides the
 * ten-argument overload on its base and appends one entry per call, in call order.
 */
#pragma once
// A damage receiver that takes every hit and records its arguments.
#include <stdexcept>
#include <vector>

#include "actors/hurtable.h"

namespace fp::test {

// Filled by position in Damage, so the field order must match the order of the arguments there.
struct Hit {
  Actor* source;
  float health, balance;
  bool splash, piercing, scripted;
  Vector3 point, direction, force;
  bool explosion;
};

template <class Base = Hurtable>
class RecordingDamage : public Base {
 public:
  bool Damage(Actor* source, float healthDamage, float balanceDamage, bool isSplashDamage, bool isPiercing,
              bool isScripted, const Vector3& point, const Vector3& direction, const Vector3& impactForce,
              bool isExplosion) override {
    // Throws before the push, so a failed hit leaves no entry.
    if (throwOnHit) throw std::runtime_error("hit failed");
    hits.push_back({source, healthDamage, balanceDamage, isSplashDamage, isPiercing, isScripted, point, direction,
                    impactForce, isExplosion});
    return true;
  }
  using Base::Damage;
  std::vector<Hit> hits;
  bool throwOnHit = false;
};
using RecordingHurtable = RecordingDamage<>;

}  // namespace fp::test
