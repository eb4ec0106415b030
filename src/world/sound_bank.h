#pragma once
// A list of interchangeable clips played through one audio source, never the same clip twice in
// a row, with the source's volume and priority steered relative to their values at start.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class SoundBank : public MonoBehaviour {
 public:
  // Takes the object's source when none is set, routes it to the world mixer group when it has
  // none, picks a random last clip and reads the base volume and priority; a source set to play
  // on awake is stopped and plays a random clip instead.
  void Start() override;

  // A clip other than the last one, each of the others equally likely (the only clip when there
  // is one; nothing without clips or source).
  void PlayRandom();
  // clips[index] once, over whatever already sounds; the last clip stays as it was.
  void PlaySoundBank(int index);
  void SetPriority(int priority);
  void ResetPriority();
  // Volume := baseVolume x v.
  void SetVolume(float v);
  // Moves the volume toward baseVolume x target by at most ratePerSecond x this frame's time.
  void MoveVolume(float target, float ratePerSecond);
  bool IsPlaying() const;

  std::vector<std::shared_ptr<AudioClip>> clips;
  Ref<AudioSource> audioSource;
  int lastClipIndex = 0;
  int defaultPriority = 128;
  float baseVolume = 1.0f;

  // Clips are named by their sound files.
  template <class V>
  void Reflect(V& v) {
    ReflectProperty(v, "clips", ClipLibrary::NamesOf(clips),
                    [this](const std::vector<std::string>& names) { clips = ClipLibrary::Named(names); });
    v("audioSource", audioSource);
    v("baseVolume", baseVolume);
  }
};

}  // namespace fp
