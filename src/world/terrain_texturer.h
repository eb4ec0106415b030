/*
 * Holds plain tuning values with defaults and passes them by name to a visitor.
 */
#pragma once
// Settings for the terrain texturing tool; no behaviour of its own.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class TerrainTexturer : public MonoBehaviour {
 public:
  // The visitor sees just the fields listed here, so a new setting needs its own line as well as
  // its declaration.
  template <class V>
  void Reflect(V& v) {
    v("cliffTextureFalloff", cliffTextureFalloff);
    v("oceanFloor", oceanFloor);
    v("oceanFloorHeight", oceanFloorHeight);
    v("oceanFloorSmear", oceanFloorSmear);
    v("patchy", patchy);
    v("patchiness", patchiness);
    v("patchinessFrequency", patchinessFrequency);
    v("detailAmount", detailAmount);
    v("rubbleAmount", rubbleAmount);
    v("otherDetailChance", otherDetailChance);
  }

  // Has no initial value here, unlike the numbers and flags below; its contents come from the
  // curve type's own default.
  AnimationCurve cliffTextureFalloff;
  bool oceanFloor = false;
  float oceanFloorHeight = 5.0f;
  float oceanFloorSmear = 3.0f;
  bool patchy = false;
  AnimationCurve patchiness;
  float patchinessFrequency = 10.0f;
  int detailAmount = 4;
  float rubbleAmount = 0.1f;
  float otherDetailChance = 0.1f;
};

}  // namespace fp
