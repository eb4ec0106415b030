#pragma once
// A level volume that becomes one recast graph for one movement type. The transform gives the
// graph's centre (position), rotation (Euler angles) and size (absolute local scale).
#include <string_view>
#include <vector>

#include "actors/pathfinding_box_type.h"
#include "engine/object/component.h"

namespace fp {

class PathfindingBox : public MonoBehaviour {
 public:
  using Type = PathfindingBoxType;
  static std::string_view TypeName(Type t) {
    switch (t) {
      case Type::Car: return "Car";
      case Type::Boat: return "Boat";
      default: return "Infantry";
    }
  }

  Type type = Type::Infantry;
  bool tiled = true;
  bool automaticCellSize = true;
  float cellSize = 1.0f;
  float characterRadius = 2.0f;
  float climbHeight = 0.5f;
  float coverPointSpacing = 0.05f;
  // Volumes filled with a blocking object while this box's graph scans.
  std::vector<Ref<PathfindingBox>> blockers;
  float maxSlope = 35.0f;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("tiled", tiled);
    v("automaticCellSize", automaticCellSize);
    v("cellSize", cellSize);
    v("characterRadius", characterRadius);
    v("climbHeight", climbHeight);
    v("coverPointSpacing", coverPointSpacing);
    v("blockers", blockers);
    v("maxSlope", maxSlope);
  }
};

}  // namespace fp
