#pragma once
// The kill feed. KillIndicatorUi shows the player's kill messages as lines that wipe in, stay 2 s
// and wipe out, newest on top, and plays the kill chime; KillIfoUi is a second pool whose lines
// show a killer and a victim side by side until they are reused or hidden. Both obey the option
// "KillIndicator" and ignore messages once the match is over.
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/runtime/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fp {

class Actor;

// One line of the feed: a background, a mask whose horizontal anchors reveal it, and its text.
class KillIndicator : public MonoBehaviour {
 public:
  static constexpr float FADE_IN = 0.05f;
  static constexpr float FADE_OUT = 0.1f;
  static constexpr float WIPE = 0.2f;
  static constexpr float HOLD = 2.0f;

  Ref<Image> background;
  Ref<RectTransform> mask;
  Ref<Text> text;
  TimedAction wipeAction{WIPE};
  bool revealing = true;

  template <class V>
  void Reflect(V& v) {
    v("background", background);
    v("mask", mask);
    v("text", text);
  }
  void Awake() override;
  void Update() override;
  // Shows the text (nothing once the match is over) and runs the wipe-in, hold, wipe-out.
  void Show(const std::string& message);
  void Hide();

 protected:
  // The mask and text anchors for the wipe's ratio.
  void ApplyWipe();
  RoutineHandle routine;

 private:
  Routine Run();
};

// One killer / victim line; it stays shown until reused or hidden.
class KillIfo : public KillIndicator {
 public:
  Ref<Text> killertext, victimtext;
  Ref<GameObject> Bg;

  template <class V>
  void Reflect(V& v) {
    KillIndicator::Reflect(v);
    v("killertext", killertext);
    v("victimtext", victimtext);
    v("Bg", Bg);
  }
  void Awake() override;
  void Update() override;
  void Show(const std::string& killer, const std::string& victim);
};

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

 protected:
  virtual void HideLines();
  virtual void AddActorLine(const std::string& prefix, Actor* actor);
  virtual void AddLine(const std::string& text);
  virtual void PlayChime();
};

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
