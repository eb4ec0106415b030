#pragma once
// A camera: perspective or orthographic projection, clip planes, a viewport rectangle, a depth
// (draw order), a culling mask, clear flags and an optional target texture. The camera maths
// (projection, world <-> screen / viewport, rays) are exact without any window: the pixel size
// comes from the target texture or the Screen.
//
// Conventions: world is left-handed, Y up, +Z forward. Screen points are pixels with the origin
// at the bottom-left; viewport points are 0..1 over the camera's rect; the z of a screen or
// viewport point is the distance in front of the camera along its forward axis.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/reflect.h"

namespace fp {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  Camera() = default;
  Camera(const Camera& other);
  ~Camera() override;

  template <class V>
  void Reflect(V& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("rect", rect);
    v("depth", depth);
    v("cullingMask", cullingMask);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("allowHDR", allowHDR);
    v("useOcclusionCulling", useOcclusionCulling);
  }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the vertical size of the view
  Rect rect{0, 0, 1, 1};          // normalised viewport
  float depth = 0.0f;
  int cullingMask = -1;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  bool allowHDR = false;
  bool useOcclusionCulling = true;

  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> rt) { targetTexture_ = std::move(rt); }

  // Width / height of the pixel rect unless set explicitly.
  float aspect() const;
  void SetAspect(float a) { aspectOverride_ = a; }
  void ResetAspect() { aspectOverride_ = 0.0f; }

  // The full target size and the camera's part of it, in pixels.
  int targetWidth() const;
  int targetHeight() const;
  Rect pixelRect() const;
  void SetPixelRect(const Rect& r);
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }

  // Clip-space projection (OpenGL style: view space looks down -Z, depth -1..1), computed from
  // the fields unless set explicitly.
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& m);
  void ResetProjectionMatrix() { customProjection_ = false; }
  // World to view space: the camera's pose inverted, with Z negated into the projection's frame.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // The same mapping through matrices the caller keeps (worldToCameraMatrix, projectionMatrix),
  // for many points under a camera that does not move meanwhile.
  static Vector3 WorldToViewportPoint(const Matrix4x4& worldToCamera, const Matrix4x4& projection,
                                      const Vector3& world);
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // A ray from the near plane through the point (origin on the near plane, unit direction).
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // Renders this camera now (into its target texture or the screen), even when disabled.
  void Render();
  int renderCount() const { return renderCount_; }
  void CountRender() { ++renderCount_; }  // called by the render step

  // The first enabled camera tagged "MainCamera"; null when there is none.
  static Camera* main();
  // Enabled cameras, in depth order.
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }
  // The camera being rendered right now, else null.
  static Camera* current();
  // Raised with each camera just before it culls and draws, and right after it has rendered.
  static Event<Camera*>& onPreCull();
  static Event<Camera*>& onPostRender();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<RenderTexture> targetTexture_;
  float aspectOverride_ = 0.0f;
  bool customProjection_ = false;
  Matrix4x4 projection_;
  int renderCount_ = 0;
  bool listed_ = false;
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing)

}  // namespace fp
