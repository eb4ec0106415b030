/*
 * Makes gizmos by copying template objects held by one scene component. Each typed creator finds
 * the holder, passes its template to CreateGizmo and casts the result, so null can mean no holder,
 * no template or a gizmo of another type.
 */
#include "editor/me_gizmos.h"

#include "editor/abstract_gizmo.h"
#include "editor/transform_gizmo.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"

namespace fp {

namespace {
MeGizmos* Holder() {
  // The search result is stored, so later calls skip the search while that holder exists.
  if (!MeGizmos::instance) MeGizmos::instance = FindObjectOfType<MeGizmos>(true);
  return MeGizmos::instance.get();
}
}  // namespace

AbstractGizmo* MeGizmos::CreateGizmo(const GameObject* templ, Transform* parent) {
  if (!templ) {
    Log::Error("The editor scene has no gizmo template");
    return nullptr;
  }
  GameObject* go = Instantiate(templ, parent, false);
  if (!go) return nullptr;
  go->SetActive(true);
  // Set in world space after parenting, so a parent at (5, 0, 0) does not shift the gizmo.
  go->transform()->SetPosition(Vector3::zero());
  return go->GetComponent<AbstractGizmo>();
}

TranslateGizmo* MeGizmos::CreateTranslateGizmo(Transform* parent) {
  MeGizmos* g = Holder();
  return dynamic_cast<TranslateGizmo*>(CreateGizmo(g ? g->translateGizmoPrefab.get() : nullptr, parent));
}
RotateGizmo* MeGizmos::CreateRotateGizmo(Transform* parent) {
  MeGizmos* g = Holder();
  return dynamic_cast<RotateGizmo*>(CreateGizmo(g ? g->rotateGizmoPrefab.get() : nullptr, parent));
}
ScaleGizmo* MeGizmos::CreateScaleGizmo(Transform* parent) {
  MeGizmos* g = Holder();
  return dynamic_cast<ScaleGizmo*>(CreateGizmo(g ? g->scaleGizmoPrefab.get() : nullptr, parent));
}
AbstractGizmo* MeGizmos::CreateTerrainBrushGizmo(Transform* parent) {
  // The brush gizmo is the interface's: a scene without its template has the brushes without it.
  MeGizmos* g = Holder();
  // Returns before CreateGizmo, which would log an error for a null template.
  if (!g || !g->terrainBrushGizmoPrefab) return nullptr;
  return CreateGizmo(g->terrainBrushGizmoPrefab.get(), parent);
}

}  // namespace fp
