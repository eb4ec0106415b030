#pragma once
// The kill feed's second pool: its lines show a killer and a victim side by side until they are
// reused or hidden. It obeys the option "KillIndicator" and ignores messages once the match is
// over.
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/audio/audio_source.h"
#include "engine/object/reflect.h"
#include "frontend/kill_ifo.h"

namespace fp {

class Actor;

class KillIfoUi : public SingletonComponent<KillIfoUi, SingletonRule::LastWins> {
 public:
  Ref<AudioSource> ma;
  std::vector<Ref<KillIfo>> lines;
  int index = 0;

  template <class V>
  void Reflect(V& v) {
    v("ma", ma);
  }
  void Awake() override;

  static void ShowMessage(const std::string& killer, const std::string& victim);
  static void ShowActorMessage(const Actor* killer, const Actor* victim);
  static void PlayKillChime();
  static void Hide();
};

}  // namespace fp
