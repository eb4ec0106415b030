/*
 * Keeps a single music player alive across scene loads and lets callers switch its clip by index.
 * ChangeBgm does nothing until audioSource is set, which Start does.
 */
#pragma once
#include <memory>
#include <vector>

#include "core/singleton_component.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"

namespace fp {

class BackGroundMusic : public SingletonComponent<BackGroundMusic, SingletonRule::FirstStarted> {
 public:

  std::vector<std::shared_ptr<AudioClip>> BGMs;
  Ref<AudioSource> audioSource;

  template <class V>
  void Reflect(V& v) {
    // Clips are reflected as names; setting the property replaces the whole list.
    ReflectProperty(v, "BGMs", ClipLibrary::NamesOf(BGMs),
                    [this](const std::vector<std::string>& n) { BGMs = ClipLibrary::Named(n); });
  }

  void Start() override;
  // Plays clip i of BGMs (an index outside the list changes nothing).
  void ChangeBgm(int i);
};

}  // namespace fp
