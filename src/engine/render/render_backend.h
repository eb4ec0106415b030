#pragma once
// The device that draws (internal to the render library). The null device keeps no GPU state and
// draws nothing; the GL device is installed when a window or offscreen context is opened.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"

namespace fp {

class Camera;
class Material;
class Mesh;
class RenderTexture;
class Texture;
struct OverlayBatch;

namespace detail {

// One mesh (submesh) to draw with a material and an object-to-world matrix.
struct DrawItem {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  Matrix4x4 model = Matrix4x4::identity();
  const Material* material = nullptr;
  int layer = 0;
};

struct DrawList {
  std::vector<DrawItem> items;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool isGpu() const { return false; }
  // Renders one camera into its target (or the screen).
  virtual void RenderCamera(Camera& camera, const DrawList& draws);
  // Draws 2D triangles over the screen target (the null device draws nothing).
  virtual void DrawOverlay(const OverlayBatch&) {}
  // Shows the finished frame (window only).
  virtual void Present() {}
  // The pixels of a target (null = the screen), row 0 at the bottom.
  virtual std::vector<Color32> ReadTarget(RenderTexture* target, int& width, int& height);
  virtual void OnTextureDestroyed(Texture*) {}
  virtual void OnMeshDestroyed(const Mesh*) {}
  virtual void OnScreenResized(int, int, bool) {}
};

RenderBackend& Backend();
// Installs a device (null restores the null device).
void SetBackend(std::unique_ptr<RenderBackend> backend);

// Collects what a camera sees (enabled renderers on layers in its culling mask).
void CollectDraws(Camera& camera, DrawList& out);

}  // namespace detail
}  // namespace fp
