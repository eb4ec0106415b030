#pragma once
// The audio service in the frame: after LateUpdate it moves mixer transitions on, advances every
// playing source by the frame time and, when an output device is open, mixes that much sound in
// our own code and queues it to the device. Without a device (the default in tests and
// headless runs) nothing is mixed but playback time advances just the same.
#include <memory>
#include <vector>

#include "engine/runtime/engine.h"

namespace fp {

class AudioMixer;
class AudioSource;
class AudioListener;

class AudioSystem : public EngineSystem {
 public:
  // The one instance, added to the frame on first use.
  static AudioSystem& Get();

  int SystemOrder() const override { return 100; }
  void Render() override;
  void OnEngineReset() override;

  // Opens the default SDL output device (48 kHz stereo float). Falls back to the null device,
  // logging why, when SDL has no audio driver or device; returns whether a device opened.
  bool OpenDevice();
  void CloseDevice();
  bool hasDevice() const { return device_ != 0; }
  int outputRate() const { return outputRate_; }
  // Sources beyond this many audible voices become virtual, lowest priority first.
  int maxRealVoices = 32;

  // Mixers advance their snapshot transitions here; a mixer is kept while registered.
  void RegisterMixer(std::shared_ptr<AudioMixer> mixer);
  void UnregisterMixer(const AudioMixer* mixer);

  // Mixes `frames` stereo frames of every live source into out (interleaved) without advancing
  // them; the device path and tests use it.
  void Mix(std::vector<float>& out, int frames);
  const std::vector<float>& lastOutput() const { return lastOutput_; }

  // Advances audio by dt seconds of real time (Render calls it with the frame's unscaled time).
  void Step(float unscaledDt, float scaledDt);

  // Bookkeeping of sources and listeners.
  void Add(AudioSource* s);
  void Remove(AudioSource* s);
  void Add(AudioListener* l);
  void Remove(AudioListener* l);
  AudioListener* activeListener() const;

 private:
  AudioSystem() = default;
  void UpdateGains();
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::vector<std::shared_ptr<AudioMixer>> mixers_;
  std::vector<float> lastOutput_;
  // Per-step scratch lists, kept to spare an allocation every frame.
  std::vector<AudioSource*> audible_, stepping_;
  unsigned int device_ = 0;
  int outputRate_ = 48000;
  double frameDebt_ = 0.0;
  bool sdlInit_ = false;
};

}  // namespace fp
