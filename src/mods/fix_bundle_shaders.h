#pragma once
// Re-binding the shaders of renderers loaded from archives to the built-in shaders of the same
// name. The renderer entries do nothing today: no archive loading exists yet.
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace fp {

class Transform;

class FixBundleShaders {
 public:
  static void FixAllRendererShadersRecursive(Transform* transform) { (void)transform; }
  static void FixAllRenderersInScene() {}
  // Gives the material the built-in shader of its shader's name; none is left alone.
  static void FixMaterialShader(Material* material) {
    if (material && material->shader()) material->SetShader(Shader::Find(material->shader()->name()));
  }
};

}  // namespace fp
