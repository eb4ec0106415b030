#pragma once
// Rendering in the frame: after LateUpdate every enabled camera renders in depth order; at the end
// of the frame the picture is shown (window) and queued screenshots are written. The device is the
// null device (keeps state, draws nothing) until GraphicsDevice opens a window or an offscreen
// GL context.
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"

namespace fp {

class RenderSystem {
 public:
  // Makes sure the render step takes part in the frame (every render component calls it).
  static void Ensure();
  // Frames rendered and cameras drawn since the last engine reset.
  static int framesRendered();
  static int camerasRendered();
};

// What the cameras of the last render step could see. Every camera render of a frame (the step's
// enabled cameras, and any camera rendered explicitly, into a texture or not) leaves its view
// frustum, from the projection and pose it rendered with, and its culling mask; the render step
// hands them on when it ends, for the next frame to ask. Nothing is drawn or listed for it, so a
// null device answers as a window does.
class RenderVisibility {
 public:
  // Whether any camera rendered in the last render step. When none did (before the first, or in
  // a scene without cameras) nothing counts as culled: every renderer is taken as seen.
  static bool anyViewer();
  // Whether world bounds are inside or cross the view (near and far planes included) of one of
  // those cameras that shows them: a camera whose culling mask has their layer draws them, and a
  // shadow caster's shadow falls into the view of every camera that draws anything (a culling
  // mask other than 0), whatever the layers.
  static bool InView(const Bounds& bounds, int layer, bool castsShadows);
  // Where a sphere lies against the views of those cameras that show some of the renderers it
  // holds (drawn on the given layers, a mask; or any camera that draws anything, when one of
  // them casts shadows): outside every one of them, wholly inside one, or partly in.
  enum class Sight { Unseen, Seen, Partly };
  static Sight SphereView(const Vector3& center, float radius, int layers, bool casters);
};

class GraphicsDevice {
 public:
  // Opens a visible window with an OpenGL 3.3 core context and switches to the GL device. The
  // Screen takes the window's size. False (with the reason in lastError and the log) when no
  // display or GL can be had; the null device stays.
  static bool OpenWindow(const std::string& title, int width, int height, bool fullScreen = false);
  // The same with a hidden window: works headless with SDL_VIDEODRIVER=offscreen (EGL).
  static bool OpenOffscreen(int width, int height);
  // Back to the null device; GPU copies of meshes and textures are dropped.
  static void Close();
  static bool isOpen();
  static bool isGpu();
  // "null" or the GL renderer string.
  static std::string deviceName();
  static const std::string& lastError();
};

class ScreenCapture {
 public:
  // Writes the screen as a PNG at the end of this frame (after everything rendered); superSize
  // scales it up by pixel repetition.
  static void CaptureScreenshot(const std::string& path, int superSize = 1);
  // The last rendered screen image now (row 0 at the bottom); empty on the null device.
  static std::vector<Color32> ReadScreen(int& width, int& height);
  // Writes the last rendered screen now; false (error logged) on the null device or I/O failure.
  static bool WriteScreenshot(const std::string& path, int superSize = 1);
};

}  // namespace fp
