#include "frontend/minimap_blip.h"

#include "engine/math/mathf.h"
#include "engine/render/camera.h"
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
  MinimapCamera* mc = MinimapCamera::instance.get();
  Camera* cam = mc ? mc->camera.get() : nullptr;
  const float mapYaw = cam ? cam->transform()->eulerAngles().y : 0.0f;
  transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, mapYaw - GetHeading()));
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
    const Vector2 p = ClampToMap(MinimapCamera::WorldToNormalizedPosition(GetWorldPosition()));
    rt->SetAnchors(p, p);
  }
}

}  // namespace fp
