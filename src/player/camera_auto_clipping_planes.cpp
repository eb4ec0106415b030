/*
 * Fits the camera's far plane to the visible scenery by casting rays through screen points and
 * keeping the longest hit distance.
 */
#include "player/camera_auto_clipping_planes.h"

#include <cmath>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace fp {

float CameraAutoClippingPlanes::MeasureFarPlane(const Camera& camera) const {
  const float w = static_cast<float>(camera.pixelWidth());
  const float h = static_cast<float>(camera.pixelHeight());
  std::vector<Vector3> points = {{w / 2, h / 2, 0}, {0, 0, 0}, {w, 0, 0}, {0, h, 0}, {w, h, 0},
                                 {0, h / 2, 0},     {w, h / 2, 0}, {w / 4, h / 2, 0}, {w, 3 * h / 4, 0}};
  // Adds the centres of a 10 by 10 grid, from 5% to 95% of each axis, to the nine points above:
  // 109 rays per measurement.
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j)
      points.push_back(Vector3(w * (0.05f + 0.1f * static_cast<float>(i)), h * (0.05f + 0.1f * static_cast<float>(j)), 0));
  float farthest = 0.0f;
  for (const Vector3& s : points) {
    RaycastHit hit;
    if (Physics::Raycast(camera.ScreenPointToRay(s), hit, maxDistance, clippingMask)) farthest = Mathf::Max(farthest, hit.distance);
  }
  return Mathf::Max(farthest, MIN_FAR_PLANE);
}

void CameraAutoClippingPlanes::Update() {
  // The counter is tested before it increases, so the first Update already measures, then the
  // fifth.
  if (frame++ % 4 != 0) return;
  if (Camera* cam = GetComponent<Camera>()) cam->farClipPlane = MeasureFarPlane(*cam);
}

}  // namespace fp
