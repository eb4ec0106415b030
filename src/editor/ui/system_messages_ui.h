#pragma once
// The editor's notice list: short texts stacked in a container, each fading out on its own clock.
#include <string>

#include "editor/ui/system_message.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/rect_transform.h"

namespace fp {


class SystemMessagesUI : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("messagePrefab", messagePrefab);
    v("messageContainer", messageContainer);
  }

  Ref<SystemMessage> messagePrefab;
  Ref<RectTransform> messageContainer;

  // Destroys every shown notice.
  void Clear();
  // A new notice from the template, its first text showing `text`; null without a template.
  SystemMessage* Add(const std::string& text);
  // Adds a notice to the open editor's interface.
  static void ShowMessage(const std::string& text);

  // Notices placed while the interface was assembled never show.
  void Start() override { Clear(); }
};

}  // namespace fp
