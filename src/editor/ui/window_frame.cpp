/*
 * Takes a window's object into the frame's container and keeps the frame's name, title and close
 * button tied to it. WindowBase calls SetContent while it initialises; from then on the close
 * button hides the window through its own Hide, so the window's hooks run as for a hide from code.
 */
#include "editor/ui/window_frame.h"

#include <vector>

#include "editor/ui/window_base.h"
#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

void WindowFrame::Awake() {
  if (!closeButton) return;
  closeButton->onClick.AddListener([self = Ref<WindowFrame>(this)] {
    if (self && self->content) self->content->Hide();
  });
}

void WindowFrame::SetContent(WindowBase* window) {
  if (!window) return;
  if (containerRect) {
    // The template's placeholder children go; they are switched off at once so that nothing finds
    // them before the end of the frame.
    std::vector<GameObject*> old;
    for (int i = 0; i < containerRect->childCount(); ++i) old.push_back(containerRect->GetChild(i)->gameObject());
    for (GameObject* go : old) {
      // The window may already sit in the container and must not be destroyed with the
      // placeholders.
      if (go == window->gameObject()) continue;
      go->SetActive(false);
      Object::Destroy(go);
    }
    window->transform()->SetParent(containerRect.get(), false);
  }
  window->transform()->SetLocalPosition(Vector3());
  if (auto* rt = dynamic_cast<RectTransform*>(window->transform())) rt->SetAnchoredPosition(Vector2());
  window->gameObject()->SetActive(true);
  content = Ref<WindowBase>(window);
  gameObject()->SetName(window->gameObject()->name());
  SetTitle(window->initialTitle);
}

void WindowFrame::SetTitle(const std::string& title) {
  if (titleText) titleText->SetText(title);
}

const std::string& WindowFrame::title() const {
  // Static, so that the returned reference has something lasting to name when there is no title
  // text.
  static const std::string none;
  return titleText ? titleText->text() : none;
}

}  // namespace fp
