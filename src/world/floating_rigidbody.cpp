#include "world/floating_rigidbody.h"

#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "world/water_level.h"

namespace fp {

int FloatingRigidbody::ApplyFloatingPhysics(const std::vector<Transform*>& samplers,
                                            const AddAccelerationAtPosition& body, float floatDepth,
                                            float acceleration) {
  if (samplers.empty()) return 0;
  int inWater = 0;
  float share = acceleration / static_cast<float>(samplers.size());
  for (Transform* sampler : samplers) {
    if (!sampler) continue;
    Vector3 p = sampler->position();
    float depth = 0.0f;
    if (!WaterLevel::IsInWater(p, depth)) continue;
    ++inWater;
    // A zero float depth means full lift as soon as the point is wet.
    float ratio = floatDepth > 0.0f ? Mathf::Clamp01(depth / floatDepth) : 1.0f;
    if (body) body(Vector3::up() * (share * ratio), p + Vector3::up());
  }
  return inWater;
}

}  // namespace fp
