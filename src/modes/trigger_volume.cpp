#include "modes/trigger_volume.h"

#include <utility>

#include "engine/math/mathf.h"

namespace fp {

bool TriggerVolume::RuntimeData::PointIsInVolume(const Vector3& point) const {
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

bool TriggerVolumeActorState::UpdateActorFlag(int index, bool inside, bool isTeam0) {
  if (index < 0) return false;
  size_t word = static_cast<size_t>(index) / 64;
  uint64_t mask = uint64_t{1} << (static_cast<size_t>(index) % 64);
  if (word >= bits_.size()) bits_.resize(word + 1, 0);
  bool was = (bits_[word] & mask) != 0;
  if (inside) {
    bits_[word] |= mask;
    if (isTeam0)
      ++team0Actors;
    else
      ++team1Actors;
  } else {
    bits_[word] &= ~mask;
  }
  return was != inside;
}

bool TriggerVolumeActorState::IsInside(int index) const {
  if (index < 0) return false;
  size_t word = static_cast<size_t>(index) / 64;
  if (word >= bits_.size()) return false;
  return (bits_[word] >> (static_cast<size_t>(index) % 64)) & 1u;
}

}  // namespace fp
