#include "world/water_level.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"

namespace fp {

std::vector<const WaterVolume*>& WaterLevel::Volumes() {
  static std::vector<const WaterVolume*> volumes;
  return volumes;
}


float WaterLevel::GetHeight() {
  WaterLevel* w = instance.get();
  return w ? w->transform()->position().y : NO_SEA_HEIGHT;
}

bool WaterLevel::Raycast(const Ray& ray, Vector3& point, float maxDistance) {
  if (!instance) return false;
  const float height = GetHeight();
  const Vector3 o = ray.origin, d = ray.direction();
  if (o.y < height || d.y >= 0.0f) return false;
  const float t = (height - o.y) / d.y;
  if (t > maxDistance) return false;
  point = o + d * t;
  return true;
}

float WaterLevel::Ripple(const Vector3& point) {
  WaterLevel* w = instance.get();
  if (!w) return 0.0f;
  // A slow wave travelling across the sea.
  return w->rippleAmplitude * Mathf::Sin(Time::time() * 1.3f + (point.x + point.z) * 0.2f);
}

bool WaterLevel::IsInWater(const Vector3& point) {
  float depth = 0.0f;
  return IsInWater(point, depth);
}

bool WaterLevel::IsInWater(const Vector3& point, float& depth) {
  if (instance) {
    float d = GetHeight() - (point.y + Ripple(point));
    if (d >= 0.0f) {
      depth = d;
      return true;
    }
  }
  for (const WaterVolume* v : Volumes())
    if (v && v->Contains(point, depth)) return true;
  return false;
}

void WaterLevel::RegisterVolume(const WaterVolume* volume) {
  auto& v = Volumes();
  if (volume && std::find(v.begin(), v.end(), volume) == v.end()) v.push_back(volume);
}

void WaterLevel::UnregisterVolume(const WaterVolume* volume) {
  auto& v = Volumes();
  v.erase(std::remove(v.begin(), v.end(), volume), v.end());
}

}  // namespace fp
