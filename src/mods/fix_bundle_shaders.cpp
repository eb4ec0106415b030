/*
 * Works down from a scene, an object tree or a renderer to single materials and gives each the
 * shader that Shader::Find returns for its shader's name. The answers are joined on the way back
 * into one bool. A shader that is not found does not end the walk, so the materials after it are
 * still handled.
 */
#include "mods/fix_bundle_shaders.h"

#include <exception>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/terrain.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"

namespace fp {

bool FixBundleShaders::FixMaterialShader(Material* material) {
  if (!material || !material->shader()) return false;
  std::shared_ptr<Shader> found = Shader::Find(material->shader()->name());
  // When the lookup finds nothing, the material keeps the shader it has.
  if (!found) return false;
  material->SetShader(std::move(found));
  return true;
}

bool FixBundleShaders::FixRendererMaterials(Renderer* renderer) {
  // No renderer means nothing to re-bind, which counts as success; a null material passed to
  // FixMaterialShader gives false instead.
  if (!renderer) return true;
  try {
    // In the loop the call stands to the left of && so that it runs even when ok is already false;
    // the other way round, the first failure would leave the remaining materials untouched. The
    // other functions here keep the same order.
    bool ok = true;
    for (const std::shared_ptr<Material>& m : renderer->sharedMaterials())
      if (m) ok = FixMaterialShader(m.get()) && ok;
    return ok;
  } catch (const std::exception& e) {
    Log::Exception(e, "re-binding the materials of " + renderer->gameObject()->name());
    return false;
  }
}

bool FixBundleShaders::FixAllRendererShadersRecursive(Transform* transform) {
  if (!transform) return true;
  bool ok = true;
  if (Renderer* r = transform->gameObject()->GetComponent<Renderer>()) ok = FixRendererMaterials(r) && ok;
  for (Transform* child : transform->children()) ok = FixAllRendererShadersRecursive(child) && ok;
  return ok;
}

std::shared_ptr<Material> FixBundleShaders::FallbackTerrainMaterial() {
  // One instance is shared by all terrains that get it, so a change made to it through one terrain
  // shows on the others.
  static std::shared_ptr<Material> fallback;
  if (!fallback) {
    fallback = Material::Create(Shader::Find("Nature/Terrain/Standard"));
    fallback->SetName("Fallback Terrain Material");
  }
  return fallback;
}

bool FixBundleShaders::FixAllRenderersInScene() {
  Log::Info("Fixing all renderer shaders in scene.");
  bool ok = true;
  for (Renderer* r : FindObjectsOfType<Renderer>()) {
    // A terrain's material is its materialTemplate, which the last loop deals with.
    if (dynamic_cast<Terrain*>(r)) continue;
    try {
      ok = FixRendererMaterials(r) && ok;
    } catch (...) {
      // One renderer that fails is skipped; the others are still re-bound.
    }
  }
  if (RenderSettings::skybox) ok = FixMaterialShader(RenderSettings::skybox.get()) && ok;
  for (Terrain* t : FindObjectsOfType<Terrain>()) {
    if (!t->materialTemplate) {
      t->materialTemplate = FallbackTerrainMaterial();
      Log::Info("Terrain " + t->gameObject()->name() + " material overridden with " + t->materialTemplate->name());
    } else {
      ok = FixMaterialShader(t->materialTemplate.get()) && ok;
    }
  }
  return ok;
}

}  // namespace fp
