/*
 * Turns a camera's settings and transform into matrices and maps points between world, viewport
 * and screen space. World points go through the view and projection matrices to viewport space and
 * then through pixelRect to pixels; the way back inverts the combined matrix and interpolates
 * between the near and far planes. Enabled cameras also sit in one shared list, filled by OnEnable
 * and emptied by OnDisable, from which main and allCameras answer.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/runtime/run_reset.h"

namespace fp {
namespace detail {
void RenderCameraNow(Camera& cam);
Camera* CurrentCamera();
}  // namespace detail

namespace {
// Raw pointers in the order the cameras were enabled; the list owns nothing, so a camera must
// leave it before it dies.
std::vector<Camera*>& Listed() {
  static std::vector<Camera*> v;
  return v;
}
}  // namespace

// The copy leaves listed_ and renderCount_ at their defaults: it is not in the list yet, and a
// copied listed_ would make OnEnable skip adding it.
Camera::Camera(const Camera& o)
    : Behaviour(o),
      fieldOfView(o.fieldOfView),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      orthographic(o.orthographic),
      orthographicSize(o.orthographicSize),
      rect(o.rect),
      depth(o.depth),
      cullingMask(o.cullingMask),
      clearFlags(o.clearFlags),
      backgroundColor(o.backgroundColor),
      allowHDR(o.allowHDR),
      useOcclusionCulling(o.useOcclusionCulling),
      targetTexture_(o.targetTexture_),
      aspectOverride_(o.aspectOverride_),
      customProjection_(o.customProjection_),
      projection_(o.projection_) {}

// Takes the camera out of the list even if it was never disabled; otherwise main would walk a
// dangling pointer. A second OnDisable does nothing.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
  RenderSystem::Ensure();
  if (!listed_) Listed().push_back(this);
  listed_ = true;
}
void Camera::OnDisable() {
  if (!listed_) return;
  std::erase(Listed(), this);
  listed_ = false;
}

int Camera::targetWidth() const { return targetTexture_ ? targetTexture_->width() : Screen::width(); }
int Camera::targetHeight() const { return targetTexture_ ? targetTexture_->height() : Screen::height(); }

Rect Camera::pixelRect() const {
  // The normalised rect is clipped to the target like a viewport.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  // Clamps the edges and not the size: a rect with x 0.5 and width 1 on an 800x600 target runs
  // from 0.5 to 1, giving x 400 and width 400.
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

void Camera::SetPixelRect(const Rect& r) {
  float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
  rect = Rect(r.x / w, r.y / h, r.width / w, r.height / h);
}

float Camera::aspect() const {
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  Rect p = pixelRect();
  return p.height > 0.0f ? p.width / p.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (customProjection_) return projection_;
  if (orthographic) {
    // orthographicSize is half the height, so size 5 at aspect 2 spans -10..10 across and -5..5
    // up.
    float a = aspect();
    return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize,
                            nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

void Camera::SetProjectionMatrix(const Matrix4x4& m) {
  projection_ = m;
  customProjection_ = true;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  // The scale is fixed at one so that a scaled object does not stretch the view.
  Matrix4x4 pose = t ? Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()) : Matrix4x4::identity();
  return Matrix4x4::Scale({1, 1, -1}) * pose.inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  return WorldToViewportPoint(worldToCameraMatrix(), projectionMatrix(), p);
}

Vector3 Camera::WorldToViewportPoint(const Matrix4x4& worldToCamera, const Matrix4x4& projection, const Vector3& p) {
  Vector4 view = worldToCamera * Vector4(p, 1.0f);
  Vector4 clip = projection * view;
  float w = clip.w;
  if (std::fabs(w) < 1e-20f) w = 1e-20f;
  // Maps clip -1..1 to viewport 0..1. View space looks down -Z, so a point 10 units ahead has
  // view.z -10 and gets depth 10.
  return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect r = pixelRect();
  return {r.width != 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const { return ViewportToScreenPoint(WorldToViewportPoint(p)); }

// The world points where the line through a viewport point meets the near and far planes.
static void NearFar(const Camera& cam, const Vector3& v, Vector3& nearP, Vector3& farP) {
  // Undoes projection and view in one step; clip z -1 is the near plane and 1 the far one.
  // Dividing by w afterwards removes the perspective.
  Matrix4x4 inv = (cam.projectionMatrix() * cam.worldToCameraMatrix()).inverse();
  float nx = v.x * 2.0f - 1.0f, ny = v.y * 2.0f - 1.0f;
  Vector4 a = inv * Vector4(nx, ny, -1.0f, 1.0f);
  Vector4 b = inv * Vector4(nx, ny, 1.0f, 1.0f);
  nearP = Vector3(a.x, a.y, a.z) / a.w;
  farP = Vector3(b.x, b.y, b.z) / b.w;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  Vector3 n, f;
  NearFar(*this, v, n, f);
  // Depth along the forward axis grows linearly from the near point to the far point; the depths
  // are measured rather than taken from the clip fields so a custom projection works too.
  Matrix4x4 view = worldToCameraMatrix();
  float dn = -view.MultiplyPoint3x4(n).z, df = -view.MultiplyPoint3x4(f).z;
  float span = df - dn;
  // With planes at 0.3 and 1000, depth 10 gives t = 9.7 / 999.7, about 0.0097. t is not clamped,
  // so depths outside the planes extrapolate along the same line.
  float t = span != 0.0f ? (v.z - dn) / span : 0.0f;
  return n + (f - n) * t;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  Vector3 n, f;
  NearFar(*this, v, n, f);
  return Ray(n, f - n);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

void Camera::Render() { detail::RenderCameraNow(*this); }

Camera* Camera::main() {
  // The first match in enabling order wins; depth plays no part here.
  for (Camera* c : Listed())
    if (c->isActiveAndEnabled() && c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Listed())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // The stable sort keeps cameras of equal depth in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::current() { return detail::CurrentCamera(); }

// Built on the first call, so listeners can be added while other globals are still being
// initialised.
Event<Camera*>& Camera::onPreCull() {
  static Event<Camera*> e;
  return e;
}

Event<Camera*>& Camera::onPostRender() {
  static Event<Camera*> e;
  return e;
}

namespace {
// The run's reset drops the cameras' pre-cull and post-render listeners.
const bool kCameraEventsReset = RunReset::Add("CameraEvents", [] {
  Camera::onPreCull().RemoveAllListeners();
  Camera::onPostRender().RemoveAllListeners();
});
}  // namespace

}  // namespace fp
