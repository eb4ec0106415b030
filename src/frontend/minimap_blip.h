#pragma once
// The base of the minimap's moving markers. After each frame the marker's image shows while
// ShouldShow is true; while it shows (or always, with `alwaysUpdate`) it turns by the minimap
// camera's yaw minus GetHeading and sits at the map point of GetWorldPosition, clamped to
// 0.03..0.97 of the map so that markers outside the map stick to its edge.
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"

namespace fp {

class MinimapBlip : public MonoBehaviour {
 public:
  static constexpr float EDGE_MARGIN = 0.03f;

  template <class V>
  void Reflect(V& v) {
    v("blipImage", blipImage);
    v("alwaysUpdate", alwaysUpdate);
  }

  virtual Vector3 GetWorldPosition() const { return Vector3::zero(); }
  // Yaw of the marked thing, degrees.
  virtual float GetHeading() const { return 0.0f; }
  virtual bool ShouldShow() const { return false; }

  // A normalised map point with each coordinate kept inside the edge margin.
  static Vector2 ClampToMap(const Vector3& normalised);

  void Awake() override;
  void LateUpdate() override;

  Ref<RawImage> blipImage;
  bool alwaysUpdate = false;

 private:
  // The turn made for the last angle (map yaw minus heading, compared bit for bit) and its
  // normalised form: a marker that keeps its angle does not make it again.
  bool turnKnown_ = false;
  uint32_t turnAngleBits_ = 0;
  Quaternion turn_, normalisedTurn_;
};

}  // namespace fp
