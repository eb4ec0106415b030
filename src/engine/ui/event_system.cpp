/*
 * Turns queued input into calls on UI handlers. Process gathers the events, updates the canvases
 * and passes each event to HandleEvent, which sends keys and text to the selected object and
 * pointer events to whatever a raycast finds. Each pointer has one state for hovering and one per
 * button; these persist between events, so a release can be matched with its press and a drag can
 * continue. ProcessMove runs before any press, release or scroll is handled, keeping hover and
 * drags current.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace fp {

namespace {
// Enabled systems in the order they were enabled; the last one is current.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> s;
  return s;
}
// Hovering takes the slot after the three buttons, 0 to 2, so it has its own state.
constexpr int HOVER_SLOT = 3;
// Four keys per pointer: pointer 0 has 4 to 6 for its buttons and 7 for hovering, and pointer -1
// has 0 to 3.
int Key(int pointerId, int button) { return (pointerId + 1) * 4 + button; }
}  // namespace

GameObject* BaseEventData::selectedObject() const {
  return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
}

namespace {
UiInputEvent PointerEvent(UiInputEvent::Type type, Vector2 p, PointerButton b, int pointerId) {
  UiInputEvent e;
  e.type = type;
  e.position = p;
  e.button = b;
  e.pointerId = pointerId;
  return e;
}
}  // namespace

void UiInputQueue::PointerMove(Vector2 p, int pointerId) {
  Push(PointerEvent(UiInputEvent::Type::PointerMove, p, PointerButton::Left, pointerId));
}
void UiInputQueue::PointerDown(Vector2 p, PointerButton b, int pointerId) {
  Push(PointerEvent(UiInputEvent::Type::PointerDown, p, b, pointerId));
}
void UiInputQueue::PointerUp(Vector2 p, PointerButton b, int pointerId) {
  Push(PointerEvent(UiInputEvent::Type::PointerUp, p, b, pointerId));
}
void UiInputQueue::Scroll(Vector2 p, Vector2 delta) {
  UiInputEvent e;
  e.type = UiInputEvent::Type::Scroll;
  e.position = p;
  e.scrollDelta = delta;
  Push(std::move(e));
}
void UiInputQueue::Key(UiKey key, bool shift, bool ctrl) {
  UiInputEvent e;
  e.type = UiInputEvent::Type::Key;
  e.key = {key, shift, ctrl};
  Push(std::move(e));
}
void UiInputQueue::Text(std::string utf8) {
  UiInputEvent e;
  e.type = UiInputEvent::Type::Text;
  e.text = std::move(utf8);
  Push(std::move(e));
}
void UiInputQueue::Click(Vector2 p, PointerButton b) {
  PointerDown(p, b);
  PointerUp(p, b);
}
void UiInputQueue::Drag(Vector2 from, Vector2 to, int steps, PointerButton b) {
  PointerDown(from, b);
  // At least one step avoids dividing by zero and ensures a move onto the end point. From x = 0 to
  // 100 in 4 steps, the moves land on 25, 50, 75 and 100.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
  PointerUp(to, b);
}
void UiInputQueue::Poll(std::vector<UiInputEvent>& out) {
  // Appends in the order pushed, after whatever `out` already holds.
  for (auto& e : events_) out.push_back(std::move(e));
  events_.clear();
}

// Only the two settings are copied; the selection, pointer states and pending input are not shared
// with the original.
EventSystem::EventSystem(const EventSystem& other)
    : Behaviour(other), sendNavigationEvents(other.sendNavigationEvents), pixelDragThreshold(other.pixelDragThreshold) {}

// Keeps current() from returning a destroyed system.
EventSystem::~EventSystem() { std::erase(Systems(), this); }

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() {
  // Erasing first prevents a double entry and moves a system enabled again to the back, making it
  // current.
  std::erase(Systems(), this);
  Systems().push_back(this);
}
void EventSystem::OnDisable() { std::erase(Systems(), this); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
  // A handler that changes the selection from within OnDeselect or OnSelect would nest one change
  // inside another, so the inner call is refused.
  if (selecting_) {
    Log::Warning("EventSystem: SetSelectedGameObject called while a selection is being changed; ignored");
    return;
  }
  if (go == selected_.get()) return;
  selecting_ = true;
  BaseEventData data(this);
  Execute<IDeselectHandler>(selected_.get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
  // Changed between the two calls: OnDeselect runs while the old object is still recorded,
  // OnSelect once the new one is.
  selected_ = go;
  Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

// Answers from the hover state left by the last pointer event; it does no raycast of its own.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(Key(pointerId, HOVER_SLOT));
  return it != pointers_.end() && it->second.pointerEnter != nullptr;
}

void EventSystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& results) const {
  results.clear();
  for (Canvas* c : Canvas::SortedCanvases()) {
    // A canvas without its own raycaster is hit through the raycaster of its root canvas.
    Canvas* rc = c;
    GraphicRaycaster* ray = nullptr;
    // Climbs from canvas to parent canvas until an enabled raycaster is found or the root has been
    // checked. A disabled raycaster counts as none, and a canvas that finds none receives no hits.
    while (rc) {
      ray = rc->GetComponent<GraphicRaycaster>();
      if (ray && ray->isActiveAndEnabled()) break;
      ray = nullptr;
      if (rc->isRootCanvas()) break;
      rc = rc->gameObject()->Parent() ? rc->gameObject()->Parent()->GetComponentInParent<Canvas>() : nullptr;
    }
    if (!ray) continue;
    c->RaycastGraphics(p, results);
  }
  // Canvas order outranks depth: a hit with render order 1 and depth 0 comes before one with
  // render order 0 and depth 9. Full ties keep the order in which they were added.
  std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.renderOrder != b.renderOrder) return a.renderOrder > b.renderOrder;
    return a.depth > b.depth;
  });
}

RaycastResult EventSystem::RaycastFirst(Vector2 p) const {
  std::vector<RaycastResult> hits;
  RaycastAll(p, hits);
  return hits.empty() ? RaycastResult{} : hits.front();
}

// Creates the state on first use and returns a reference to the stored entry, so changes carry
// over to later events.
PointerEventData& EventSystem::PointerState(int pointerId, PointerButton b) {
  int k = Key(pointerId, static_cast<int>(b));
  auto it = pointers_.find(k);
  if (it == pointers_.end()) {
    it = pointers_.emplace(k, PointerEventData(this)).first;
    it->second.pointerId = pointerId;
    it->second.button = b;
  }
  return it->second;
}

// Nearest object that is in both parent chains, counting a and b themselves; null when either is
// null or they share no ancestor.
static GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->Parent())
    for (GameObject* y = b; y; y = y->Parent())
      if (x == y) return x;
  return nullptr;
}

// Sends exits and enters only for the part of the hierarchy that changed. Moving from button A to
// its sibling B under panel P exits A and enters B, while P, their common root, hears nothing.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* over) {
  GameObject* old = data.pointerEnter.get();
  if (old == over && over) return;
  if (!over || !old) {
    // Leave everything that is still hovered (destroyed objects read null and are skipped).
    for (auto& h : data.hovered)
      Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    data.hovered.clear();
    data.pointerEnter = nullptr;
    if (!over) return;
  }
  // With nothing hovered before, the root is null and the whole chain above `over` is entered.
  GameObject* root = CommonRoot(old, over);
  for (GameObject* go = old; go && go != root; go = go->Parent()) {
    Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
    std::erase_if(data.hovered, [&](const Ref<GameObject>& r) { return r.get() == go || r == nullptr; });
  }
  data.pointerEnter = over;
  for (GameObject* go = over; go && go != root; go = go->Parent()) {
    Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
    data.hovered.push_back(go);
  }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  if (!data.pointerDrag) return;
  if (!data.dragging) {
    float th = static_cast<float>(pixelDragThreshold);
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and
    // just starts the drag.
    if (!data.useDragThreshold || (data.position - data.pressPosition).sqrMagnitude() >= th * th) {
      Execute<IBeginDragHandler>(data.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      data.dragging = true;
    }
  }
  // Tested again because OnBeginDrag may have destroyed the dragged object.
  if (!data.dragging || !data.pointerDrag) return;
  // Dragging something other than what took the press cancels the press (no click).
  if (data.pointerPress.get() != data.pointerDrag.get()) {
    // The pressed object gets its pointer-up now; clearing pointerPress afterwards keeps the real
    // release from sending a second one.
    Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::ProcessMove(int pointerId, Vector2 p, GameObject* over) {
  PointerEventData& hover = PointerState(pointerId, static_cast<PointerButton>(HOVER_SLOT));
  hover.delta = p - hover.position;
  hover.position = p;
  UpdateHover(hover, over);
  for (int b = 0; b < 3; ++b) {
    auto it = pointers_.find(Key(pointerId, b));
    if (it == pointers_.end()) continue;
    PointerEventData& d = it->second;
    // Buttons that hold no press or drag have nothing to update.
    if (!d.pointerPress && !d.pointerDrag && !d.rawPointerPress) continue;
    d.delta = p - d.position;
    d.position = p;
    d.pointerEnter = over;
    d.pointerCurrentRaycast = RaycastFirst(p);
    // An event at an unchanged position, such as a release right after a move, sends no extra
    // OnDrag.
    if (d.delta.sqrMagnitude() > 0.0f) ProcessDrag(d);
  }
}

void EventSystem::HandleEvent(const UiInputEvent& e) {
  using T = UiInputEvent::Type;
  if (e.type == T::Key || e.type == T::Text) {
    // Keys and text ignore the pointer position, and are dropped when nothing is selected.
    GameObject* sel = selected_.get();
    if (!sel) return;
    Execute<IKeyboardHandler>(sel, [&](IKeyboardHandler& h) {
      if (e.type == T::Key) h.OnKey(e.key);
      else h.OnTextInput(e.text);
    });
    return;
  }
  RaycastResult hit = RaycastFirst(e.position);
  GameObject* over = hit.gameObject.get();
  ProcessMove(e.pointerId, e.position, over);
  if (e.type == T::Scroll) {
    PointerEventData& hover = PointerState(e.pointerId, static_cast<PointerButton>(HOVER_SLOT));
    hover.scrollDelta = e.scrollDelta;
    hover.pointerCurrentRaycast = hit;
    ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(hover); });
    return;
  }
  PointerEventData& d = PointerState(e.pointerId, e.button);
  if (e.type == T::PointerDown) {
    d.used = false;
    d.position = e.position;
    d.pressPosition = e.position;
    d.delta = Vector2::zero();
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    d.pointerEnter = over;
    // Pressing outside the selected object's handler clears the selection.
    if (GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);
    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not presses is still recorded as pressed, since the
    // release compares against it.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime();
    if (pressed && pressed == d.pointerPress.get() && now - d.clickTime < 0.3f) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = GetEventHandler<IDragHandler>(over);
    if (d.pointerDrag)
      Execute<IInitializePotentialDragHandler>(d.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) {
        h.OnInitializePotentialDrag(d);
      });
  } else if (e.type == T::PointerUp) {
    d.position = e.position;
    d.pointerCurrentRaycast = hit;
    // The order on release is up, click, end of drag. The click needs the same handler under the
    // pointer as at the press, and a press that ProcessDrag has not cancelled.
    Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
    if (d.pointerPress && d.pointerPress.get() == clickHandler && d.eligibleForClick)
      Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.pointerDrag && d.dragging)
      Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.eligibleForClick = false;
    // Cleared so that ProcessMove skips this button until its next press.
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
  }
}

void EventSystem::Process() {
  pending_.clear();
  if (source_) source_->Poll(pending_);
  queue_.Poll(pending_);
  // Without input, the canvas update is skipped too.
  if (pending_.empty()) return;
  // Raycasts need current layout. It is brought up to date once for the batch, not again between
  // its events.
  Canvas::ForceUpdateCanvases();
  // Iterates over a local list, so a handler that calls Process again can't alter the one being
  // walked.
  auto events = std::move(pending_);
  pending_.clear();
  for (auto& e : events) {
    // Caught per event, so one throwing handler doesn't lose the events queued behind it.
    try {
      HandleEvent(e);
    } catch (...) {
      Log::CurrentException("EventSystem: a UI event handler");
    }
  }
}

}  // namespace fp
