#include "actors/trigger_volume_data.h"

#include <stdexcept>
#include <utility>

#include "core/smath.h"
#include "engine/math/mathf.h"

namespace fp {

bool TriggerVolumeData::PointIsInVolume(const Vector3& point) const {
  if (!worldBounds.Contains(point)) return false;
  // The local box spans the polygon's x and z and runs from -floor to +ceiling; faces count.
  const Vector3 local = worldToLocal.MultiplyPoint3x4(point);
  if (!localBounds.Contains(local)) return false;
  const size_t n = vertices.size();
  if (n < 3) return false;
  // Even-odd rule on the x-z plane, casting towards -x: an edge counts when its x at the point's
  // height lies below the point's x. Each edge covers the half-open height range [lower z, upper z),
  // so a point level with a shared corner is counted once; edges of (nearly) equal z never count.
  int crossings = 0;
  for (size_t i = 0; i < n; ++i) {
    Vector3 a = vertices[i];
    Vector3 b = vertices[(i + 1) % n];
    if (Mathf::Approximately(a.z, b.z)) continue;
    if (a.z > b.z) std::swap(a, b);
    if (local.z < a.z || local.z >= b.z) continue;
    const float x = a.x + (local.z - a.z) * (b.x - a.x) / (b.z - a.z);
    if (x < local.x) ++crossings;
  }
  return crossings % 2 == 1;
}

void TriggerVolumeData::GenerateBounds() {
  if (vertices.empty()) throw std::out_of_range("Trigger volume has no corners");
  const Vector3& first = vertices[0];
  localBounds.SetMinMax(Vector3(first.x, -floor, first.z), Vector3(first.x, ceiling, first.z));
  for (size_t i = 1; i < vertices.size(); ++i) localBounds.Encapsulate(Vector3(vertices[i].x, 0.0f, vertices[i].z));
  UpdateWorldBounds();
}

void TriggerVolumeData::UpdateWorldBounds() {
  worldBounds = SMath::TransformBounds(localBounds, worldToLocal.inverse());
}

void TriggerVolumeData::UpdateTransform(const Matrix4x4& newWorldToLocal) {
  worldToLocal = newWorldToLocal;
  UpdateWorldBounds();
}

void TriggerVolumeData::SetVertexPosition(int i, const Vector3& world) {
  if (i < 0 || static_cast<size_t>(i) >= vertices.size()) throw std::out_of_range("Trigger volume corner index out of range");
  const Vector3 local = worldToLocal.MultiplyPoint3x4(world);
  vertices[static_cast<size_t>(i)] = Vector3(local.x, 0.0f, local.z);
}

}  // namespace fp
