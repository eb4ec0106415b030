/*
 * Draws the level into a texture on request and turns world points into points on that picture.
 * Awake creates the texture and turns the camera off, so a picture is made only when Render is
 * called. The mapping functions find the camera through the singleton and give zero without one.
 * Markers go through FrameView, which reuses one view for as long as it is still valid.
 */
#include "frontend/minimap_camera.h"

#include <vector>

#include "core/game_manager.h"
#include "engine/math/euler_yaw.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/terrain.h"
#include "engine/render/texture.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frontend/minimap_ui.h"

namespace fp {

void MinimapCamera::Awake() {
  SingletonComponent::Awake();
  if (!camera) camera = GetComponent<Camera>();
  const int side = GameManager::UI_SCALE > 1.1f ? TEXTURE_SIZE_LARGE : TEXTURE_SIZE;
  minimapRenderTexture = RenderTexture::Create(side, side, 16);
  if (Camera* c = camera.get()) {
    c->SetTargetTexture(minimapRenderTexture);
    c->SetEnabled(false);
  }
}

void MinimapCamera::Render() {
  Camera* c = camera.get();
  if (!c) return;
  // Fog and the terrains' tree distances are shared with the other cameras, so they are saved here
  // and put back after the draw.
  const bool fog = RenderSettings::fog;
  RenderSettings::fog = false;
  struct TreeSettings {
    Terrain* terrain;
    float billboard, distance;
  };
  std::vector<TreeSettings> saved;
  for (Terrain* t : Terrain::activeTerrains()) {
    saved.push_back({t, t->treeBillboardDistance, t->treeDistance});
    t->treeBillboardDistance = 0.0f;
    // Far beyond the usual range, so that trees are not dropped for being distant from the map
    // camera.
    t->treeDistance = 999999.0f;
  }
  c->Render();
  RenderSettings::fog = fog;
  for (const TreeSettings& s : saved) {
    s.terrain->treeBillboardDistance = s.billboard;
    s.terrain->treeDistance = s.distance;
  }
  c->SetEnabled(false);
}

namespace {
Camera* MapCamera() {
  MinimapCamera* mc = MinimapCamera::instance.get();
  return mc ? mc->camera.get() : nullptr;
}
}  // namespace

Vector3 MinimapCamera::WorldToNormalizedPosition(const Vector3& world) {
  Camera* c = MapCamera();
  return c ? c->WorldToViewportPoint(world) : Vector3::zero();
}

Vector3 MinimapCamera::View::ToNormalized(const Vector3& world) const {
  return hasCamera ? Camera::WorldToViewportPoint(worldToCamera, projection, world) : Vector3::zero();
}

MinimapCamera::View MinimapCamera::CurrentView() {
  View v;
  // Without a camera the default view is returned, and its false `hasCamera` makes ToNormalized
  // give zero.
  if (Camera* c = MapCamera()) {
    v.hasCamera = true;
    v.yaw = EulerYaw(c->transform()->rotation());
    v.worldToCamera = c->worldToCameraMatrix();
    v.projection = c->projectionMatrix();
  }
  return v;
}

const MinimapCamera::View& MinimapCamera::FrameView() {
  // Keyed by the frame, the camera (a destroyed one reads as null) and its pose's version, read
  // before the pose: any move after this read changes the version.
  static struct {
    View view;
    Ref<Camera> camera;
    int frame = -1;
    uint32_t poseVersion = 0;
  } kept;
  Camera* c = MapCamera();
  if (!c) {
    // Static because a reference is returned; it also leaves the kept view alone.
    static const View none;
    return none;
  }
  const int frame = Time::frameCount();
  const uint32_t version = c->transform()->poseVersion();
  // A difference in frame, camera or pose rebuilds the view. The kept camera starts as null, so
  // the first call with a camera builds it too.
  if (kept.frame != frame || kept.camera.get() != c || kept.poseVersion != version) {
    kept.frame = frame;
    kept.camera = Ref<Camera>(c);
    kept.poseVersion = version;
    kept.view = CurrentView();
  }
  return kept.view;
}

Vector3 MinimapCamera::WorldToMinimapScreenPosition(const Vector3& world) {
  MinimapUi* ui = MinimapUi::instance.get();
  RawImage* image = ui ? ui->minimap.get() : nullptr;
  RectTransform* rt = image ? image->rectTransform() : nullptr;
  if (!rt) return Vector3::zero();
  const Vector3 n = WorldToNormalizedPosition(world);
  const Vector3 p = rt->position();
  const float scale = rt->lossyScale().x;
  const Rect r = rt->rect();
  // A normalised (0, 0) lands on the image's own position. With x 100, scale 2, width 200 and n.x
  // 0.5 the result is 100 + 2 * 200 * 0.5 = 300.
  return Vector3(p.x + scale * r.width * n.x, p.y + scale * r.height * n.y, 0.0f);
}

}  // namespace fp
