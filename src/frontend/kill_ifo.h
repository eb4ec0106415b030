#pragma once
#include <string>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"
#include "frontend/kill_indicator.h"

namespace fp {

// One killer / victim line; it stays shown until reused or hidden.
class KillIfo : public KillIndicator {
 public:
  Ref<Text> killertext, victimtext;
  Ref<GameObject> Bg;

  template <class V>
  void Reflect(V& v) {
    KillIndicator::Reflect(v);
    v("killertext", killertext);
    v("victimtext", victimtext);
    v("Bg", Bg);
  }
  void Awake() override;
  void Update() override;
  void Show(const std::string& killer, const std::string& victim);
};

}  // namespace fp
