#pragma once
// A trigger volume's shape as the actor registry tests it: a horizontal polygon in the volume's
// local space between a floor and a ceiling, with its local and world bounds.
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace fp {

struct TriggerVolumeData {
  // Polygon corners in the volume's local space as (x, _, z) (their y is not used).
  std::vector<Vector3> vertices;
  float ceiling = 0.0f;
  float floor = 0.0f;
  Bounds worldBounds;
  Bounds localBounds;
  Matrix4x4 worldToLocal = Matrix4x4::identity();
  bool actorQueryActive = false;

  // World bounds first, then the local bounds (the polygon's x and z extent, from -floor to
  // +ceiling), then the polygon in the horizontal plane. A polygon of fewer than three corners
  // holds nothing.
  bool PointIsInVolume(const Vector3& point) const;
  // The local box around the corners from -floor to +ceiling, then the world box. Throws
  // std::out_of_range when there is no corner.
  void GenerateBounds();
  // The local box carried into world space by the inverse of worldToLocal.
  void UpdateWorldBounds();
  void UpdateTransform(const Matrix4x4& newWorldToLocal);
  // Corner i = (x, z) of the world point in local space; throws std::out_of_range for a bad i.
  void SetVertexPosition(int i, const Vector3& world);
};

}  // namespace fp
