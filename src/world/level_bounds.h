#pragma once
// The level's playable box: centred on the object's position, sized by its local scale (rotation
// ignored). The object's renderer is hidden; the last bounds object made is the level's.
#include "core/singleton_component.h"
#include "engine/math/bounds.h"

namespace fp {

class LevelBounds : public SingletonComponent<LevelBounds, SingletonRule::LastWins> {
 public:
  void Awake() override;
  // True when the level has no bounds object, else whether the box holds the point (faces
  // included).
  static bool IsInside(const Vector3& point);

  template <class V>
  void Reflect(V&) {}

  Bounds bounds;
};

}  // namespace fp
