/*
 * Gives a window its frame on first use and shows or hides the window by activating that frame.
 * GetFrame, SetTitle, IsVisible, Show and Hide all pass through Initialize, so callers need no
 * set-up call, and even Hide on a fresh window builds the frame before finding it hidden.
 * Separately, a walker follows the window's reflected fields to hand one callback to the widgets
 * they refer to.
 */
#include "editor/ui/window_base.h"

#include "editor/ui/window_frame.h"
#include "engine/object/component_registry.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace fp {

namespace {

// Walks reflected fields: a referenced value-change provider gets the callback, a referenced
// fields provider is walked the same way, nested records are walked in place.
class ValueChangeWalker : public FieldVisitor {
 public:
  explicit ValueChangeWalker(const DelOnValueChangedCallback& cb) : cb_(cb) {}
  void Field(const FieldInfo&, void* value, const TypeOps& ops) override {
    if (ops.kind == FieldKind::Record && ops.visit) {
      ops.visit(value, *this);
      return;
    }
    if (ops.kind == FieldKind::List && ops.item && ops.count && ops.at) {
      const TypeOps& item = ops.item();
      for (size_t i = 0; i < ops.count(value); ++i) Field(FieldInfo{}, ops.at(value, i), item);
      return;
    }
    if (ops.kind != FieldKind::Ref || !ops.getRef) return;
    Object* target = ops.getRef(value);
    if (!target) return;
    // The two tests are independent: a target that is both kinds of provider gets the callback and
    // has its own fields walked too.
    if (auto* p = dynamic_cast<IValueChangeCallbackProvider*>(target)) p->RegisterOnValueChangeCallback(cb_);
    if (dynamic_cast<IValueChangeFieldsProvider*>(target)) Walk(dynamic_cast<Component*>(target));
  }
  void Walk(Component* c) {
    // The window itself is walked at depth 0, so at most nine components are nested before the
    // walk turns back.
    if (!c || depth_ > 8) return;  // a cycle of providers stops here
    ++depth_;
    ComponentRegistry::VisitFields(*c, *this);
    --depth_;
  }

 private:
  const DelOnValueChangedCallback& cb_;
  int depth_ = 0;
};

}  // namespace

void WindowBase::Initialize() {
  if (frame) return;
  // Read before SetContent moves the window into the frame, since the frame has to take the
  // window's old place in the hierarchy.
  Transform* parent = transform()->parent();
  WindowFrame* made = nullptr;
  if (windowPrefab) {
    GameObject* copy = Instantiate(windowPrefab->gameObject(), parent, false);
    made = copy ? copy->GetComponent<WindowFrame>() : nullptr;
  }
  if (!made) {
    if (windowPrefab) Log::Warning("Window '" + gameObject()->name() + "': its frame template has no WindowFrame; a plain frame is used");
    GameObject* go = GameObject::CreateWith<RectTransform>(gameObject()->name(), gameObject()->scene());
    go->transform()->SetParent(parent, false);
    auto* rt = static_cast<RectTransform*>(go->transform());
    // The plain frame copies the window's own anchors, position, size and pivot, so it takes over
    // the rectangle the window had.
    if (auto* own = dynamic_cast<RectTransform*>(transform())) {
      rt->SetAnchors(own->anchorMin(), own->anchorMax());
      rt->SetAnchoredPosition(own->anchoredPosition());
      rt->SetSizeDelta(own->sizeDelta());
      rt->SetPivot(own->pivot());
    }
    made = go->AddComponent<WindowFrame>();
    made->containerRect = Ref<RectTransform>(rt);
  }
  // Set before SetContent and OnInitialize, so that a call from either, such as SetTitle or
  // GetFrame, stops at the check above instead of building a second frame.
  frame = Ref<WindowFrame>(made);
  made->SetContent(this);
  made->gameObject()->SetActive(false);
  OnInitialize();
}

void WindowBase::Start() {
  if (windowPrefab && windowPrefab->gameObject()->scene() == SceneManager::TemplateStore()) Initialize();
}

WindowFrame* WindowBase::GetFrame() {
  Initialize();
  return frame.get();
}

void WindowBase::SetTitle(const std::string& title) {
  Initialize();
  if (frame) frame->SetTitle(title);
}

bool WindowBase::IsVisible() {
  Initialize();
  return frame && frame->gameObject()->activeInHierarchy();
}

void WindowBase::Show() {
  if (IsVisible()) return;
  Initialize();
  if (!frame) return;
  frame->gameObject()->SetActive(true);
  OnShow();
}

// OnHide runs while the frame is still active and can read the widgets as shown. OnHidden comes
// last, so a Show made from it is not undone by the deactivation.
void WindowBase::Hide() {
  if (!IsVisible()) return;
  OnHide();
  if (frame) frame->gameObject()->SetActive(false);
  OnHidden();
}

void WindowBase::RegisterAllOnValueChangeCallbacks(const DelOnValueChangedCallback& callback) {
  ValueChangeWalker walker(callback);
  walker.Walk(this);
}

}  // namespace fp
