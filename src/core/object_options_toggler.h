#pragma once
#include "core/option_toggle.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;

// At creation: trueObject active = the toggle's value, falseObject active = its negation.
class ObjectOptionsToggler : public MonoBehaviour {
 public:
  OptionToggle::Id option = OptionToggle::Id::Hitmarkers;
  Ref<GameObject> trueObject;
  Ref<GameObject> falseObject;

  template <class V>
  void Reflect(V& v) {
    v("option", option);
    v("trueObject", trueObject);
    v("falseObject", falseObject);
  }

  void Awake() override;
};

}  // namespace fp
