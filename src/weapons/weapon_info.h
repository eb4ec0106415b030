#pragma once
#include <memory>

#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "weapons/weapon.h"

namespace fp {

class WeaponEntry;

// The statistic bars of a loadout weapon tile, filled by the loadout screen; the loadout tiles and
// the weapon picker's buttons share it.
class WeaponInfo : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("attackImage", attackImage);
    v("shootSpeedImage", shootSpeedImage);
    v("reloadTimeImage", reloadTimeImage);
    v("spareAmmoImage", spareAmmoImage);
  }
  // Fills the bars with the entry's values / 100; none empties them.
  void Show(const WeaponEntry* entry);
  // The interface sprite of the entry's weapon template (none without a template or weapon).
  static std::shared_ptr<Sprite> SpriteOf(const WeaponEntry* entry);

  Ref<Image> attackImage, shootSpeedImage, reloadTimeImage, spareAmmoImage;
};

}  // namespace fp
