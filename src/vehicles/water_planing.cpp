/*
 * Applies planing lift as a chain within each physics step: lowest hull point, its depth, the
 * lift, then the impact effects. Without a parent vehicle found in Awake, or with the point out of
 * the water, the step ends early.
 */
#include "vehicles/water_planing.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "vehicles/vehicle.h"
#include "world/sound_bank.h"
#include "world/water_level.h"

namespace fp {

void WaterPlaning::Awake() {
  vehicle = GetComponentInParent<Vehicle>();
  // The member's fixed 0.3 s gives way here to the configured interval.
  impactSoundTimer = TimedAction(minTimeBetweenHighImpactSounds);
}

Vector3 WaterPlaning::LowestPointOffset() const {
  const Vector3 euler = transform()->eulerAngles();
  const float theta = euler.z * Mathf::Deg2Rad;
  const float a = std::cos(theta), s = std::sin(theta);
  const float w2 = width * width, h2 = height * height;
  // The rolled ellipse is C x² + B xy + E y² = 1, lowest where x = -B y / (2C), which gives y = -1
  // / D. Unrolled with width 3 and height 2, B is 0 and D is 0.5, so the point is (0, -2). Both
  // axes must be non-zero.
  const float B = 2.0f * a * s * (1.0f / w2 - 1.0f / h2);
  const float C = a * a / w2 + s * s / h2;
  const float E = s * s / w2 + a * a / h2;
  const float D = std::sqrt(E - B * B / (4.0f * C));
  const Vector3 cross(B / (2.0f * C * D), -1.0f / D, 0.0f);
  // Roll is already in the ellipse, so only pitch and yaw are applied.
  return Quaternion::Euler(euler.x, euler.y, 0.0f) * cross;
}

float WaterPlaning::Lift(float forwardSpeed, float depth) const {
  const float ratio = floatDepth > 0.0f ? Mathf::Clamp01(depth / floatDepth) : 1.0f;
  // With the defaults, speed 10 at depth 0.25 gives (10 - 7) * 0.5 * 1 = 1.5.
  return Mathf::Max(0.0f, forwardSpeed - speedThreshold) * ratio * accelerationPerSpeed;
}

void WaterPlaning::FixedUpdate() {
  // Cleared first so that the early returns leave 0, not the previous step's lift.
  lift = 0.0f;
  Vehicle* v = vehicle.get();
  if (!v) return;
  const Vector3 point = transform()->position() + LowestPointOffset();
  float depth = 0.0f;
  if (!WaterLevel::IsInWater(point, depth)) return;
  const float forward = transform()->InverseTransformDirection(v->Velocity()).z;
  lift = Lift(forward, depth);
  if (Rigidbody* rb = v->rigidbody.get(); rb && lift > 0.0f)
    rb->AddForceAtPosition(Vector3::up() * lift, point, ForceMode::Acceleration);
  if (lift <= highImpactAccelerationThreshold) return;
  if (ParticleSystem* p = highImpactParticles.get()) p->Play();
  if (SoundBank* bank = highImpactSoundBank.get(); bank && impactSoundTimer.TrueDone()) {
    bank->PlayRandom();
    impactSoundTimer.Start();
  }
}

}  // namespace fp
