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

class SoundMgr : public SingletonComponent<SoundMgr, SingletonRule::FirstStarted> {
 public:

  std::vector<std::shared_ptr<AudioClip>> Sounds;
  Ref<AudioSource> audioSource;

  template <class V>
  void Reflect(V& v) {
    ReflectProperty(v, "Sounds", ClipLibrary::NamesOf(Sounds),
                    [this](const std::vector<std::string>& n) { Sounds = ClipLibrary::Named(n); });
  }

  void Start() override;
  // Plays clip i of Sounds once (an index outside the list changes nothing).
  void ChangeSound(int i);
};

}  // namespace fp
