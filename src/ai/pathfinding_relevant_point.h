#pragma once
// Marks ground or water that bots must reach: after a scan only the mesh areas touching such a
// point stay walkable.
#include "engine/object/component.h"

namespace fp {

class PathfindingRelevantPoint : public MonoBehaviour {
 public:
  enum class Type { Ground = 0, Water = 1 };
  Type type = Type::Ground;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
  }
};

}  // namespace fp
