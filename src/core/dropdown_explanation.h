#pragma once
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Dropdown;

// Its own object is active only while the dropdown among its parents shows `item`.
class DropdownExplanation : public MonoBehaviour {
 public:
  int item = 0;
  Ref<Dropdown> dropdown;

  template <class V>
  void Reflect(V& v) {
    // dropdown is the nearest one above, found at creation.
    v("item", item);
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Refresh();
  int listener_ = -1;
};

}  // namespace fp
