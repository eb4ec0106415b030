#pragma once
// Always active under the interface root: holds the message window, which stays inactive until
// it is shown, and makes it reachable to everyone through its static instance.
#include "editor/ui/message_ui.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {


class MessageUIAssistant : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("messageUI", messageUI);
  }
  Ref<MessageUI> messageUI;
  static inline Ref<MessageUIAssistant> instance;

  void Awake() override { instance = Ref<MessageUIAssistant>(this); }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
};

}  // namespace fp
