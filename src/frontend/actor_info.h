#pragma once
// A bot's floating panel: its name and a health bar whose fill shows health / maxHealth.
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fp {

class ActorInfo : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("ActorName", ActorName);
    v("ActorHealth", ActorHealth);
  }

  Ref<Text> ActorName;
  Ref<Image> ActorHealth;
};

}  // namespace fp
