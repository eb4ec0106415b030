#pragma once
// The base of everything soldiers, weapons, explosions, vehicles, zones and scripts can hurt.
// Every hit travels through the one virtual Damage operation; the receiver alone decides what the
// hit does. A Hurtable that overrides nothing refuses every hit.
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Actor;

class Hurtable : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("team", team);
    v("canHurtByMagma", canHurtByMagma);
  }

  // The full damage entry. Returns true when the receiver took the hit.
  virtual bool Damage(Actor* source, float healthDamage, float balanceDamage, bool isSplashDamage, bool isPiercing,
                      bool isScripted, const Vector3& point, const Vector3& direction, const Vector3& impactForce,
                      bool isExplosion);

  // The short form used by melee weapons, tools, kicks and game modes: never scripted, never an
  // explosion.
  bool Damage(Actor* source, float healthDamage, float balanceDamage, bool isSplashDamage, bool isPiercing,
              const Vector3& point, const Vector3& direction, const Vector3& impactForce) {
    return Damage(source, healthDamage, balanceDamage, isSplashDamage, isPiercing, false, point, direction,
                  impactForce, false);
  }

  // 0 blue, 1 red, -1 none.
  int team = 0;
  // Re-arm flag of the lethal volumes: cleared by a volume that hurt this target, set again when
  // the volume's delay has passed.
  bool canHurtByMagma = true;
};

}  // namespace fp
