#pragma once
// The HUD's centre overlay text. This holds what the weapons rely on so far: showing a text for a
// number of seconds, restarting the display timer. The static entry forwards to the scene's
// overlay and does nothing without one.
#include <string>

#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/object/component.h"

namespace fp {

class OverlayUi : public SingletonComponent<OverlayUi, SingletonRule::LastWins> {
 public:
  static void ShowOverlayText(const std::string& text, float seconds) {
    if (OverlayUi* ui = instance.get()) ui->ShowText(text, seconds);
  }
  // Whether the text is still shown.
  bool IsShowing() const { return !textTimer.TrueDone(); }

  std::string text;
  TimedAction textTimer;

 protected:
  virtual void ShowText(const std::string& shown, float seconds) {
    text = shown;
    textTimer.StartLifetime(seconds);
  }
};

}  // namespace fp
