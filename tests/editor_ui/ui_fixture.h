#pragma once
// Small editor-interface fixtures built in code: a canvas, frame templates in the template store
// and helpers that make windows and widgets on them.
#include <string>

#include "editor/ui/editor_ui_components.h"
#include "editor/ui/window_base.h"
#include "editor/ui/window_frame.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace fp::test {

class EditorUiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterEditorUIComponents();
    canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvas = static_cast<RectTransform*>(canvasObject->transform());
  }

  // A rect object under `parent` (the canvas when null).
  GameObject* Rect(const std::string& name, Transform* parent = nullptr, bool active = true) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent ? parent->gameObject()->scene() : nullptr);
    go->transform()->SetParent(parent ? parent : canvas, false);
    if (!active) go->SetActive(false);
    return go;
  }
  // A button with a "Text" label child.
  Button* MakeButton(const std::string& name, Transform* parent, const std::string& caption = "") {
    GameObject* go = Rect(name, parent);
    go->AddComponent<Image>();
    Button* b = go->AddComponent<Button>();
    Rect("Text", go->transform())->AddComponent<Text>()->SetText(caption);
    return b;
  }
  // A frame template in the template store: title text, close button, content container with a
  // placeholder child.
  WindowFrame* FrameTemplate(const std::string& name = "Test Frame") {
    Scene* store = SceneManager::TemplateStore();
    GameObject* root = GameObject::CreateWith<RectTransform>(name, store);
    auto sub = [&](const std::string& n, Transform* parent) {
      GameObject* go = GameObject::CreateWith<RectTransform>(n, store);
      go->transform()->SetParent(parent, false);
      return go;
    };
    WindowFrame* f = root->AddComponent<WindowFrame>();
    f->titleText = Ref<Text>(sub("Title", root->transform())->AddComponent<Text>());
    GameObject* close = sub("Close Button", root->transform());
    close->AddComponent<Image>();
    f->closeButton = Ref<Button>(close->AddComponent<Button>());
    GameObject* content = sub("Content", root->transform());
    sub("Placeholder", content->transform());
    f->containerRect = Ref<RectTransform>(static_cast<RectTransform*>(content->transform()));
    return f;
  }
  // A window of type T on a new rect under `parent`, with the frame template and title.
  template <class T>
  T* MakeWindow(const std::string& name, WindowFrame* frameTemplate, const std::string& title = "",
                Transform* parent = nullptr, bool active = true) {
    GameObject* go = Rect(name, parent, active);
    T* w = go->AddComponent<T>();
    w->windowPrefab = Ref<WindowFrame>(frameTemplate);
    w->initialTitle = title;
    return w;
  }

  GameObject* canvasObject = nullptr;
  RectTransform* canvas = nullptr;
};

}  // namespace fp::test
