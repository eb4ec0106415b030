#pragma once
// A seat of a vehicle (seat 0 is the driver's). This holds what the soldiers rely on so far: an
// actor may hold one, and an enclosed seat shields its occupant.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Seat : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("enclosed", enclosed);
    v("enclosedDamagedByDirectFire", enclosedDamagedByDirectFire);
  }

  // The occupant sits inside: only piercing hits reach it, and direct fire only where allowed.
  bool enclosed = false;
  bool enclosedDamagedByDirectFire = false;
};

}  // namespace fp
