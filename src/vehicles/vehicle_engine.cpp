/*
 * Smooths an engine's on/off state and its pitch and throttle targets and turns the result into
 * sound. Update moves three values at limited rates, then scales the base volumes and pitches by
 * them. SetAudioSource captures those bases, so it belongs before Update first alters the sources,
 * with throttleAudioSource already assigned.
 */
#include "vehicles/vehicle_engine.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"

namespace fp {

void VehicleEngine::SetAudioSource(AudioSource* source) {
  audio = source;
  if (source) {
    baseVolume = source->volume;
    basePitch = source->pitch;
    baseAudioPriority = source->priority;
  }
  if (AudioSource* t = throttleAudioSource.get()) {
    baseThrottleVolume = t->volume;
    baseThrottlePitch = t->pitch;
  }
}

void VehicleEngine::Reset() {
  if (AudioSource* a = audio.get(); a && controlAudio) {
    a->pitch = 0.0f;
    a->volume = 0.0f;
    a->SetEnabled(false);
  }
  pitch = 0.0f;
  power = 0.0f;
}

void VehicleEngine::Update(float dt) {
  power = Mathf::MoveTowards(power, enabled ? 1.0f : 0.0f, powerGainSpeed * dt);
  pitch = Mathf::MoveTowards(pitch, targetPitch, pitchGainSpeed * dt);
  throttle = Mathf::MoveTowards(throttle, targetThrottle, throttleGainSpeed * dt);
  if (AudioSource* a = audio.get(); a && controlAudio) {
    // Power scales pitch as well as volume, so the loop winds up from nothing: at power 0.5 and
    // pitch 1 both are half their base.
    a->pitch = basePitch * pitch * power;
    a->volume = baseVolume * power;
    a->SetEnabled(power > 0.0f);
  }
  if (AudioSource* t = throttleAudioSource.get()) {
    // A negative throttle (reversing) leaves the loop silent rather than negative.
    t->volume = std::max(0.0f, baseThrottleVolume * throttle);
    // Zero throttle plays at half the base pitch and full throttle at the base pitch.
    t->pitch = baseThrottlePitch * (0.5f + 0.5f * throttle);
  }
}

void VehicleEngine::PrioritizeAudioSource() {
  for (AudioSource* s : {audio.get(), extraAudioSource.get(), throttleAudioSource.get()})
    if (s) s->priority = 1;
}

void VehicleEngine::ResetAudioSourcePriority() {
  if (AudioSource* a = audio.get()) a->priority = baseAudioPriority;
  // Both other priorities are derived from the main loop's: a base of 128 gives 130 here and 129
  // for the throttle.
  if (AudioSource* e = extraAudioSource.get()) e->priority = baseAudioPriority + 2;
  if (AudioSource* t = throttleAudioSource.get()) t->priority = baseAudioPriority + 1;
}

void VehicleEngine::PlayOnExtra(const std::shared_ptr<AudioClip>& clip) {
  if (AudioSource* e = extraAudioSource.get(); e && clip) e->PlayOneShot(clip);
}

}  // namespace fp
