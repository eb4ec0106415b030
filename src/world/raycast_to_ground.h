#pragma once
#include <vector>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Keeps its object (and offsetChildren) on the ground: late each frame a ray straight down finds
// the ground, searching from `up` above to `below` below the origin height; the first frame uses
// the wider first-ray pair.
class RaycastToGround : public MonoBehaviour {
 public:
  static constexpr int GROUND_MASK = 2232321;

  template <class V>
  void Reflect(V& v) {
    v("firstRayOriginStartVerticalOffset", firstRayOriginStartVerticalOffset);
    v("firstRayLengthBelowOrigin", firstRayLengthBelowOrigin);
    v("rayOriginStartVerticalOffset", rayOriginStartVerticalOffset);
    v("rayLengthBelowOrigin", rayLengthBelowOrigin);
    v("allowIncrementalRayOrigin", allowIncrementalRayOrigin);
    v("offsetChildren", offsetChildren);
  }

  void Start() override;
  void LateUpdate() override;

  float firstRayOriginStartVerticalOffset = 5.0f;
  float firstRayLengthBelowOrigin = 5.0f;
  float rayOriginStartVerticalOffset = 1.0f;
  float rayLengthBelowOrigin = 1.0f;
  // Start the search from the last ground height instead of the object's height, so that it
  // follows slopes steeper than the search per frame.
  bool allowIncrementalRayOrigin = false;
  std::vector<Ref<Transform>> offsetChildren;
  float lastGroundHeight = 0.0f;
  bool isFirstRay = true;
};

}  // namespace fp
