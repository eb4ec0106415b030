#include "app/window_app.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "engine/imgui/debug_gui.h"
#include "engine/input/input.h"
#include "engine/input/sdl_events.h"
#include "engine/math/perlin.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"

namespace fp {
namespace {

// Flies with W A S D (Q / E down and up, Shift faster); looks around while the right mouse
// button is held, or all the time with the cursor locked (L toggles the lock).
class FlyCamera : public MonoBehaviour {
 public:
  float speed = 12.0f;
  float lookSpeed = 3.0f;
  float yaw = 0.0f, pitch = 15.0f;

  void Update() override {
    if (Input::GetKeyDown(KeyCode::L))
      Cursor::SetLockState(Cursor::lockState() == CursorLockMode::Locked ? CursorLockMode::None : CursorLockMode::Locked);
    if (Input::GetMouseButton(1) || Cursor::lockState() == CursorLockMode::Locked) {
      yaw += Input::GetAxis("Mouse X") * lookSpeed;
      pitch = Mathf::Clamp(pitch - Input::GetAxis("Mouse Y") * lookSpeed, -89.0f, 89.0f);
    }
    Transform* t = transform();
    t->SetRotation(Quaternion::Euler(pitch, yaw, 0));
    Vector3 move = t->forward() * Input::GetAxis("Vertical") + t->right() * Input::GetAxis("Horizontal");
    if (Input::GetKey(KeyCode::E)) move += Vector3::up();
    if (Input::GetKey(KeyCode::Q)) move -= Vector3::up();
    float s = speed * (Input::GetKey(KeyCode::LeftShift) ? 3.0f : 1.0f);
    t->SetPosition(t->position() + move * (s * Time::deltaTime()));
  }
};

// A panel at the top-left with a title label and a button that counts its clicks.
void BuildTestUi(UiInputSource* source) {
  auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  es->SetInputSource(source);
  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<GraphicRaycaster>();
  Transform* root = canvasGo->transform();

  RectTransform* panel = MakeTopLeftRect("Panel", root, {20, 20}, {300, 130});
  panel->gameObject()->AddComponent<Image>()->SetColor(Color(0.05f, 0.07f, 0.1f, 0.7f));
  AddLabel(MakeTopLeftRect("Title", panel, {14, 10}, {272, 34}), "Flagpoint render test", 22, TextAnchor::MiddleLeft);

  RectTransform* buttonRt = MakeTopLeftRect("Button", panel, {14, 60}, {200, 52});
  auto* buttonImage = buttonRt->gameObject()->AddComponent<Image>();
  buttonImage->SetColor(Color(0.15f, 0.35f, 0.9f, 1.0f));
  auto* button = buttonRt->gameObject()->AddComponent<Button>();
  button->targetGraphic = buttonImage;
  RectTransform* captionRt = MakeTopLeftRect("Caption", buttonRt, {0, 0}, {200, 52});
  Text* caption = AddLabel(captionRt, "Click me", 22, TextAnchor::MiddleCenter);
  Ref<Text> captionRef = caption;
  auto clicks = std::make_shared<int>(0);
  button->onClick.AddListener([captionRef, clicks] {
    if (Text* t = captionRef.get()) t->SetText("Clicked " + std::to_string(++*clicks));
  });
}

}  // namespace

void InputUiSource::Poll(std::vector<UiInputEvent>& out) {
  if (Time::frameCount() == lastFrame_) return;
  lastFrame_ = Time::frameCount();
  // Input's pixels are the window's; the canvases' screen may be sized differently.
  Vector2 scale(Canvas::screenSize().x / static_cast<float>(std::max(1, Screen::width())),
                Canvas::screenSize().y / static_cast<float>(std::max(1, Screen::height())));
  Vector3 m = Input::mousePosition();
  Vector2 p(m.x * scale.x, m.y * scale.y);
  auto push = [&](UiInputEvent::Type type) -> UiInputEvent& {
    UiInputEvent e;
    e.type = type;
    e.position = p;
    out.push_back(std::move(e));
    return out.back();
  };
  // A locked cursor looks around and fires: it points at no widget (its position is frozen).
  const bool pointing = Cursor::lockState() != CursorLockMode::Locked;
  if (pointing && (!hasPosition_ || p != lastPosition_)) push(UiInputEvent::Type::PointerMove);
  hasPosition_ = true;
  lastPosition_ = p;
  static constexpr PointerButton BUTTONS[3] = {PointerButton::Left, PointerButton::Right, PointerButton::Middle};
  for (int b = 0; pointing && b < 3; ++b) {
    if (Input::GetMouseButtonDown(b)) push(UiInputEvent::Type::PointerDown).button = BUTTONS[b];
    if (Input::GetMouseButtonUp(b)) push(UiInputEvent::Type::PointerUp).button = BUTTONS[b];
  }
  Vector2 wheel = Input::mouseScrollDelta();
  if (wheel != Vector2::zero()) push(UiInputEvent::Type::Scroll).scrollDelta = wheel;

  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl) ||
                    Input::GetKey(KeyCode::LeftCommand) || Input::GetKey(KeyCode::RightCommand);
  static constexpr std::pair<KeyCode, UiKey> KEYS[] = {
      {KeyCode::Backspace, UiKey::Backspace}, {KeyCode::Delete, UiKey::Delete},   {KeyCode::LeftArrow, UiKey::Left},
      {KeyCode::RightArrow, UiKey::Right},    {KeyCode::UpArrow, UiKey::Up},       {KeyCode::DownArrow, UiKey::Down},
      {KeyCode::Home, UiKey::Home},           {KeyCode::End, UiKey::End},         {KeyCode::Return, UiKey::Return},
      {KeyCode::KeypadEnter, UiKey::Return},  {KeyCode::Escape, UiKey::Escape},   {KeyCode::Tab, UiKey::Tab},
  };
  for (const auto& [code, key] : KEYS)
    if (Input::GetKeyDown(code)) push(UiInputEvent::Type::Key).key = UiKeyEvent{key, shift, ctrl};
  // A plain "a" arrives as typed text; only the shortcut is a key.
  if (ctrl && Input::GetKeyDown(KeyCode::A)) push(UiInputEvent::Type::Key).key = UiKeyEvent{UiKey::A, shift, ctrl};
  if (!Input::inputString().empty()) push(UiInputEvent::Type::Text).text = Input::inputString();
}

