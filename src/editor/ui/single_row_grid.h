#pragma once
// Lays a grid out as one row that fills its width: every cell gets an equal share of the width
// (less the spacing between them), keeping its height.
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/layout_group.h"

namespace fp {

class SingleRowGrid : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  Ref<GridLayoutGroup> grid;

  void SetLayoutHorizontal();
  void SetLayoutVertical() {}
  void LateUpdate() override { SetLayoutHorizontal(); }
};

}  // namespace fp
