/*
 * Drives the fly-over from timers: Start begins the lifetime and the camera pan and launches the
 * smoke coroutine, and Update recomputes the aircraft's scale and position from elapsed time
 * alone. LateUpdate poses the camera, easing to the second view once ActivateCamera has started
 * cameraBlend. When the lifetime is done the object destroys itself.
 */
#include "modes/airdrop_animation.h"

#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "player/fps_actor_controller.h"

namespace fp {

// Multiplies a ramp up over the first 2 s by a ramp down over the last 2 s: in a 30 s flight the
// scale is 0.5 at 1 s, 1 in the middle and 0.5 at 29 s.
float AirdropAnimation::FlightScale(float elapsed, float lifetime) {
  const float remaining = lifetime - elapsed;
  return Mathf::Clamp01(elapsed / SCALE_FADE_TIME) * Mathf::Clamp01(remaining / SCALE_FADE_TIME);
}

Vector3 AirdropAnimation::FlightPosition(float elapsed, float lifetime) {
  const float remaining = lifetime - elapsed;
  const float ratio = lifetime > 0.0f ? Mathf::Clamp01(elapsed / lifetime) : 1.0f;
  // At both ends low is 0 and the height is 100 + 130 = 230; from 10 s to 20 s of a 30 s flight
  // low is 1 and the height is 100. Z passes 0 at 10 s, since -1000 + 3000 / 3 = 0.
  const float low = Mathf::Clamp01(elapsed / FLIGHT_ETA) * Mathf::Clamp01(remaining / FLIGHT_ETA);
  return Vector3(0.0f, FLIGHT_HEIGHT + Mathf::SmoothStep(FLIGHT_START_END_EXTRA_HEIGHT, 0.0f, low),
                 Mathf::Lerp(FLIGHT_START_Z, FLIGHT_END_Z, ratio));
}

void AirdropAnimation::Start() {
  lifetime.Start();
  cameraPan.Start();
  StartRoutine(Smoke());
}

void AirdropAnimation::Update() {
  if (lifetime.TrueDone()) {
    Object::Destroy(gameObject());
    return;
  }
  if (Transform* flight = flightParent.get()) {
    const float scale = FlightScale(lifetime.Elapsed(), lifetime.lifetime);
    flight->SetLocalScale(Vector3(scale, scale, scale));
    flight->SetLocalPosition(FlightPosition(lifetime.Elapsed(), lifetime.lifetime));
  }
}

void AirdropAnimation::LateUpdate() {
  float a = cameraActive ? 1.0f : 0.0f;
  if (!cameraBlend.TrueDone()) a = Mathf::SmoothStep(0.0f, 1.0f, cameraBlend.Ratio());
  if (Camera* c = camera.get()) c->fieldOfView = Mathf::Lerp(50.0f, 30.0f, a);
  if (Transform* pan = cameraParent.get())
    pan->SetLocalEulerAngles(Vector3(40.0f - 60.0f * a, 110.0f + 40.0f * a + 35.0f * cameraPan.Ratio(), 0.0f));
}

void AirdropAnimation::ActivateCamera() {
  if (FpsActorController* player = FpsActorController::instance.get()) player->SetOverrideCamera(camera.get());
  cameraBlend.Start();
  // Once the blend is done LateUpdate falls back on this flag, which holds the view at its end
  // pose.
  cameraActive = true;
}

Routine AirdropAnimation::Smoke() {
  co_await Wait::Seconds(SMOKE_DELAY);
  if (ParticleSystem* p = fireSmokeParticles.get()) p->Play();
  if (AudioSource* s = smokeDeployAudio.get()) s->Play();
  co_await Wait::Seconds(PUFF_DELAY);
  if (ParticleSystem* p = smokePuffParticles.get()) p->Play();
  for (int n = 0; n < SMOKE_PUFFS; ++n) {
    if (GameObject* puff = smokePuffPrefab.get()) {
      const Vector2 d = Random::insideUnitCircle().normalized();
      // Heights fall from 90 for the first puff to about 32 for the last.
      const float up = Mathf::Clamp01((1.0f - static_cast<float>(n) / SMOKE_PUFFS) * 0.6f + 0.3f) * 100.0f;
      const Vector3 at = transform()->position() + Vector3(d.x * 25.0f, up, d.y * 25.0f);
      Instantiate(puff, at, Quaternion::identity(), transform());
    }
    // Waiting a frame per puff spreads the instantiations over 32 frames.
    co_await Wait::NextFrame();
  }
}

}  // namespace fp
