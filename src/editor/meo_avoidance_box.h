#pragma once
// The editor object of an avoidance box: a box the navigation avoids or makes dearer.
#include "ai/pathfinding_box.h"
#include "editor/map_editor_object.h"

namespace fp {

class MeoAvoidanceBox : public MapEditorObject {
 public:
  template <class V>
  void Reflect(V& v) {
    v("applyToAllTypes", applyToAllTypes, ShowInMapEditor{2});
    v("type", type, ShowInMapEditor{3});
    v("penalty", penalty, ShowInMapEditor{4}, Range{0, 100});
    v("unwalkable", unwalkable, ShowInMapEditor{5});
  }
  // The path-finding box's movement types, by the same numbers and names (the game's own enum
  // reflects by number in its scenes, so the editor names them here).
  enum class Type { Infantry = 0, Car = 1, Boat = 2 };
  bool applyToAllTypes = true;
  Type type = Type::Infantry;
  float penalty = 100.0f;
  bool unwalkable = false;

  static MeoAvoidanceBox* Create(Transform* parent);
  std::string GetCategoryName() const override { return "Avoidance Box"; }
  MapEditorObject* Clone() override;
};

FP_REFLECT_ENUM(MeoAvoidanceBox::Type, Infantry, Car, Boat)

}  // namespace fp
