#pragma once
// The scene's holder of the gizmo templates, which makes each kind of gizmo from its template.
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class AbstractGizmo;
class GameObject;
class RotateGizmo;
class ScaleGizmo;
class Transform;
class TranslateGizmo;

// The newest one is the instance; it is forgotten when that one goes.
class MeGizmos : public SingletonComponent<MeGizmos, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("translateGizmoPrefab", translateGizmoPrefab);
    v("rotateGizmoPrefab", rotateGizmoPrefab);
    v("scaleGizmoPrefab", scaleGizmoPrefab);
    v("terrainBrushGizmoPrefab", terrainBrushGizmoPrefab);
  }
  Ref<GameObject> translateGizmoPrefab, rotateGizmoPrefab, scaleGizmoPrefab, terrainBrushGizmoPrefab;

  // Each makes its template under `parent`, at the world origin, and returns its gizmo; none
  // when the scene has no such template.
  static TranslateGizmo* CreateTranslateGizmo(Transform* parent);
  static RotateGizmo* CreateRotateGizmo(Transform* parent);
  static ScaleGizmo* CreateScaleGizmo(Transform* parent);
  static AbstractGizmo* CreateTerrainBrushGizmo(Transform* parent);
  static AbstractGizmo* CreateGizmo(const GameObject* templ, Transform* parent);
};

}  // namespace fp
