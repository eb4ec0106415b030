#pragma once
// Re-binding the shaders of renderers loaded from archives to the built-in shaders of the same
// name. Both entries do nothing today: no archive loading exists yet.
namespace fp {

class Transform;

class FixBundleShaders {
 public:
  static void FixAllRendererShadersRecursive(Transform* transform) { (void)transform; }
  static void FixAllRenderersInScene() {}
};

}  // namespace fp
