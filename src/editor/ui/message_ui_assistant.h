#pragma once
// Always active under the interface root: holds the message window, which stays inactive until
// it is shown, and makes it reachable to everyone through its static instance.
#include "core/singleton_component.h"
#include "editor/ui/message_ui.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {


// The newest one is the instance (a new interface root may start while the old one waits for its
// destroy); the instance is forgotten when that one goes.
class MessageUIAssistant : public SingletonComponent<MessageUIAssistant, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("messageUI", messageUI);
  }
  Ref<MessageUI> messageUI;
};

}  // namespace fp
