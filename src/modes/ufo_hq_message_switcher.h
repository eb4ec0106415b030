/*
 * Declares a component that reads a flag once, in Start; either object reference may be left
 * empty.
 */
#pragma once
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class UfoHqMessageSwitcher : public MonoBehaviour {
 public:
  void Start() override;
  Ref<GameObject> preTrigger, postTrigger;
  template <class V>
  void Reflect(V& v) {
    v("preTrigger", preTrigger);
    v("postTrigger", postTrigger);
  }
};

}  // namespace fp
