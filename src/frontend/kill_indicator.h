#pragma once
#include <string>

#include "core/timed_action.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/runtime/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fp {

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

}  // namespace fp