void BuildRenderTestScene(UiInputSource* ui, const std::function<void()>& populate) {
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Exponential;
  RenderSettings::fogDensity = 0.006f;
  RenderSettings::fogColor = Color(0.62f, 0.72f, 0.85f, 1.0f);
  RenderSettings::ambientSkyColor = Color(0.45f, 0.5f, 0.6f, 1.0f);
  RenderSettings::ambientEquatorColor = Color(0.35f, 0.35f, 0.35f, 1.0f);
  RenderSettings::ambientGroundColor = Color(0.2f, 0.18f, 0.15f, 1.0f);

  // Terrain: rolling hills from gradient noise, grass with rock on the heights.
  auto data = std::make_shared<TerrainData>();
  data->SetHeightmapResolution(65);
  data->size = Vector3(200, 12, 200);
  std::vector<std::vector<float>> h(65, std::vector<float>(65));
  for (int y = 0; y < 65; ++y)
    for (int x = 0; x < 65; ++x) h[static_cast<size_t>(y)][static_cast<size_t>(x)] = Perlin::Noise2D(static_cast<float>(x) * 0.07f, static_cast<float>(y) * 0.07f);
  data->SetHeights(0, 0, h);
  auto grass = std::make_shared<TerrainLayer>();
  grass->tint = Color(0.35f, 0.55f, 0.25f, 1.0f);
  auto rock = std::make_shared<TerrainLayer>();
  rock->tint = Color(0.5f, 0.47f, 0.42f, 1.0f);
  data->terrainLayers = {grass, rock};
  data->SetAlphamapResolution(32);
  std::vector<std::vector<std::vector<float>>> alpha(32, std::vector<std::vector<float>>(32));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float r = Mathf::Clamp01((data->GetInterpolatedHeight(x / 31.0f, y / 31.0f) / data->size.y - 0.55f) * 4.0f);
      alpha[static_cast<size_t>(y)][static_cast<size_t>(x)] = {1.0f - r, r};
    }
  data->SetAlphamaps(0, 0, alpha);
  auto* terrainGo = GameObject::Create("Terrain");
  terrainGo->transform()->SetPosition({-100, 0, -100});
  terrainGo->AddComponent<Terrain>()->terrainData = data;

  // The ground's collider, so soldiers find the ground under them.
  Terrain* terrain = terrainGo->GetComponent<Terrain>();
  {
    std::vector<float> samples;
    samples.reserve(65 * 65);
    for (const auto& row : h) samples.insert(samples.end(), row.begin(), row.end());
    terrainGo->AddComponent<TerrainCollider>()->SetHeights(65, 65, std::move(samples), data->size);
  }

  if (populate) {
    populate();
  } else {
    // Two teams of boxes facing each other.
    const Color teamColors[2] = {Color(0.15f, 0.35f, 0.9f, 1.0f), Color(0.85f, 0.15f, 0.12f, 1.0f)};
    for (int team = 0; team < 2; ++team) {
      auto mat = Material::Lit(teamColors[team]);
      for (int i = 0; i < 6; ++i) {
        GameObject* box = CreatePrimitive(PrimitiveType::Cube, team == 0 ? "BlueBox" : "RedBox");
        Vector3 p(static_cast<float>(i - 3) * 4.0f + 2.0f, 0, team == 0 ? -12.0f : 12.0f);
        float size = 1.5f + static_cast<float>(i % 3) * 0.5f;
        p.y = terrain->SampleHeight(p) + size * 0.5f;
        box->transform()->SetPosition(p);
        box->transform()->SetLocalScale({size, size, size});
        box->transform()->SetEulerAngles({0, static_cast<float>(i) * 17.0f, 0});
        box->GetComponent<MeshRenderer>()->SetSharedMaterial(mat);
      }
    }
  }

  auto* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  auto* light = sun->AddComponent<Light>();
  light->type = LightType::Directional;
  light->color = Color(1.0f, 0.95f, 0.85f, 1.0f);
  light->intensity = 1.0f;
  RenderSettings::sun = light;

  auto* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  Vector3 camPos(0, 0, -18);
  camPos.y = terrain->SampleHeight(camPos) + 4.0f;
  camGo->transform()->SetPosition(camPos);
  auto* cam = camGo->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = RenderSettings::fogColor;
  cam->farClipPlane = 500.0f;
  camGo->AddComponent<FlyCamera>();

  BuildTestUi(ui);
}

