#pragma once
// The advert mark of a loadout weapon button (the button's object is named after its weapon):
// shown while the weapon still needs adverts; hidden when rewarded adverts are off, the weapon
// needs none or it is unlocked; for an unlocked time-limited weapon it shows the rental's time
// left, and once that has run out the weapon's watched count goes back to 0, which locks it again.
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;
class Text;

class WeaponSelectedAD : public MonoBehaviour {
 public:
  Ref<GameObject> mark;
  Ref<Text> timeText;

  template <class V>
  void Reflect(V& v) {
    v("mark", mark);
    v("timeText", timeText);
  }

  void Update() override;
};

}  // namespace fp
