/*
 * Measures the rectangles below this object and turns their bounds into minimum, preferred and
 * flexible sizes. The two layout calls measure afresh and then publish, while Bounds alone reuses
 * the cached rectangle as long as the settings hash still matches.
 */
#include "editor/ui/content_size_provider.h"

#include <functional>
#include <vector>

#include "editor/ui/utils_ui.h"
#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace fp {

int ContentSizeProvider::Hash() const {
  size_t h = std::hash<const void*>()(this);
  for (int v : {adjustWidth ? 1 : 0, adjustHeight ? 1 : 0, includeThis ? 1 : 0, margin.left, margin.right, margin.top, margin.bottom})
    h = h * 31 + static_cast<size_t>(v);
  return static_cast<int>(h);
}

void ContentSizeProvider::Recompute() {
  std::vector<RectTransform*> content;
  if (auto* own = dynamic_cast<RectTransform*>(transform())) {
    content = UtilsUI::GetChildren(*own);
    if (includeThis) content.push_back(own);
  }
  // With nothing to measure, or no RectTransform here, the result is an empty rectangle.
  cachedRect = content.empty() ? Rect() : UtilsUI::GetBoundingRect(content);
  settingsHash = Hash();
}

Rect ContentSizeProvider::Bounds() {
  // A rectangle of zero width and height stands for "not cached", so empty content is measured
  // again on each call.
  if (settingsHash != Hash() || (cachedRect.width == 0 && cachedRect.height == 0)) Recompute();
  return cachedRect;
}

void ContentSizeProvider::Publish() {
  Rect b = Bounds();
  float h = static_cast<float>(margin.left + margin.right), v = static_cast<float>(margin.top + margin.bottom);
  // Content 100 wide with side margins of 5 and 5 gives minimum 100, preferred 110 and flexible
  // 10. The flexible size depends on the margins alone, even when the axis is not adjusted.
  minWidth = adjustWidth ? b.width : -1.0f;
  preferredWidth = adjustWidth ? b.width + h : -1.0f;
  minHeight = adjustHeight ? b.height : -1.0f;
  preferredHeight = adjustHeight ? b.height + v : -1.0f;
  flexibleWidth = h >= 1.0f ? h : -1.0f;
  flexibleHeight = v >= 1.0f ? v : -1.0f;
}

void ContentSizeProvider::CalculateLayoutInputHorizontal() {
  Recompute();
  Publish();
}

void ContentSizeProvider::CalculateLayoutInputVertical() {
  Recompute();
  Publish();
}

}  // namespace fp
