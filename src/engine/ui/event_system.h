#pragma once
// The UI event system: pointer and keyboard input from an injectable source, raycasts against the
// graphics of every canvas with a GraphicRaycaster (topmost canvas and graphic first; the topmost
// hit blocks everything below it), and pointer enter/exit/down/up/click, drag, scroll,
// select/deselect and key events sent to the handler interfaces of the hit object and its parents.
// Navigation events (arrow keys moving the selection) are not sent.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/game_object.h"

namespace fp {

class Canvas;
class EventSystem;
class Graphic;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the canvas whose sort order placed it
  int sortingOrder = 0;
  int renderOrder = 0;
  int depth = 0;
  Vector2 screenPosition;
  bool isValid() const { return gameObject != nullptr; }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* es) : eventSystem(es) {}
  EventSystem* eventSystem;
  bool used = false;
  void Use() { used = true; }
  GameObject* selectedObject() const;
};

class PointerEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;
  int pointerId = -1;  // -1 the mouse, 0.. touches
  PointerButton button = PointerButton::Left;
  Vector2 position, delta, pressPosition;
  Vector2 scrollDelta;
  Ref<GameObject> pointerEnter;     // the hovered object
  Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerDrag;      // the object being dragged
  RaycastResult pointerCurrentRaycast, pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0.0f;
};

enum class UiKey { None, Backspace, Delete, Left, Right, Home, End, Return, Escape, Tab, Up, Down, A };

struct UiKeyEvent {
  UiKey key = UiKey::None;
  bool shift = false;
  bool ctrl = false;
};

// Handler interfaces a component implements to receive events.
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect(BaseEventData&) = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect(BaseEventData&) = 0; };
// Keys and typed text, sent to the selected object only.
struct IKeyboardHandler {
  virtual ~IKeyboardHandler() = default;
  virtual void OnKey(const UiKeyEvent&) = 0;
  virtual void OnTextInput(std::string_view utf8) = 0;
};

// One input event for the UI, in screen pixels (origin lower-left, Y up).
struct UiInputEvent {
  enum class Type { PointerMove, PointerDown, PointerUp, Scroll, Key, Text };
  Type type = Type::PointerMove;
  Vector2 position;
  PointerButton button = PointerButton::Left;
  int pointerId = -1;
  Vector2 scrollDelta;
  UiKeyEvent key;
  std::string text;
};

// Where the event system takes its input from; the window's input layer implements it.
class UiInputSource {
 public:
  virtual ~UiInputSource() = default;
  // Moves the events that arrived since the last call into `out`, oldest first.
  virtual void Poll(std::vector<UiInputEvent>& out) = 0;
};

// A source fed by hand: tests (and the window glue) push events into it.
class UiInputQueue : public UiInputSource {
 public:
  void Push(UiInputEvent e) { events_.push_back(std::move(e)); }
  void PointerMove(Vector2 p, int pointerId = -1);
  void PointerDown(Vector2 p, PointerButton b = PointerButton::Left, int pointerId = -1);
  void PointerUp(Vector2 p, PointerButton b = PointerButton::Left, int pointerId = -1);
  void Scroll(Vector2 p, Vector2 delta);
  void Key(UiKey key, bool shift = false, bool ctrl = false);
  void Text(std::string utf8);
  // Down then up at one point.
  void Click(Vector2 p, PointerButton b = PointerButton::Left);
  // Down at `from`, moves in `steps` steps, up at `to`.
  void Drag(Vector2 from, Vector2 to, int steps = 4, PointerButton b = PointerButton::Left);
  void Poll(std::vector<UiInputEvent>& out) override;

 private:
  std::vector<UiInputEvent> events_;
};

class EventSystem : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("sendNavigationEvents", sendNavigationEvents);
    v("pixelDragThreshold", pixelDragThreshold);
  }
  EventSystem() = default;
  EventSystem(const EventSystem& other);
  ~EventSystem() override;

  // The most recently enabled event system.
  static EventSystem* current();

  // The input source; null uses the built-in queue().
  void SetInputSource(UiInputSource* source) { source_ = source; }
  UiInputQueue& queue() { return queue_; }

  bool sendNavigationEvents = false;
  int pixelDragThreshold = 10;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);
  bool alreadySelecting() const { return selecting_; }
  // Whether the pointer (the mouse by default) is over a UI object that raycasts hit.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // Every graphic under a screen point, topmost first.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;

  // Handles all pending input now (Update does this each frame).
  void Process();
  void Update() override { Process(); }
  void OnEnable() override;
  void OnDisable() override;

  // Sends an event to the handlers of type H on one object; false when it has none.
  template <class H, class Fn>
  static bool Execute(GameObject* go, Fn&& fn) {
    if (!go) return false;
    bool any = false;
    for (auto* h : go->GetComponents<H>()) {
      auto* b = dynamic_cast<Behaviour*>(h);
      if (b && !b->isActiveAndEnabled()) continue;
      fn(*h);
      any = true;
    }
    return any;
  }
  // The object itself or the nearest parent with a live handler of type H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (; go; go = go->Parent())
      for (auto* h : go->GetComponents<H>()) {
        auto* b = dynamic_cast<Behaviour*>(h);
        if (!b || b->isActiveAndEnabled()) return go;
      }
    return nullptr;
  }
  // Sends to the first object up from `go` with a handler; returns it (null when none).
  template <class H, class Fn>
  static GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
  }

 private:
  void HandleEvent(const UiInputEvent& e);
  PointerEventData& PointerState(int pointerId, PointerButton b);
  RaycastResult RaycastFirst(Vector2 p) const;
  void UpdateHover(PointerEventData& hover, GameObject* over);
  void ProcessMove(int pointerId, Vector2 p, GameObject* over);
  void ProcessDrag(PointerEventData& data);

  UiInputSource* source_ = nullptr;
  UiInputQueue queue_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  std::map<int, PointerEventData> pointers_;  // key: pointerId * 4 + button, hover under button 3
  std::vector<UiInputEvent> pending_;
};

}  // namespace fp
