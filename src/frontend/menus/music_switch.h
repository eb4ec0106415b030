#pragma once
// Chooses the menu's music: once the preference "unlockedmusic" exists (whatever its value) the
// unlocked music object plays instead of the plain background sound.
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;

class MusicSwitch : public MonoBehaviour {
 public:
  static constexpr const char* KEY = "unlockedmusic";

  Ref<GameObject> backgroundSound;
  Ref<GameObject> backgroundMusic;

  template <class V>
  void Reflect(V& v) {
    v("backgroundSound", backgroundSound);
    v("backgroundMusic", backgroundMusic);
  }

  void Awake() override;
};

}  // namespace fp
