#pragma once
// The minimap camera: renders the level once, top-down, into a square texture (2048 pixels a side
// when the interface scale exceeds 1.1, else 1024) and maps world points onto that picture. The
// camera never renders on its own.
#include <memory>

#include "core/singleton_component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Camera;
class RenderTexture;

class MinimapCamera : public SingletonComponent<MinimapCamera, SingletonRule::LastWins> {
 public:
  static constexpr int TEXTURE_SIZE = 1024;
  static constexpr int TEXTURE_SIZE_LARGE = 2048;

  template <class V>
  void Reflect(V& v) {
    v("camera", camera);
  }

  void Awake() override;

  // Renders the level once with fog off and every tree drawn as a full mesh, then restores both.
  virtual void Render();
  const std::shared_ptr<RenderTexture>& GetTexture() const { return minimapRenderTexture; }

  // The point under the minimap camera in viewport coordinates (0..1 across the picture, z the
  // depth); the zero vector without a minimap camera.
  static Vector3 WorldToNormalizedPosition(const Vector3& world);

  // What every marker on the map needs of the map camera: its yaw (degrees) and its mapping of
  // world points, the matrices made once instead of once per marker.
  struct View {
    bool hasCamera = false;
    float yaw = 0.0f;
    Matrix4x4 worldToCamera, projection;
    // As WorldToNormalizedPosition.
    Vector3 ToNormalized(const Vector3& world) const;
  };
  // The view of the scene's map camera now.
  static View CurrentView();
  // The same, kept for the rest of the frame while the camera and its world pose stay the same:
  // the markers of a frame share it.
  static const View& FrameView();
  // The screen point on the minimap image: its position plus its horizontal world scale times its
  // size times the normalised point (z 0).
  static Vector3 WorldToMinimapScreenPosition(const Vector3& world);

  Ref<Camera> camera;
  std::shared_ptr<RenderTexture> minimapRenderTexture;
};

}  // namespace fp
