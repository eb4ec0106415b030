#pragma once
// A layout element that sizes its object by the bounds of its content: every rectangle below it,
// and its own when includeThis. The bounds are cached until the settings change.
#include "engine/math/rect.h"
#include "engine/object/reflect.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_types.h"

namespace fp {

class ContentSizeProvider : public LayoutElement {
 public:
  ContentSizeProvider() { layoutPriority = 0; }
  template <class V>
  void Reflect(V& v) {
    v("adjustWidth", adjustWidth);
    v("adjustHeight", adjustHeight);
    v("includeThis", includeThis);
    v("margin", margin);
  }
  bool adjustWidth = true, adjustHeight = true, includeThis = false;
  RectOffset margin;
  Rect cachedRect;
  int settingsHash = 0;

  void CalculateLayoutInputHorizontal();
  void CalculateLayoutInputVertical();
  // The content's bounds, computed again when the settings changed or none are cached.
  Rect Bounds();
  void LateUpdate() override {
    CalculateLayoutInputHorizontal();
    CalculateLayoutInputVertical();
  }

 private:
  int Hash() const;
  void Recompute();
  void Publish();
};

}  // namespace fp
