#include "frontend/minimap_blip.h"

#include "engine/math/mathf.h"

namespace fp {

Vector2 MinimapBlip::MapPoint(const Vector3& world, const Vector2& mapMin, const Vector2& mapMax) {
  float u = Mathf::InverseLerp(mapMin.x, mapMax.x, world.x);
  float v = Mathf::InverseLerp(mapMin.y, mapMax.y, world.z);
  return {Mathf::Clamp(u, 0.03f, 0.97f), Mathf::Clamp(v, 0.03f, 0.97f)};
}

}  // namespace fp
