#include "modes/trigger_volume.h"

namespace fp {

bool TriggerVolume::RuntimeData::PointIsInVolume(const Vector3& point) const {
  if (!worldBounds.Contains(point)) return false;
  Vector3 local = worldToLocal.MultiplyPoint3x4(point);
  if (local.y < floor || local.y > ceiling) return false;
  size_t n = vertices.size();
  if (n < 3) return false;
  // Even-odd rule on the x-z plane.
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector3& a = vertices[i];
    const Vector3& b = vertices[j];
    if ((a.z > local.z) != (b.z > local.z)) {
      float x = a.x + (local.z - a.z) * (b.x - a.x) / (b.z - a.z);
      if (local.x < x) inside = !inside;
    }
  }
  return inside;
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
