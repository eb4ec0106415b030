#pragma once
// A centred message shown for a few seconds (game modes, weapons and scripts call it) and the
// point match's countdown picture. It shows only while the HUD does.
#include <string>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace fp {

class OverlayUi : public SingletonComponent<OverlayUi, SingletonRule::LastWins> {
 public:
  static constexpr float COUNT_DOWN_TIME = 6.0f;

  template <class V>
  void Reflect(V& v) {
    v("overlayText", overlayText);
    v("image", image);
    v("countDown", countDown);
    v("canvas", canvas);
  }

  // Shows the text for the given seconds (0: not at all); a new text replaces the old one.
  static void ShowOverlayText(const std::string& text, float seconds);
  // Whether the text is still shown.
  bool IsShowing() const { return !overlayAction.TrueDone(); }
  // Shows the countdown picture for 6 s.
  void ShowCountDownText();

  void Awake() override;
  void Update() override;

  Ref<Text> overlayText;
  Ref<GameObject> image;
  Ref<GameObject> countDown;
  TimedAction overlayAction{4.0f};
  Ref<Canvas> canvas;
};

}  // namespace fp
