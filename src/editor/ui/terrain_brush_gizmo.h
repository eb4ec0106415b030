#pragma once
// The terrain brushes' gizmo: the brush outline laid on the terrain under the cursor. It has no
// handles to grab; its projector child draws the outline and takes the brush size.
#include "editor/abstract_gizmo.h"
#include "engine/object/object.h"

namespace fp {

class TerrainProjector;

class TerrainBrushGizmo : public AbstractGizmo {
 public:
  template <class V>
  void Reflect(V&) {}

  // The base set-up, then the projector among the children (inactive ones included).
  void Awake() override;
  // The outline's width in world units.
  void SetSize(float size);
  TerrainProjector* projector() const;

 private:
  Ref<TerrainProjector> projector_;
};

}  // namespace fp
