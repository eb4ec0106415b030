#pragma once
// A layout element for a text that may grow up to a maximum width: it reports its children's
// largest preferred width, but never more than maxWidth, and their largest preferred height.
#include "engine/object/reflect.h"
#include "engine/ui/layout_group.h"

namespace fp {

class TextMaxWidth : public LayoutElement {
 public:
  TextMaxWidth() { layoutPriority = -1; }
  template <class V>
  void Reflect(V& v) {
    v("maxWidth", maxWidth);
    v("adhereToMin", adhereToMin);
  }
  float maxWidth = 600.0f;
  bool adhereToMin = false;

  void CalculateLayoutInputHorizontal();
  void CalculateLayoutInputVertical();
  // Layout reads the computed sizes before the canvas lays out.
  void LateUpdate() override {
    CalculateLayoutInputHorizontal();
    CalculateLayoutInputVertical();
  }
};

}  // namespace fp
