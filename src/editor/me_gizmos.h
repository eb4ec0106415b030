#pragma once
// The scene's holder of the gizmo templates, which makes each kind of gizmo from its template.
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class AbstractGizmo;
class GameObject;
class RotateGizmo;
class ScaleGizmo;
class Transform;
class TranslateGizmo;

class MeGizmos : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("translateGizmoPrefab", translateGizmoPrefab);
    v("rotateGizmoPrefab", rotateGizmoPrefab);
    v("scaleGizmoPrefab", scaleGizmoPrefab);
    v("terrainBrushGizmoPrefab", terrainBrushGizmoPrefab);
  }
  static inline Ref<MeGizmos> instance;

  Ref<GameObject> translateGizmoPrefab, rotateGizmoPrefab, scaleGizmoPrefab, terrainBrushGizmoPrefab;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }

  // Each makes its template under `parent`, at the world origin, and returns its gizmo; none
  // when the scene has no such template.
  static TranslateGizmo* CreateTranslateGizmo(Transform* parent);
  static RotateGizmo* CreateRotateGizmo(Transform* parent);
  static ScaleGizmo* CreateScaleGizmo(Transform* parent);
  static AbstractGizmo* CreateTerrainBrushGizmo(Transform* parent);
  static AbstractGizmo* CreateGizmo(const GameObject* templ, Transform* parent);
};

}  // namespace fp
