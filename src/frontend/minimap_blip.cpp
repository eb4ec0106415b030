#include "frontend/minimap_blip.h"

#include <bit>

#include "engine/math/mathf.h"
#include "engine/object/reflect.h"
#include "engine/ui/rect_transform.h"
#include "frontend/minimap_camera.h"

namespace fp {

Vector2 MinimapBlip::ClampToMap(const Vector3& n) {
  return {Mathf::Clamp(n.x, EDGE_MARGIN, 1.0f - EDGE_MARGIN), Mathf::Clamp(n.y, EDGE_MARGIN, 1.0f - EDGE_MARGIN)};
}

void MinimapBlip::Awake() {
  if (!blipImage) blipImage = GetComponent<RawImage>();
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) rt->SetAnchoredPosition(Vector2());
  // Drawn under the spawn-point buttons.
  transform()->SetAsFirstSibling();
}

void MinimapBlip::LateUpdate() {
  RawImage* image = blipImage.get();
  if (image) image->SetEnabled(ShouldShow());
  if (!alwaysUpdate && !(image && image->enabled())) return;
  const MinimapCamera::View& view = MinimapCamera::FrameView();
  // The turn and the anchors are set only when they change: a set marks the blip and everything
  // below it as moved. A still marker (a parked vehicle's) keeps its pose untouched.
  Transform* t = transform();
  const float angle = view.yaw - GetHeading();
  if (!turnKnown_ || std::bit_cast<uint32_t>(angle) != turnAngleBits_) {
    turn_ = Quaternion::Euler(0.0f, 0.0f, angle);
    normalisedTurn_ = Quaternion::Normalize(turn_);
    turnAngleBits_ = std::bit_cast<uint32_t>(angle);
    turnKnown_ = true;
  }
  if (!detail::SameValue(normalisedTurn_, t->localRotation())) t->SetLocalRotation(turn_);
  if (auto* rt = dynamic_cast<RectTransform*>(t)) {
    const Vector2 p = ClampToMap(view.ToNormalized(GetWorldPosition()));
    if (!detail::SameValue(p, rt->anchorMin()) || !detail::SameValue(p, rt->anchorMax())) rt->SetAnchors(p, p);
  }
}

}  // namespace fp
