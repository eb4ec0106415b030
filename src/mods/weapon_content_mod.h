#pragma once
// The components a content bundle's root template carries: they say what the bundle adds. The
// mod manager reads them when the bundle loads; none has behaviour of its own.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "weapons/weapon_manager.h"

namespace fp {

class WeaponContentMod : public MonoBehaviour {
 public:
  std::vector<std::shared_ptr<WeaponEntry>> weaponEntries;
  template <class V>
  void Reflect(V& v) {
    v("weaponEntries", weaponEntries);
  }
};

}  // namespace fp
