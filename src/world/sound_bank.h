#pragma once
// A list of clips played through one audio source: a random clip other than the previous one.
#include "engine/object/component.h"

namespace fp {

// What a sound bank needs of its audio source and clip list; the audio service's source
// provides it.
class SoundBankOutput {
 public:
  virtual ~SoundBankOutput() = default;
  virtual int ClipCount() const = 0;
  virtual void PlayClip(int index) = 0;
  virtual bool IsPlaying() const = 0;
  virtual float volume() const = 0;
  virtual void SetVolume(float volume) = 0;
  virtual int priority() const = 0;
  virtual void SetPriority(int priority) = 0;
};

class SoundBank : public MonoBehaviour {
 public:
  // Reads the base volume and priority from the source.
  void Start() override;

  // Plays a random clip other than the previous one (the only clip when there is one).
  void PlayRandom();
  // Volume = base volume x v.
  void SetVolume(float v);
  // Moves the volume toward base volume x target at `rate` per second of this frame.
  void MoveVolume(float target, float rate);
  bool IsPlaying() const;
  void SetPriority(int p);
  // Back to the priority read at start.
  void ResetPriority();

  // Reads the base volume and priority now (Start does this; a bank made in code may call it).
  void ReadBase();

  SoundBankOutput* audioSource = nullptr;
  float baseVolume = 1.0f;
  int basePriority = 128;

  template <class V>
  void Reflect(V& v) {
    v("baseVolume", baseVolume);
    v("basePriority", basePriority);
  }
  int lastPlayed = -1;
};

}  // namespace fp