int RunWindowed(int frames, const std::function<void()>& eachFrame, const std::function<bool()>& escapeQuits) {
  if (!GraphicsDevice::OpenWindow("Flagpoint", 1280, 720)) return 1;
  Log::Info("Window open: " + GraphicsDevice::deviceName() +
            " (W A S D walk, mouse looks, left button fires, right button aims, Space jumps, L frees the cursor, Escape quits)");
  Canvas::SetScreenSize(Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
  DebugGui::SetDisplaySize(Canvas::screenSize());
  InputUiSource uiInput;
  // The window's mouse and keys reach the current event system, also one that comes with a
  // later scene or the manager object.
  Ref<EventSystem> fed;
  auto feed = [&] {
    EventSystem* es = EventSystem::current();
    if (!es || es == fed.get()) return;
    if (EventSystem* old = fed.get()) old->SetInputSource(nullptr);
    es->SetInputSource(&uiInput);
    fed = es;
  };
  auto last = std::chrono::steady_clock::now();
  for (int n = 0; frames < 0 || n < frames; ++n) {
    WindowEvents ev = PumpWindowEvents();
    if (ev.quit || Engine::quitRequested()) break;
    if (ev.resized) {
      Screen::SetResolution(ev.width, ev.height, Screen::fullScreen());
      Canvas::SetScreenSize(Vector2(static_cast<float>(ev.width), static_cast<float>(ev.height)));
      DebugGui::SetDisplaySize(Canvas::screenSize());
    }
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (Input::GetKeyDown(KeyCode::L))
      Cursor::SetLockState(Cursor::lockState() == CursorLockMode::Locked ? CursorLockMode::None : CursorLockMode::Locked);
    if (eachFrame) eachFrame();
    feed();
    // Asked before the frame: a frame whose Escape opens a pause menu does not also quit.
    const bool quitOnEscape = !escapeQuits || escapeQuits();
    Engine::Frame(dt > 0.0f ? dt : 1.0f / 60.0f);
    if (quitOnEscape && Input::GetKeyDown(KeyCode::Escape)) break;
  }
  if (EventSystem* es = fed.get()) es->SetInputSource(nullptr);  // uiInput ends here
  GraphicsDevice::Close();
  return 0;
}

int RunScreenshot(const std::string& file, int frames, const std::function<void()>& populate) {
  if (!GraphicsDevice::OpenOffscreen(1280, 720)) return 1;
  Canvas::SetScreenSize(Vector2(1280, 720));
  DebugGui::SetDisplaySize(Canvas::screenSize());
  BuildRenderTestScene(nullptr, populate);
  Engine::RunFrames(frames < 1 ? 1 : frames, 1.0f / 60.0f);
  bool ok = ScreenCapture::WriteScreenshot(file);
  GraphicsDevice::Close();
  if (ok) Log::Info("Screenshot written to " + file);
  return ok ? 0 : 1;
}

int RunSceneScreenshot(const std::string& file, const std::string& scene, int frames) {
  if (!GraphicsDevice::OpenOffscreen(1280, 720)) return 1;
  Canvas::SetScreenSize(Vector2(1280, 720));
  DebugGui::SetDisplaySize(Canvas::screenSize());
  int waited = 0;
  for (; waited < 3600; ++waited) {
    Scene* active = SceneManager::GetActiveScene();
    if (active && active->name() == scene) break;
    Engine::RunFrames(1, 1.0f / 60.0f);
  }
  bool ok = waited < 3600;
  if (!ok) Log::Error("The scene '" + scene + "' never became active");
  if (ok) Engine::RunFrames(frames < 1 ? 1 : frames, 1.0f / 60.0f);
  ok = ok && ScreenCapture::WriteScreenshot(file);
  GraphicsDevice::Close();
  if (ok) Log::Info("Screenshot written to " + file);
  return ok ? 0 : 1;
}

}  // namespace fp
