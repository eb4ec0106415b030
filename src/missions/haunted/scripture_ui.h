#pragma once
// The panel that shows a collected scroll's title and text for 20 s.
#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/ui/text.h"

namespace fp {

class HalloweenScripture;

class ScriptureUi : public SingletonComponent<ScriptureUi, SingletonRule::LastWins> {
 public:
  static constexpr float DISPLAY_TIME = 20.0f;
  // Shows the scroll when a panel exists.
  static void Show(const HalloweenScripture& scroll);
  void Update() override;

  Ref<Text> title;
  Ref<Text> text;
  TimedAction displayTimer{DISPLAY_TIME};

  template <class V>
  void Reflect(V& v) {
    v("title", title);
    v("text", text);
  }
};

}  // namespace fp
