#pragma once
// The menus' music and sound players: a playlist that plays its clips one after another and
// starts over after the last, and the persistent background-music and sound-effect players that
// survive scene loads.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"

namespace fp {

// Plays `clips` in order on `audio`: whenever the source is silent the clip at `index` starts and
// `index` moves on, back to 0 after the last clip.
class MenuMusic : public MonoBehaviour {
 public:
  Ref<AudioSource> audio;
  std::vector<std::shared_ptr<AudioClip>> clips;
  int index = 0;

  template <class V>
  void Reflect(V& v) {
    v("audio", audio);
    ReflectProperty(v, "clips", ClipLibrary::NamesOf(clips),
                    [this](const std::vector<std::string>& n) { clips = ClipLibrary::Named(n); });
    v("index", index);
  }

  void Update() override;
  // Starts over at the first clip.
  void Play();
};

}  // namespace fp
