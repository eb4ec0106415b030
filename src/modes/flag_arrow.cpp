/*
 * Keeps a marker over a capture point on the player's screen. Start clones the prefab and stores
 * its image, and Update then recolours it, hides it while the point is out of view and otherwise
 * moves it to the projected position.
 */
#include "modes/flag_arrow.h"

#include "core/multi_lang_const.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/minimap_camera.h"
#include "modes/capture_point.h"
#include "player/fps_actor_controller.h"

namespace fp {

Color FlagArrow::OwnerColor(int owner) { return owner == 1 ? RED : owner == 0 ? BLUE : NEUTRAL; }

// The dot product is needed because a point behind the camera can still project to coordinates
// within 0..1. Without a camera nothing is in view.
bool FlagArrow::IsInView(const Vector3& p) {
  FpsActorController* player = FpsActorController::instance.get();
  Camera* cam = player ? player->fpCamera.get() : nullptr;
  if (!cam) return false;
  const Vector3 v = cam->WorldToViewportPoint(p);
  const Vector3 d = (p - cam->transform()->position()).normalized();
  return Vector3::Dot(d, cam->transform()->forward()) > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

void FlagArrow::Start() {
  // With no prefab `arrowImage` stays empty and Update returns early.
  if (!flagArrow) return;
  GameObject* go = Instantiate(flagArrow.get(), arrowParent.get(), false);
  go->SetActive(true);
  arrowImage = go->GetComponent<Image>();
  if (Text* label = go->GetComponentInChildren<Text>(true))
    if (const CapturePoint* cp = GetComponent<CapturePoint>()) label->SetText(multiLangConst::GetValue(cp->pointName));
}

void FlagArrow::Update() {
  FpsActorController* player = FpsActorController::instance.get();
  Image* image = arrowImage.get();
  if (!player || !image) return;
  Camera* cam = player->fpCamera.get();
  const Vector3 flag = transform()->position();
  if (const CapturePoint* cp = GetComponent<CapturePoint>()) image->SetColor(OwnerColor(cp->owner));
  const bool show = cam && IsInView(flag);
  // Switches off the clone and not this component's object, so Update keeps running and can show
  // it again.
  image->gameObject()->SetActive(show);
  if (!show) return;
  // Shifts the origin from the screen's corner to its centre: on a 1920 by 1080 screen, (1200,
  // 540) becomes (240, 0).
  const Vector3 s = cam->WorldToScreenPoint(flag);
  if (auto* rt = dynamic_cast<RectTransform*>(image->transform()))
    rt->SetAnchoredPosition(Vector2(s.x - static_cast<float>(Screen::width() / 2), s.y - static_cast<float>(Screen::height() / 2)));
}

}  // namespace fp
