#pragma once
// The window's stand-in for a shown advert: our own placeholder panel over everything, with a
// countdown of real time and a close button. Closing it after the countdown counts as watched to
// the end (a rewarded advert earns its reward); closing it before counts as closed early. It
// presents adverts only while a window is open; headless, the mobile settings decide the outcome.
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/runtime/routine.h"

namespace fp {

class Button;
class Text;

class AdvertPanel : public MonoBehaviour {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the panel for the plug-in's advert `id`; false when there is no window to show it in.
  bool Present(int id, float seconds, bool rewarded);
  // The close button.
  void Close();
  bool showing() const { return advertId_ != 0; }
  float remaining() const { return remaining_; }

  // Lets tests present without a window.
  static inline bool presentHeadless = false;

 private:
  void Build();
  // Counts the shown advert down on real time, one step a frame.
  Routine Countdown(int id);
  void Tick();
  GameObject* root_ = nullptr;
  Ref<Text> countdown_;
  Ref<Button> close_;
  int advertId_ = 0;
  float remaining_ = 0.0f;
  bool rewarded_ = false;
};

}  // namespace fp
