#include "core/spring.h"

#include "engine/math/mathf.h"
#include "engine/runtime/time.h"

namespace fp {

void Spring::Update() { Update(Time::deltaTime()); }

void Spring::Update(float deltaTime) {
  if (iterations < 1) return;
  float h = deltaTime / static_cast<float>(iterations);
  for (int i = 0; i < iterations; ++i) {
    velocity = velocity - (position * stiffness + velocity * drag) * h;
    position = position + velocity * h;
    // Max after min: with min above max on an axis the position sits at max.
    for (int axis = 0; axis < 3; ++axis) position[axis] = Mathf::Min(Mathf::Max(position[axis], min[axis]), max[axis]);
  }
}

}  // namespace fp
