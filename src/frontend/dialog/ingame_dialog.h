#pragma once
// The match's dialog box: a speaker's portrait, the speaker's name and a text typed out while the
// portrait talks. One in each match (on the in-game UI); the special-operations radio and mod
// scripts speak through its static operations.
#include <string>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/math/random.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/dialog/dialog_player_base.h"
#include "frontend/dialog/sprite_dialog_actor.h"

namespace fp {

class IngameDialog : public SingletonComponent<IngameDialog, SingletonRule::LastWins, DialogPlayerBase> {
 public:
  static constexpr int TEXT_LINES = 3;
  static constexpr float OPEN_CLOSE_TIME = 0.1f;

  template <class V>
  void Reflect(V& v) {
    v("dialogContainer", dialogContainer);
    v("title", title);
    v("text", text);
    v("actor", actor);
    v("grain", grain);
    v("grainTexture", grainTexture);
  }

  // The pose's text under the override name (the pose's default name when it is empty); typing
  // starts 0.7 s later on a closed box, 0.5 s later on an open one.
  static void PrintActorText(const std::string& poseName, const std::string& text, const std::string& overrideName);
  static void HideAfter(float seconds);
  static void Hide();
  static void HideInstant();
  static void Show();
  static void ShowInstant();
  static void SetName(const std::string& name);
  static void SetText(const std::string& text);
  static void PrintText(const std::string& text);
  void CrossFadeGrainAlpha(float alpha, float duration);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPrintDone() override;


  Ref<GameObject> dialogContainer;
  Ref<Text> title;
  Ref<Text> text;
  Ref<SpriteDialogActor> actor;
  Ref<RawImage> grain;
  // The grain picture: a PNG of content/portraits/.
  std::string grainTexture;
  Ref<RectTransform> containerTransform;
  bool isOpen = false;
  TimedAction openCloseAction{OPEN_CLOSE_TIME};
  RoutineHandle printRoutine;
  RoutineHandle hideRoutine;
  Ref<Canvas> canvas;

 private:
  // The grain's own random stream: a picture's noise leaves the game's shared stream alone, so a
  // match plays the same with or without the box.
  RandomGenerator grainRandom_{0x6a41u};
  void DoPrintActorText(const std::string& poseName, const std::string& text, const std::string& overrideName);
  void DoHide();
  void DoShow(bool instant);
  void DoHideInstant();
  void CancelHide();
  void SetGrainOpaque();
  Routine PrintSequence(std::string poseName, std::string text, std::string overrideName);
  Routine HideLater(float seconds);
  Routine SizeText();
};

}  // namespace fp
