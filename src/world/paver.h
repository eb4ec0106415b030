#pragma once
// The level's roads as segment lists; laid as one mesh on the paver's object when it wakes.
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Mesh;

// A road of the paver: its segments run from `position` to `forwardPosition`, `width` metres wide.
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
  float width = 6.0f;
  template <class V>
  void Reflect(V& v) {
    v("segments", segments);
    v("width", width);
  }
};

// When it wakes on an object with a mesh filter it lays its roads as one mesh there: each segment
// a flat strip `width` wide between its two points, with a verge of VERGE metres on either side
// whose outer vertices' red is 0 (the pavement's vertices are white), and gives the renderer a
// material of `color`.
class Paver : public MonoBehaviour {
 public:
  static constexpr float VERGE = 0.5f;
  template <class V>
  void Reflect(V& v) {
    v("roads", roads);
    v("color", color);
  }
  void Awake() override;
  // The mesh of the roads, in the space of `toLocal` (world to the mesh's object).
  static std::shared_ptr<Mesh> Lay(const std::vector<PaverRoad>& roads, const Matrix4x4& toLocal);

  std::vector<PaverRoad> roads;
  Color color{0.3f, 0.3f, 0.3f, 1.0f};
};

}  // namespace fp
