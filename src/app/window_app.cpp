/*
 * Drives the engine's frames, either in a live window or offscreen for a picture. Each entry point
 * opens a graphics device, gives the canvas and the debug GUI the same size, runs frames and
 * closes the device again. The windowed loop passes measured time to each frame, while the
 * screenshot runs step a fixed 1/60 s, so their game time does not depend on the machine's speed.
 */
#include "app/window_app.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "engine/ui/input_ui_source.h"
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
  // Does nothing while there is no event system or the current one is already fed. On a change the
  // old system lets go of uiInput before the new one gets it, so the two never share the source.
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
    // Leaves before the frame runs, so a closed window or a quit request gets no further update.
    if (ev.quit || Engine::quitRequested()) break;
    if (ev.resized) {
      Screen::SetResolution(ev.width, ev.height, Screen::fullScreen());
      // The canvas size is set first because the debug GUI's size is read back from it.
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
    // A measured time of zero, possible when two passes fall on the same clock tick, is replaced
    // by 1/60 s so that game time still advances.
    Engine::Frame(dt > 0.0f ? dt : 1.0f / 60.0f);
    if (quitOnEscape && Input::GetKeyDown(KeyCode::Escape)) break;
  }
  if (EventSystem* es = fed.get()) es->SetInputSource(nullptr);  // uiInput ends here
  GraphicsDevice::Close();
  return 0;
}

int RunScreenshot(const std::string& file, int frames) {
  if (!GraphicsDevice::OpenOffscreen(1280, 720)) {
    Log::Error("No offscreen OpenGL context for the screenshot: " + GraphicsDevice::lastError());
    return 1;
  }
  Canvas::SetScreenSize(Vector2(1280, 720));
  DebugGui::SetDisplaySize(Canvas::screenSize());
  // The loaded scenes as the window would show them at that frame: the title, then the menus.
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
  // Gives the scene 3600 frames of 1/60 s, one minute of game time, to become active. Leaving
  // early keeps `waited` below 3600, which is how success is recognised afterwards; a scene
  // already active costs no frame here.
  for (; waited < 3600; ++waited) {
    Scene* active = SceneManager::GetActiveScene();
    if (active && active->name() == scene) break;
    Engine::RunFrames(1, 1.0f / 60.0f);
  }
  bool ok = waited < 3600;
  if (!ok) Log::Error("The scene '" + scene + "' never became active");
  // At least one frame runs even for a count of zero or less, so the scene is drawn before the
  // picture is taken.
  if (ok) Engine::RunFrames(frames < 1 ? 1 : frames, 1.0f / 60.0f);
  ok = ok && ScreenCapture::WriteScreenshot(file);
  GraphicsDevice::Close();
  if (ok) Log::Info("Screenshot written to " + file);
  return ok ? 0 : 1;
}

}  // namespace fp
