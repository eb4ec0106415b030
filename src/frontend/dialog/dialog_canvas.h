#pragma once
// Plays a dialog full screen: types each line with the text printer, makes the speaking portrait
// talk, changes the portraits' poses, flashes, fades and shakes, and after the last line forgets
// the dialog and, when so set, returns to the main menu.
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/dialog/base_dialog_actor.h"
#include "frontend/dialog/dialog.h"
#include "frontend/dialog/dialog_player_base.h"

namespace fp {

class DialogCanvas : public SingletonComponent<DialogCanvas, SingletonRule::LastWins, DialogPlayerBase> {
 public:
  static constexpr float SHAKE_FREQUENCY_X = 150.0f;
  static constexpr float SHAKE_FREQUENCY_Y = 130.0f;
  static constexpr float SHAKE_AMPLITUDE = 8.0f;
  static constexpr int TEXT_LINES = 3;
  static constexpr float FLASH_DURATION = 0.4f;
  static constexpr float FADE_DURATION = 2.0f;

  template <class V>
  void Reflect(V& v) {
    v("actors", actors);
    v("dialogParent", dialogParent);
    v("dialogPanel", dialogPanel);
    v("characterText", characterText);
    v("dialogText", dialogText);
    v("effectImage", effectImage);
    v("dialogName", dialogName);
    v("startLineIndex", startLineIndex);
    v("textScreenSizePercentage", textScreenSizePercentage);
    v("quitToMenuWhenDone", quitToMenuWhenDone);
  }


  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnPrintDone() override;

  void QueueAnimationAdvanceEvent() { ++queuedAdvanceEvents; }
  void PlayDialog(std::shared_ptr<Dialog> d);
  bool IsPlaying() const { return static_cast<bool>(dialog); }
  // Lays the text out for the UI text's rectangle and makes the layout's breaks explicit, so that
  // typing never moves a half-typed word to the next line.
  static std::string WrapText(const std::string& text, Text* target);

  std::vector<Ref<BaseDialogActor>> actors;
  Ref<RectTransform> dialogParent;
  Ref<GameObject> dialogPanel;
  Ref<Text> characterText;
  Ref<Text> dialogText;
  Ref<RawImage> effectImage;
  // The dialog document played from the start (content/dialogs/<name>.json); empty for none.
  std::string dialogName;
  std::shared_ptr<Dialog> dialog;
  int startLineIndex = 0;
  float textScreenSizePercentage = 0.2f;
  bool quitToMenuWhenDone = false;
  int queuedAdvanceEvents = 0;
  Ref<BaseDialogActor> speaker;
  const Dialog::DialogLine* currentLine = nullptr;
  int lineIndex = -1;
  float lineStartTime = 0.0f;
  std::string shownText;
  int shownLength = 0;
  TimedAction effectAction{0.0f};
  bool effectDone = true;
  Dialog::DialogLine::Effect currentEffect = Dialog::DialogLine::Effect::None;

 private:
  BaseDialogActor* ActorAt(int index) const;
  bool InActors(int index) const { return index >= 0 && index < static_cast<int>(actors.size()); }
  bool TryAdvance();
  void NextLine();
  void ShowLineText(const Dialog::DialogLine& line);
  void EndDialog();
  void UpdateEffects();
};

}  // namespace fp
