/*
 * Dresses an object as a coloured primitive, taking the material from a cache keyed by the exact
 * colour and glow components.
 */
#include "world/primitive_model.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace fp {
namespace {

std::shared_ptr<Material> SharedLitMaterial(const Color& c, const Color& glow) {
  // Weak pointers let a material go once nothing else holds it; its key stays behind with an
  // expired pointer, and the next request for that key builds a new material.
  static std::map<std::tuple<float, float, float, float, float, float, float>, std::weak_ptr<Material>> cache;
  auto key = std::make_tuple(c.r, c.g, c.b, c.a, glow.r, glow.g, glow.b);
  if (auto existing = cache[key].lock()) return existing;
  auto m = Material::Lit(c);
  if (glow.r > 0 || glow.g > 0 || glow.b > 0) {
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", glow);
  }
  cache[key] = m;
  return m;
}

}  // namespace

void PrimitiveModel::Awake() { ApplyTo(*gameObject()); }

void PrimitiveModel::ApplyTo(GameObject& target) const {
  GameObject* go = &target;
  MeshFilter* filter = go->GetComponent<MeshFilter>();
  if (!filter) filter = go->AddComponent<MeshFilter>();
  MeshRenderer* renderer = go->GetComponent<MeshRenderer>();
  if (!renderer) renderer = go->AddComponent<MeshRenderer>();
  filter->SetSharedMesh(Mesh::Primitive(primitive));
  // The material is shared, so a later change to it shows on every part with the same colour and
  // glow.
  renderer->SetSharedMaterial(SharedLitMaterial(color, emission));
}

}  // namespace fp
