#pragma once
// Re-binding the materials of objects loaded from content bundles to the running game's shader of
// the same name (a bundle may carry shaders made for another device), and a packaged fallback
// material for terrains that come without one. Every operation answers whether each lookup found
// its shader; the callers other than the scene pass ignore the answer.
#include <memory>

namespace fp {

class Material;
class Renderer;
class Transform;

class FixBundleShaders {
 public:
  // This desktop build re-binds on every platform it runs on.
  static bool PlatformNeedsShaderReload() { return true; }
  // Gives the material the built-in shader of its shader's name; false for no material.
  static bool FixMaterialShader(Material* material);
  // Every non-null shared material of the renderer; an exception is logged and gives false.
  static bool FixRendererMaterials(Renderer* renderer);
  // The renderer on the object, then its children in order, recursively.
  static bool FixAllRendererShadersRecursive(Transform* transform);
  // Every renderer of the scenes' active objects, the skybox, and the terrains: a terrain without
  // a material gets the fallback material with a console line, and does not lower the answer.
  static bool FixAllRenderersInScene();
  // The material a terrain without one gets, made on first use ("Fallback Terrain Material").
  static std::shared_ptr<Material> FallbackTerrainMaterial();
};

}  // namespace fp
