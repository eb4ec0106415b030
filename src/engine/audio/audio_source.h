#pragma once
// A sound emitter on an object: one clip voice (Play, Pause, Stop, loop, time) and any number of
// one-shot voices, attenuated by distance to the listener, routed through a mixer group.
// Playback advances with the frame clock (real time) whether or not an audio device is open.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1 };

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<AudioClip> clip;
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate; 0 holds the position
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  bool ignoreListenerPause = false;
  bool ignoreListenerVolume = false;
  int priority = 128;  // 0 most important .. 256 least
  float spatialBlend = 0.0f;  // 0 plain 2D .. 1 fully 3D
  float panStereo = 0.0f;     // -1 left .. 1 right
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  ~AudioSource() override;
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  // The clip is named by its sound file (ClipLibrary); the mixer group is handed over by code.
  template <class V>
  void Reflect(V& v) {
    ReflectProperty(v, "clip", clip ? clip->name : std::string(), [this](const std::string& name) { SetClipByName(name); });
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("mute", mute);
    v("playOnAwake", playOnAwake);
    v("ignoreListenerPause", ignoreListenerPause);
    v("ignoreListenerVolume", ignoreListenerVolume);
    v("priority", priority);
    v("spatialBlend", spatialBlend);
    v("panStereo", panStereo);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
    v("rolloffMode", rolloffMode);
  }

  // The sound file of that name (ClipLibrary::Get); "" clears the clip.
  void SetClipByName(const std::string& name);

  // Plays the clip from the start (or from `time` set while stopped).
  void Play();
  void PlayDelayed(float seconds);
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  // The clip voice or a one-shot is playing (paused or waiting on a delay counts as not playing).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Lost its voice to higher-priority sources: silent, but its time still advances.
  bool isVirtual() const { return virtual_; }

  float time() const;
  void SetTime(float seconds);
  int timeSamples() const;
  void SetTimeSamples(int samples);

  // Distance attenuation alone (1 at or inside minDistance), per the roll-off mode.
  float RolloffGain(float distance) const;
  // Everything applied to this source's samples as of the last audio step that found it playing:
  // volume, attenuation by spatial blend, mixer group, listener volume.
  float effectiveGain() const { return effectiveGain_; }
  float effectivePan() const { return effectivePan_; }

  // Plays a clip at a point on a new object that destroys itself when the clip ends.
  static AudioSource* PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume = 1.0f);

 private:
  friend class AudioSystem;
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double frame = 0.0;  // position in clip frames
    float volumeScale = 1.0f;
  };
  void Advance(float dt, float groupPitch);
  // Nothing to play and no delayed Play pending: Advance would change nothing.
  bool Idle() const { return !playing_ && oneShots_.empty() && delay_ < 0.0f; }
  // Adds this source's voices to an interleaved stereo buffer at outRate.
  void MixInto(float* out, int frames, int outRate, float groupPitch) const;

  bool playing_ = false;
  bool paused_ = false;
  bool virtual_ = false;
  float delay_ = -1.0f;  // seconds left before a delayed Play, < 0 for none
  double frame_ = 0.0;   // clip voice position in clip frames
  std::vector<Voice> oneShots_;
  float effectiveGain_ = 0.0f;
  float effectivePan_ = 0.0f;
  bool destroyWhenDone_ = false;
  bool registered_ = false;
};

class AudioListener : public Behaviour {
 public:
  ~AudioListener() override;
  template <class V>
  void Reflect(V&) {}
  void OnEnable() override;
  void OnDisable() override;
  // The listener sources are heard from: the last one enabled that is still live.
  static AudioListener* active();
  // Global output volume 0..1, and a pause of every source without ignoreListenerPause.
  static float volume();
  static void SetVolume(float v);
  static bool pause();
  static void SetPause(bool paused);
  // The last mixed output (zeros with the null device): numSamples samples of one channel.
  static void GetOutputData(std::vector<float>& samples, int numSamples, int channel);
  // Magnitudes of a rectangular-window DFT of the last mixed output, numSamples bins.
  static void GetSpectrumData(std::vector<float>& spectrum, int numSamples, int channel);
};

// Member names for documents and the editor.
FP_REFLECT_ENUM(AudioRolloffMode, Logarithmic, Linear)

}  // namespace fp
