#pragma once
// Keeps a line's width constant on screen: every frame after all per-frame updates its width
// multiplier is the world size of one screen pixel at the object's depth, times `multiplier`,
// within `minWidth`..`maxWidth` (a 0 bound is no bound).
#include "editor/i_allow_in_prefab_renderer.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class LineRenderer;

class ScaleLineWithDistance : public MonoBehaviour, public IAllowInPrefabRenderer {
 public:
  template <class V>
  void Reflect(V& v) {
    v("multiplier", multiplier);
    v("maxWidth", maxWidth);
    v("minWidth", minWidth);
  }
  float multiplier = 1.0f;
  float maxWidth = 0.0f;
  float minWidth = 0.08f;
  Ref<LineRenderer> line;

  void LateUpdate() override;
};

}  // namespace fp
