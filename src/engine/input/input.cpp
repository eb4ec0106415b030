/*
 * Turns queued input events into a per-frame snapshot that the Input and Cursor calls read. Window
 * glue and InputSimulator both end in Push, and InputSystem::BeginFrame drains the queue through
 * Apply, so state changes at one point in the frame. An event that would hide an earlier change of
 * the same key or finger stops the draining, and it and everything behind it wait for the next
 * frame. All of this lives in one static InputState, which InputSimulator::Clear returns to its
 * defaults.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <set>

#include "engine/input/input_internal.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {
namespace {

constexpr int MAX_JOYSTICKS = 8;
constexpr int MAX_JOY_AXES = 7;
constexpr float MOUSE_AXIS_SCALE = 0.1f;  // axis units per pixel of mouse motion
constexpr float SCROLL_AXIS_SCALE = 0.1f;
constexpr float KEY_AXIS_SENSITIVITY = 3.0f;  // units per second toward a pressed direction
constexpr float KEY_AXIS_GRAVITY = 3.0f;      // units per second back to rest

// One record for all kinds of event. code is a key code, a finger id or a zero-based joystick
// index depending on type, and for MousePosition value is a flag, not an amount.
struct InputEvent {
  enum class Type { KeyDown, KeyUp, MousePosition, MouseDelta, Scroll, TouchBegin, TouchMove, TouchEnd, JoyAxis, Text };
  explicit InputEvent(Type t) : type(t) {}
  Type type;
  int code = 0;
  int axis = 0;
  Vector2 vec;
  float value = 0.0f;
  std::string text;
};

// held, touches, joyAxes and mousePos persist between frames, while down, up, the mouse and scroll
// deltas and text cover one frame and are cleared at its start.
struct InputState {
  std::array<bool, KEY_CODE_MAX> held{};
  std::array<bool, KEY_CODE_MAX> down{};
  std::array<bool, KEY_CODE_MAX> up{};
  // Equals the number of true entries in held, because SetHeld changes both together.
  int heldCount = 0;
  bool anyDown = false;
  Vector2 mousePos;
  Vector2 mouseDelta;
  Vector2 scroll;
  std::vector<Touch> touches;
  std::array<std::array<float, MAX_JOY_AXES>, MAX_JOYSTICKS> joyAxes{};
  std::vector<std::string> joystickNames;
  Vector3 acceleration{0, 0, -1};
  std::string text;
  float smoothHorizontal = 0.0f;
  float smoothVertical = 0.0f;
  CursorLockMode lock = CursorLockMode::None;
  bool cursorVisible = true;
  std::deque<InputEvent> queue;
  // Names already logged as unknown. Key names carry a "key:" prefix here, so a key and an axis
  // with the same name are each reported.
  std::set<std::string, std::less<>> reportedUnknown;
};

InputState& S() {
  static InputState s;
  return s;
}

// Guards the indexing of held, down and up. Code 0 is refused as well.
bool ValidKey(int k) { return k > 0 && k < KEY_CODE_MAX; }

float KeyAxis(KeyCode pos, KeyCode altPos, KeyCode neg, KeyCode altNeg) {
  auto& s = S();
  float v = 0.0f;
  // Two keys for the same direction still give 1, and opposite directions cancel to 0.
  if (s.held[static_cast<int>(pos)] || s.held[static_cast<int>(altPos)]) v += 1.0f;
  if (s.held[static_cast<int>(neg)] || s.held[static_cast<int>(altNeg)]) v -= 1.0f;
  return v;
}

float RawHorizontal() { return KeyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow); }
float RawVertical() { return KeyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow); }

float Smooth(float current, float target, float dt) {
  if (target != 0.0f) {
    // Turning from 0.9 toward -1 starts at 0 instead of first running down through the positive
    // range.
    if (current * target < 0.0f) current = 0.0f;  // snap through zero on reversal
    float step = KEY_AXIS_SENSITIVITY * dt;
    // Moves by at most one step and never past the target. With dt 0.1 a press gives 0.3, 0.6,
    // 0.9, then 1.
    return target > current ? std::min(target, current + step) : std::max(target, current - step);
  }
  // With no direction pressed, the value falls back and stops exactly at 0: from 1 with dt 0.1 it
  // goes to 0.7, then 0.4.
  float step = KEY_AXIS_GRAVITY * dt;
  return current > 0.0f ? std::max(0.0f, current - step) : std::min(0.0f, current + step);
}

// The strongest value of one axis over all joysticks ("any joystick").
float AnyJoyAxis(int axis) {
  // Compares sizes but keeps the sign, so 0.4 and -0.7 give -0.7. On a tie the lower joystick
  // wins.
  float best = 0.0f;
  for (const auto& joy : S().joyAxes)
    if (std::fabs(joy[static_cast<size_t>(axis)]) > std::fabs(best)) best = joy[static_cast<size_t>(axis)];
  return best;
}

// Parses "Joy Axis N" / "Joy Button N"; returns -1 when the name is not of that form.
int ParseSuffix(std::string_view name, std::string_view prefix, int lo, int hi) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return -1;
  int v = 0;
  for (char c : name.substr(prefix.size())) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
    // Stopping as soon as the limit is passed also keeps a long run of digits from overflowing v.
    if (v > hi) return -1;
  }
  return v < lo ? -1 : v;
}

// Returns false only for a name it does not know, so a known axis at rest is told apart from a
// missing one. raw matters for Horizontal and Vertical alone.
bool ReadAxis(std::string_view name, bool raw, float& out) {
  auto& s = S();
  if (name == "Horizontal") { out = raw ? RawHorizontal() : s.smoothHorizontal; return true; }
  if (name == "Vertical") { out = raw ? RawVertical() : s.smoothVertical; return true; }
  // Motion is summed over the frame and not limited to -1..1: 20 pixels read as 2.
  if (name == "Mouse X") { out = s.mouseDelta.x * MOUSE_AXIS_SCALE; return true; }
  if (name == "Mouse Y") { out = s.mouseDelta.y * MOUSE_AXIS_SCALE; return true; }
  if (name == "Mouse ScrollWheel") { out = s.scroll.y * SCROLL_AXIS_SCALE; return true; }
  if (name == "Horizontal Joy") { out = AnyJoyAxis(0); return true; }
  if (name == "Vertical Joy") { out = AnyJoyAxis(1); return true; }
  // Names count axes from 1 and the array from 0, so "Joy Axis 3" reads index 2. Axes 1 and 2 are
  // reached through the two Joy names above.
  if (int a = ParseSuffix(name, "Joy Axis ", 3, 7); a >= 0) { out = AnyJoyAxis(a - 1); return true; }
  if (int b = ParseSuffix(name, "Joy Button ", 0, JOYSTICK_BUTTON_COUNT - 1); b >= 0) {
    out = Input::GetKey(JoystickButton(0, b)) ? 1.0f : 0.0f;
    return true;
  }
  return false;
}

float Axis(std::string_view name, bool raw) {
  detail::EnsureInputSystem();
  float v = 0.0f;
  if (ReadAxis(name, raw, v)) return v;
  auto& s = S();
  // Logged once per name, since axes are usually read every frame. Clear empties the set, and the
  // name is then reported again.
  if (s.reportedUnknown.find(name) == s.reportedUnknown.end()) {
    s.reportedUnknown.emplace(name);
    Log::Error("Input axis \"" + std::string(name) + "\" is not set up; it reads 0");
  }
  return 0.0f;
}

void Push(InputEvent e) {
  // The system must be registered, or nothing would drain the queue.
  detail::EnsureInputSystem();
  S().queue.push_back(std::move(e));
}

Touch* FindTouch(int id) {
  for (auto& t : S().touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void SetHeld(int k, bool h) {
  auto& s = S();
  // Acts only on a real change, which keeps heldCount exact and prevents a second down or up mark
  // for the same state.
  if (s.held[static_cast<size_t>(k)] == h) return;
  s.held[static_cast<size_t>(k)] = h;
  s.heldCount += h ? 1 : -1;
  if (h) {
    s.down[static_cast<size_t>(k)] = true;
    s.anyDown = true;
  } else {
    s.up[static_cast<size_t>(k)] = true;
  }
}

// Mirrors a joystick button on both its own code and the "any joystick" code.
void SetKeyState(int k, bool h) {
  SetHeld(k, h);
  if (k >= static_cast<int>(KeyCode::Joystick1Button0)) {
    // The remainder drops which joystick it was and keeps the button number, so "Joy Button N"
    // works for every joystick. One press therefore adds two to heldCount.
    int button = (k - 330) % JOYSTICK_BUTTON_COUNT;
    SetHeld(static_cast<int>(JoystickButton(0, button)), h);
  }
}

bool KeyChangedThisFrame(int k) {
  auto& s = S();
  return s.down[static_cast<size_t>(k)] || s.up[static_cast<size_t>(k)];
}

// Applies one event; false when it must wait for the next frame (its key or finger already
// changed in this one).
bool Apply(const InputEvent& e) {
  auto& s = S();
  switch (e.type) {
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp: {
      bool press = e.type == InputEvent::Type::KeyDown;
      if (s.held[static_cast<size_t>(e.code)] == press) return true;  // repeat or stray release
      // A press and release queued together are spread over two frames: the press applies now and
      // the release next frame, so GetKeyDown and GetKeyUp each report it.
      if (KeyChangedThisFrame(e.code)) return false;
      SetKeyState(e.code, press);
      return true;
    }
    case InputEvent::Type::MousePosition:
      // A plain position derives the motion itself: from (100, 100) to (110, 95) adds (10, -5).
      // QueueMouseMotion has already queued its own delta, and adding the difference too would
      // count the motion twice.
      if (e.value == 0.0f) s.mouseDelta += e.vec - s.mousePos;  // value 1: the motion came as a delta
      s.mousePos = e.vec;
      return true;
    case InputEvent::Type::MouseDelta:
      s.mouseDelta += e.vec;
      return true;
    case InputEvent::Type::Scroll:
      s.scroll += e.vec;
      return true;
    case InputEvent::Type::TouchBegin: {
      if (Touch* t = FindTouch(e.code)) {
        // A finger id reused right after its release waits until BeginFrame has removed the ended
        // touch, then begins as a new one. For a finger already down and past Began, the repeat is
        // dropped.
        if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended) return false;
        return true;
      }
      Touch t;
      t.fingerId = e.code;
      t.position = e.vec;
      t.phase = TouchPhase::Began;
      s.touches.push_back(t);
      return true;
    }
    case InputEvent::Type::TouchMove: {
      Touch* t = FindTouch(e.code);
      // Moves and ends of an unknown finger are consumed without effect, so they cannot block the
      // queue.
      if (!t) return true;
      if (t->phase == TouchPhase::Ended) return false;
      // Several moves in a frame add up, so the delta spans from the frame's start position to the
      // latest one.
      t->deltaPosition += e.vec - t->position;
      t->position = e.vec;
      // A touch that moves in its first frame still reports Began, so its start is not missed.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return true;
    }
    case InputEvent::Type::TouchEnd: {
      Touch* t = FindTouch(e.code);
      if (!t) return true;
      // A quick tap is Began in one frame, Ended in the next and removed in the one after.
      if (t->phase == TouchPhase::Began) return false;  // let the touch be seen as begun first
      t->phase = TouchPhase::Ended;
      return true;
    }
    case InputEvent::Type::JoyAxis:
      // Indexes without a check, relying on SetJoystickAxis having refused numbers out of range.
      s.joyAxes[static_cast<size_t>(e.code)][static_cast<size_t>(e.axis)] = std::clamp(e.value, -1.0f, 1.0f);
      return true;
    case InputEvent::Type::Text:
      s.text += e.text;
      return true;
  }
  return true;
}

class InputSystem final : public EngineSystem {
 public:
  int SystemOrder() const override { return -1000; }
  // The order matters: last frame's marks are cleared before new events set them, and the axes are
  // smoothed after the queue has updated the held keys.
  void BeginFrame() override {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.anyDown = false;
    s.mouseDelta = {};
    s.scroll = {};
    s.text.clear();
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
      // Every remaining touch starts as Stationary, and a move event in this frame turns it into
      // Moved.
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = {};
    }
    while (!s.queue.empty()) {
      // Stops at the first event that must wait instead of skipping it, which preserves the order
      // of everything queued behind it.
      if (!Apply(s.queue.front())) break;
      s.queue.pop_front();
    }
    // Unscaled time keeps the axes responding when game time is slowed or stopped.
    float dt = Time::unscaledDeltaTime();
    s.smoothHorizontal = Smooth(s.smoothHorizontal, RawHorizontal(), dt);
    s.smoothVertical = Smooth(s.smoothVertical, RawVertical(), dt);
    // Applied each frame, so a change made through Cursor reaches the window at the next
    // BeginFrame.
    detail::ApplyCursorToWindow(s.lock, s.cursorVisible);
  }
  void OnEngineReset() override { InputSimulator::Clear(); }
};

}  // namespace

namespace detail {
void EnsureInputSystem() {
  // A static object, not a heap one: it is registered once (the engine keeps its address) and
  // destroyed at exit after the engine's list, so nothing is leaked and nothing dangles.
  static InputSystem instance;
  static const bool registered = [] {
    Engine::AddSystem(&instance);
    return true;
  }();
  (void)registered;
}

// Motion is sent apart from position, so it counts even when the position stays the same.
void QueueMouseMotion(Vector2 position, Vector2 delta) {
  InputEvent d(InputEvent::Type::MouseDelta);
  d.vec = delta;
  Push(std::move(d));
  InputEvent p(InputEvent::Type::MousePosition);
  p.vec = position;
  // Marks the position as one whose motion has already been counted.
  p.value = 1.0f;
  Push(std::move(p));
}

void QueueScroll(Vector2 delta) { InputSimulator::Scroll(delta); }
void QueueText(std::string text) { InputSimulator::TypeText(std::move(text)); }
void QueueJoyAxis(int joystick, int axis, float value) { InputSimulator::SetJoystickAxis(joystick, axis, value); }
void QueueTouch(int phase, int id, Vector2 p) {
  // Phase 0 begins and 1 moves. Any other value ends the touch, and its position is then not used.
  if (phase == 0) InputSimulator::BeginTouch(id, p);
  else if (phase == 1) InputSimulator::MoveTouch(id, p);
  else InputSimulator::EndTouch(id);
}

void QueueKey(KeyCode key, bool down) {
  // Key events are queued only here, so this check is what lets Apply index the key arrays
  // directly.
  if (!ValidKey(static_cast<int>(key))) return;
  InputEvent e(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp);
  e.code = static_cast<int>(key);
  Push(std::move(e));
}
}  // namespace detail

bool Input::GetKey(KeyCode key) {
  detail::EnsureInputSystem();
  int k = static_cast<int>(key);
  return ValidKey(k) && S().held[static_cast<size_t>(k)];
}
bool Input::GetKeyDown(KeyCode key) {
  detail::EnsureInputSystem();
  int k = static_cast<int>(key);
  return ValidKey(k) && S().down[static_cast<size_t>(k)];
}
bool Input::GetKeyUp(KeyCode key) {
  detail::EnsureInputSystem();
  int k = static_cast<int>(key);
  return ValidKey(k) && S().up[static_cast<size_t>(k)];
}

static KeyCode KeyByName(std::string_view name) {
  KeyCode k = KeyCode::None;
  if (!ParseKeyCode(name, k)) {
    auto& s = S();
    std::string key = "key:" + std::string(name);
    // insert reports whether the name was new, so the test and the remembering are one step.
    if (s.reportedUnknown.insert(key).second) Log::Error("Input key \"" + std::string(name) + "\" is unknown; it reads false");
  }
  return k;
}
bool Input::GetKey(std::string_view name) { return GetKey(KeyByName(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(KeyByName(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(KeyByName(name)); }

bool Input::anyKey() {
  detail::EnsureInputSystem();
  return S().heldCount > 0;
}
bool Input::anyKeyDown() {
  detail::EnsureInputSystem();
  return S().anyDown;
}

static KeyCode MouseKey(int button) {
  if (button < 0 || button > 6) return KeyCode::None;
  // Relies on the mouse codes being consecutive: button 2 is Mouse0 + 2.
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
bool Input::GetMouseButton(int b) { return GetKey(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return GetKeyDown(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return GetKeyUp(MouseKey(b)); }
Vector3 Input::mousePosition() { return {S().mousePos.x, S().mousePos.y, 0.0f}; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of range (" + std::to_string(t.size()) + " touches)");
    // A bad index is logged and gives a default Touch. Valid ones are copies, so a caller may keep
    // one across frames.
    return {};
  }
  return t[static_cast<size_t>(index)];
}
bool Input::touchSupported() { return true; }

float Input::GetAxis(std::string_view name) { return Axis(name, false); }
float Input::GetAxisRaw(std::string_view name) { return Axis(name, true); }
bool Input::IsAxisName(std::string_view name) {
  float v = 0.0f;
  // Asks ReadAxis directly, so probing for a name logs nothing.
  return ReadAxis(name, true, v);
}
std::vector<std::string> Input::GetJoystickNames() { return S().joystickNames; }
Vector3 Input::acceleration() { return S().acceleration; }
// The reference stays tied to the live string, which BeginFrame clears. Copy it to keep the text
// longer.
const std::string& Input::inputString() { return S().text; }

CursorLockMode Cursor::lockState() { return S().lock; }
void Cursor::SetLockState(CursorLockMode mode) {
  // The mode reaches the window only through BeginFrame, so the system has to be registered even
  // if no input is ever read.
  detail::EnsureInputSystem();
  S().lock = mode;
}
bool Cursor::visible() { return S().cursorVisible; }
void Cursor::SetVisible(bool v) {
  detail::EnsureInputSystem();
  S().cursorVisible = v;
}

void InputSimulator::PressKey(KeyCode key) { detail::QueueKey(key, true); }
void InputSimulator::ReleaseKey(KeyCode key) { detail::QueueKey(key, false); }
void InputSimulator::SetMousePosition(Vector2 p) {
  InputEvent e(InputEvent::Type::MousePosition);
  e.vec = p;
  Push(std::move(e));
}
void InputSimulator::MoveMouse(Vector2 d) {
  // Adds motion without changing mousePosition, unlike SetMousePosition, which changes both.
  InputEvent e(InputEvent::Type::MouseDelta);
  e.vec = d;
  Push(std::move(e));
}
void InputSimulator::Scroll(Vector2 d) {
  InputEvent e(InputEvent::Type::Scroll);
  e.vec = d;
  Push(std::move(e));
}
void InputSimulator::BeginTouch(int id, Vector2 p) {
  InputEvent e(InputEvent::Type::TouchBegin);
  e.code = id;
  e.vec = p;
  Push(std::move(e));
}
void InputSimulator::MoveTouch(int id, Vector2 p) {
  InputEvent e(InputEvent::Type::TouchMove);
  e.code = id;
  e.vec = p;
  Push(std::move(e));
}
void InputSimulator::EndTouch(int id) {
  InputEvent e(InputEvent::Type::TouchEnd);
  e.code = id;
  Push(std::move(e));
}
void InputSimulator::SetJoystickAxis(int joystick, int axis, float value) {
  if (joystick < 1 || joystick > MAX_JOYSTICKS || axis < 1 || axis > MAX_JOY_AXES) {
    Log::Error("InputSimulator::SetJoystickAxis: joystick " + std::to_string(joystick) + " axis " + std::to_string(axis) +
               " is out of range (joysticks 1..8, axes 1..7)");
    return;
  }
  InputEvent e(InputEvent::Type::JoyAxis);
  // Callers count from 1 and the array from 0: joystick 1, axis 3 is stored at [0][2].
  e.code = joystick - 1;
  e.axis = axis - 1;
  e.value = value;
  Push(std::move(e));
}
void InputSimulator::SetJoystickNames(std::vector<std::string> names) {
  detail::EnsureInputSystem();
  // Takes effect at once, not through the queue, as does SetAcceleration.
  S().joystickNames = std::move(names);
}
void InputSimulator::TypeText(std::string text) {
  InputEvent e(InputEvent::Type::Text);
  e.text = std::move(text);
  Push(std::move(e));
}
void InputSimulator::SetAcceleration(Vector3 a) {
  detail::EnsureInputSystem();
  S().acceleration = a;
}
void InputSimulator::Clear() {
  auto& s = S();
  // Held keys are dropped without an up mark, so GetKeyUp does not report them.
  s.held.fill(false);
  s.down.fill(false);
  s.up.fill(false);
  s.heldCount = 0;
  s.anyDown = false;
  s.mousePos = {};
  s.mouseDelta = {};
  s.scroll = {};
  s.touches.clear();
  for (auto& j : s.joyAxes) j.fill(0.0f);
  s.joystickNames.clear();
  s.acceleration = {0, 0, -1};
  s.text.clear();
  s.smoothHorizontal = s.smoothVertical = 0.0f;
  s.lock = CursorLockMode::None;
  s.cursorVisible = true;
  // Events still waiting are discarded too, so none of them reaches the first frame after a reset.
  s.queue.clear();
  s.reportedUnknown.clear();
}

}  // namespace fp
