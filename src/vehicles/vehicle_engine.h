#pragma once
// A vehicle's engine as heard and felt: an engine power that rises while the engine is on and
// falls while it is off, a pitch and a throttle that follow the targets the drive and flight
// models set, and from them the volume and pitch of the engine loop and of the throttle loop. It
// also plays the one-shot ignition and gear-shift clips. Every vehicle holds one by value.
#include <memory>

#include "engine/object/object.h"

namespace fp {

class AudioClip;
class AudioSource;

struct VehicleEngine {
  template <class V>
  void Reflect(V& v) {
    v("controlAudio", controlAudio);
    v("powerGainSpeed", powerGainSpeed);
    v("pitchGainSpeed", pitchGainSpeed);
    v("throttleGainSpeed", throttleGainSpeed);
    v("throttleAudioSource", throttleAudioSource);
    v("extraAudioSource", extraAudioSource);
  }

  // Takes the main engine loop and reads its base volume, pitch and priority (and the throttle
  // loop's base volume and pitch).
  void SetAudioSource(AudioSource* source);
  // Silences the engine: the main loop (when this record drives it) is stopped at pitch and
  // volume 0, and power and pitch drop to 0; the throttle is left.
  void Reset();
  // One frame of `dt` seconds on the scaled clock.
  void Update(float dt);
  // The player sits inside: every source gets priority 1.
  void PrioritizeAudioSource();
  void ResetAudioSourcePriority();
  void PlayIgnitionSound() { PlayOnExtra(ignitionClip); }
  void PlayShiftForward() { PlayOnExtra(shiftForwardClip); }
  void PlayShiftReverse() { PlayOnExtra(shiftReverseClip); }

  bool controlAudio = true;
  float powerGainSpeed = 1.0f;
  float pitchGainSpeed = 1.0f;
  float throttleGainSpeed = 2.0f;
  Ref<AudioSource> throttleAudioSource;
  Ref<AudioSource> extraAudioSource;
  std::shared_ptr<AudioClip> shiftForwardClip, shiftReverseClip, ignitionClip;
  Ref<AudioSource> audio;
  float power = 0.0f;
  bool enabled = false;
  float targetPitch = 1.0f;
  float targetThrottle = 0.0f;
  int baseAudioPriority = 128;
  float pitch = 0.0f, throttle = 0.0f;
  float baseVolume = 1.0f, basePitch = 1.0f;
  float baseThrottleVolume = 1.0f, baseThrottlePitch = 1.0f;

 private:
  void PlayOnExtra(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace fp
