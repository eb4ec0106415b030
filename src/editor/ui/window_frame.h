#pragma once
// The frame around an editor window's content: a title text, an optional close button and the
// rectangle that receives the content.
#include <string>

#include "editor/ui/window_base.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {


class WindowFrame : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("titleText", titleText);
    v("closeButton", closeButton);
    v("containerRect", containerRect);
    v("content", content);
  }

  Ref<Text> titleText;
  Ref<Button> closeButton;  // may be absent
  Ref<RectTransform> containerRect;
  Ref<WindowBase> content;

  // Empties the container, moves the window's rectangle into it at the origin, activates the
  // window, names the frame after it and puts its initial title up.
  void SetContent(WindowBase* window);
  void SetTitle(const std::string& title);
  const std::string& title() const;

  // A click on the close button hides the content.
  void Awake() override;
};

}  // namespace fp
