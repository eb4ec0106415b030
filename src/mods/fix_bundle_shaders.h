#pragma once
// Re-binds the shaders of renderers loaded from archives to the built-in shaders of the same name.
// Renderers come with the rendering service; until then there is nothing to re-bind.
namespace fp {

class Transform;

class FixBundleShaders {
 public:
  static void FixAllRendererShadersRecursive(Transform* transform) { (void)transform; }
  static void FixAllRenderersInScene() {}
};

}  // namespace fp
