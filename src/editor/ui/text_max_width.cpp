/*
 * Measures the child rects on each axis and stores the results in the layout fields, so the
 * element takes the size of its largest child rather than the sum of its children.
 */
#include "editor/ui/text_max_width.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace fp {

namespace {
// The first layout element of each child, as the child's rect reports it.
template <class Fn>
void EachChild(Transform* t, Fn&& fn) {
  for (int i = 0; i < t->childCount(); ++i)
    if (auto* rt = dynamic_cast<RectTransform*>(t->GetChild(i))) fn(rt);
}
}  // namespace

void TextMaxWidth::CalculateLayoutInputHorizontal() {
  float preferred = -1.0f, min = -1.0f;
  if (transform()->childCount() > 0) {
    float largest = 0.0f, largestMin = 0.0f;
    EachChild(transform(), [&](RectTransform* rt) {
      largest = std::max(largest, LayoutUtility::GetPreferredSize(rt, 0));
      largestMin = std::max(largestMin, LayoutUtility::GetMinSize(rt, 0));
    });
    // With maxWidth 600, children preferring 250 and 720 give 600, while 250 and 400 give 400.
    // Without children this branch is skipped and both widths stay at -1.
    preferred = std::min(maxWidth, largest);
    min = adhereToMin ? largestMin : -1.0f;
  }
  preferredWidth = preferred;
  minWidth = min;
  flexibleWidth = -1.0f;
}

void TextMaxWidth::CalculateLayoutInputVertical() {
  float preferred = -1.0f;
  if (transform()->childCount() > 0) {
    preferred = 0.0f;
    EachChild(transform(), [&](RectTransform* rt) { preferred = std::max(preferred, LayoutUtility::GetPreferredSize(rt, 1)); });
  }
  preferredHeight = preferred;
  minHeight = -1.0f;
  flexibleHeight = -1.0f;
}

}  // namespace fp
