/*
 * Turns vehicle motion into a looping blend-shape weight. FixedUpdate samples the body's speed at
 * physics rate, and Update advances the phase from the latest sample at frame rate.
 */
#include "world/geometry_track.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"

namespace fp {

void GeometryTrack::Awake() {
  if (!speedSampleTransform) speedSampleTransform = transform();
}

void GeometryTrack::FixedUpdate() {
  Rigidbody* body = vehicleRigidbody.get();
  Transform* sample = speedSampleTransform.get();
  if (!body || !sample) return;
  trackSpeed = Vector3::Dot(body->GetPointVelocity(sample->position()), sample->forward());
}

void GeometryTrack::Update() {
  if (linkDistance <= 0.0f) return;
  // fmod keeps the sign of its first argument, so the added 10000 keeps reversing tracks in 0..1:
  // phase 0.1 at -6 m/s for 0.02 s with 0.3 m links gives 9999.7, hence 0.7.
  trackPhase = std::fmod(trackPhase + 10000.0f + trackSpeed * Time::deltaTime() / linkDistance, 1.0f);
  if (SkinnedMeshRenderer* r = renderer.get()) r->SetBlendShapeWeight(0, trackPhase);
}

}  // namespace fp
