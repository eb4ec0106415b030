#pragma once
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;

// A button that shows (or hides) one panel: the menus' way into the mobile edition's panels.
class PanelSwitch : public MonoBehaviour {
 public:
  Ref<GameObject> target;
  bool show = true;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("show", show);
  }

  void Awake() override;
};

}  // namespace fp
