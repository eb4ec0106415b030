#pragma once
// A level's ground described by data: the heights of the object's terrain collider, shown as a
// terrain in one colour. When it wakes it builds the terrain data from the collider's samples
// (which must form a square grid) and hands it to the object's terrain renderer, adding one when
// the template has none, so a level template carries its ground as plain numbers.
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class HeightfieldTerrain : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("color", color);
  }

  void Awake() override;

  Color color{0.35f, 0.55f, 0.25f, 1.0f};
};

}  // namespace fp
