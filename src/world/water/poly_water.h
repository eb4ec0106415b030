#pragma once
#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Mesh;

// A waving low-polygon water surface: the mesh is made flat-shaded when it starts, and each frame
// every vertex's height follows circular waves around waveCentre.
class PolyWater : public MonoBehaviour {
 public:
  static constexpr const char* EDGE_BLEND_KEYWORD = "WATER_EDGEBLEND_ON";

  template <class V>
  void Reflect(V& v) {
    v("waveCentre", waveCentre);
    v("WaveSpeed", WaveSpeed);
    v("WaveHeight", WaveHeight);
    v("WavePattern", WavePattern);
    v("EdgeBlend", EdgeBlend);
    v("ForceFlatShading", ForceFlatShading);
  }
  void Start() override;
  void Update() override;

  Vector3 waveCentre{2.0f, 0.0f, 2.0f};
  float WaveSpeed = -0.3f;
  float WaveHeight = 0.48f;
  float WavePattern = 0.62f;
  bool EdgeBlend = true;
  bool ForceFlatShading = true;
  std::shared_ptr<Mesh> _mesh;
  std::vector<Vector3> vertices;
  // Whether the edge-blend keyword is on (the renderer has no depth textures, so it ends off).
  bool edgeBlendKeyword = false;
};

}  // namespace fp
