/*
 * Update passes three gates in order, body speed, water and timer, before it emits a particle;
 * Awake prepares the references and the gap they use. An object with no Rigidbody on itself or a
 * parent skips the speed gate.
 */
#include "world/water/water_ripples.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "world/water_level.h"

namespace fp {

void WaterRipples::Awake() {
  rigidbody = GetComponentInParent<Rigidbody>();
  particles = GetComponent<ParticleSystem>();
  float rate = 0.0f;
  if (ParticleSystem* p = particles.get()) {
    // Stopped for good: it only ever emits the particles placed here.
    p->playOnAwake = false;
    p->Stop();
    rate = p->rateOverTime * p->rateOverTimeMultiplier;
  }
  // Seconds between particles: a rate of 2 gives 0.5, and the floor of 0.1 keeps the gap finite,
  // at most 10.
  emitTimer = TimedAction(1.0f / std::max(rate, 0.1f));
}

void WaterRipples::Update() {
  if (Rigidbody* body = rigidbody.get(); body && !(body->velocity().magnitude() > speedThreshold)) return;
  const Vector3 p = transform()->position();
  float depth = 0.0f;
  if (!WaterLevel::IsInWater(p, depth)) return;
  if (!emitTimer.TrueDone()) return;
  if (ParticleSystem* ps = particles.get()) {
    EmitParams params;
    params.SetPosition(Vector3(p.x, p.y + depth, p.z));
    ps->Emit(params, 1);
  }
  emitTimer.Start();
}

}  // namespace fp
