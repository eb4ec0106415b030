#include "editor/ui/terrain_brush_gizmo.h"

#include "editor/ui/terrain_projector.h"
#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace fp {

void TerrainBrushGizmo::Awake() {
  AbstractGizmo::Awake();
  projector_ = gameObject()->GetComponentInChildren<TerrainProjector>(true);
  // The template gives the outline no material: a light, see-through one keeps the ground visible.
  if (TerrainProjector* p = projector_.get())
    if (MeshRenderer* r = p->gameObject()->GetComponent<MeshRenderer>(); r && !r->sharedMaterial())
      r->SetSharedMaterial(Material::Unlit(Color(1.0f, 1.0f, 1.0f, 0.35f)));
}

TerrainProjector* TerrainBrushGizmo::projector() const { return projector_.get(); }

void TerrainBrushGizmo::SetSize(float size) {
  if (TerrainProjector* p = projector_.get()) p->SetSize(size);
}

}  // namespace fp
