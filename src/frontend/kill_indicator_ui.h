#pragma once
// The kill feed. KillIndicatorUi shows the player's kill messages as lines that wipe in, stay 2 s
// and wipe out, newest on top, and plays the kill chime. It obeys the option "KillIndicator" and
// ignores messages once the match is over.
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/reflect.h"
#include "engine/audio/audio_source.h"
#include "frontend/kill_indicator.h"

namespace fp {

class Actor;

class KillIndicatorUi : public SingletonComponent<KillIndicatorUi, SingletonRule::LastWins> {
 public:
  Ref<AudioSource> ma;
  std::vector<Ref<KillIndicator>> lines;
  int index = 0;

  template <class V>
  void Reflect(V& v) {
    v("ma", ma);
  }
  // Gathers the line components among its children.
  void Awake() override;

  static void Hide() {
    if (KillIndicatorUi* k = instance.get()) k->HideLines();
  }
  // prefix + " " + the actor's localised name in its team's colour.
  static void ShowActorMessage(const std::string& prefix, Actor* actor) {
    if (KillIndicatorUi* k = instance.get()) k->AddActorLine(prefix, actor);
  }
  static void ShowMessage(const std::string& text) {
    if (KillIndicatorUi* k = instance.get()) k->AddLine(text);
  }
  static void PlayKillChime() {
    if (KillIndicatorUi* k = instance.get()) k->PlayChime();
  }
  // The actor's localised name wrapped in its team's colour tag (white mixed in by 0.7).
  static std::string ColoredName(const Actor* actor);
  // Whether the option "KillIndicator" shows the feed.
  static bool FeedOn();
  // Plays the chime while the feed is shown.
  static void PlayIfOn(const Ref<AudioSource>& chime);
  // Takes the next line of a pool round-robin; null for an empty pool.
  template <class Line>
  static Line* NextLine(std::vector<Ref<Line>>& lines, int& index) {
    if (lines.empty()) return nullptr;
    if (index < 0 || index >= static_cast<int>(lines.size())) index = 0;
    Line* line = lines[static_cast<size_t>(index)].get();
    index = (index + 1) % static_cast<int>(lines.size());
    return line;
  }

 protected:
  virtual void HideLines();
  virtual void AddActorLine(const std::string& prefix, Actor* actor);
  virtual void AddLine(const std::string& text);
  virtual void PlayChime();
};

}  // namespace fp
