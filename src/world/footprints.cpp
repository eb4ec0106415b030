/*
 * Turns feet dipping below this object's height into footprint particles. Update checks each foot
 * against its own timer, restarts the timer and passes a fixed position to EmitAfterDelay, which
 * waits spawnDelay before emitting.
 */
#include "world/footprints.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/extensions.h"
#include "engine/math/quaternion.h"
#include "engine/object/transform.h"

namespace fp {

void Footprints::Awake() {
  sourceTimers.assign(sources.size(), TimedAction(1.0f));
  if (!particleSystem) particleSystem = GetComponent<ParticleSystem>();
}

void Footprints::Update() {
  const float ownY = transform()->position().y;
  for (size_t i = 0; i < sources.size() && i < sourceTimers.size(); ++i) {
    Transform* source = sources[i].get();
    if (!source || source->position().y >= ownY || !sourceTimers[i].TrueDone()) continue;
    sourceTimers[i].Start();
    // Uses the foot's x and z but this object's height, so prints lie level with this object
    // before the offset is added.
    const Vector3 p(source->position().x, ownY, source->position().z);
    const Vector3 along = Extensions::ToGround(-source->right());
    const Quaternion r = along.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(along) : Quaternion::identity();
    StartRoutine(EmitAfterDelay(p + r * localParticleOffset));
  }
}

// The particle system takes no per-particle rotation, so a footprint is placed, not turned.
Routine Footprints::EmitAfterDelay(Vector3 position) {
  // The position is a by-value parameter, so it stays valid in the coroutine across this wait.
  co_await Wait::Seconds(spawnDelay);
  if (ParticleSystem* ps = particleSystem.get()) {
    EmitParams params;
    params.SetPosition(position);
    ps->Emit(params, 1);
  }
}

}  // namespace fp
