#pragma once
// Settings for the road paving tool: its roads as segment lists; no behaviour of its own.
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

struct PaverRoad {
  struct Segment {
    Vector3 position;
    Vector3 forwardPosition;
    template <class V>
    void Reflect(V& v) {
      v("position", position);
      v("forwardPosition", forwardPosition);
    }
  };
  std::vector<Segment> segments;
  template <class V>
  void Reflect(V& v) {
    v("segments", segments);
  }
};

class Paver : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("roads", roads);
  }
  std::vector<PaverRoad> roads;
};

}  // namespace fp
