#pragma once
// Small displays placed on weapon templates: an ammunition counter text, and a readiness
// indicator that tints graphics, swaps objects and writes a text by whether the weapon is ready.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace fp {

class Weapon;

class WeaponStatusIndicator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("weapon", weapon);
    v("ignoreUnholster", ignoreUnholster);
    v("ignoreCooldown", ignoreCooldown);
    v("textIndicator", textIndicator);
    v("readyText", readyText);
    v("notReadyText", notReadyText);
    v("reloadText", reloadText);
    v("tintTargets", tintTargets);
    v("readyColor", readyColor);
    v("notReadyColor", notReadyColor);
    v("readyObject", readyObject);
    v("notReadyObject", notReadyObject);
  }
  // Not ready while reloading (or, unless ignored, not unholstered); otherwise ready, or with the
  // cooldown not ignored, the weapon's cooling-down state.
  bool IsReady() const;
  void Update() override;

  Ref<Weapon> weapon;
  bool ignoreUnholster = true;
  bool ignoreCooldown = true;
  Ref<Text> textIndicator;
  std::string readyText, notReadyText, reloadText;
  std::vector<Ref<Graphic>> tintTargets;
  Color readyColor = Color::white(), notReadyColor = Color::white();
  Ref<GameObject> readyObject, notReadyObject;
};

}  // namespace fp
