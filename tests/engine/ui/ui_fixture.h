#pragma once
// A UI scene for tests: an event system and helpers that build canvases and rects.
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace fp::test {

class UiTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Canvas::SetScreenSize({1920, 1080});
    es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    Canvas::SetScreenSize({1920, 1080});
  }

  static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    go->AddComponent<GraphicRaycaster>();
    Canvas::ForceUpdateCanvases();
    return c;
  }
  // A rect under `parent` with fixed anchors at `anchor`, pivot `pivot`, placed at `pos`.
  static RectTransform* MakeRect(const std::string& name, Component* parent, Vector2 anchor, Vector2 pos,
                                 Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetParent(parent->transform(), false);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  // A rect centred on a screen point (the canvas is screen-sized with its origin lower-left).
  static RectTransform* MakeScreenRect(const std::string& name, Component* parent, Vector2 centre, Vector2 size) {
    return MakeRect(name, parent, Vector2::zero(), centre, size);
  }
  void Click(Vector2 p) {
    es->queue().Click(p);
    es->Process();
  }

  EventSystem* es = nullptr;
};

}  // namespace fp::test
