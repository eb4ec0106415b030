#pragma once
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Dropdown;
class Graphic;

// Every frame: its graphic is enabled only while `dropdown` shows `value`.
class VisibleOnDropdownValue : public MonoBehaviour {
 public:
  Ref<Dropdown> dropdown;
  int value = 0;
  Ref<Graphic> graphic;

  template <class V>
  void Reflect(V& v) {
    // graphic is the object's own, found at creation.
    v("dropdown", dropdown);
    v("value", value);
  }

  void Awake() override;
  void Update() override;
};

}  // namespace fp
