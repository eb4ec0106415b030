#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/light.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_overlay.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"

namespace fp {
namespace detail {

void RenderBackend::RenderCamera(Camera& camera, const DrawList&) {
  // The null device draws nothing, but a solid-colour clear of a render texture is kept so
  // read-back shows what the camera was told to clear to.
  if (auto rt = camera.targetTexture(); rt && camera.clearFlags == CameraClearFlags::SolidColor) {
    Rect r = camera.pixelRect();
    auto& px = rt->cpuPixels();
    Color32 c(camera.backgroundColor);
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height) && y < rt->height(); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width) && x < rt->width(); ++x)
        if (x >= 0 && y >= 0) px[static_cast<size_t>(y) * static_cast<size_t>(rt->width()) + static_cast<size_t>(x)] = c;
  }
}

std::vector<Color32> RenderBackend::ReadTarget(RenderTexture* target, int& w, int& h) {
  if (target) {
    w = target->width();
    h = target->height();
    return target->cpuPixels();
  }
  w = h = 0;
  return {};
}

namespace {
struct BackendHolder {
  std::unique_ptr<RenderBackend> active = std::make_unique<RenderBackend>();
};
BackendHolder& Holder() {
  static auto* h = new BackendHolder();  // outlives static assets destroyed at exit
  return *h;
}
}  // namespace

RenderBackend& Backend() { return *Holder().active; }
void SetBackend(std::unique_ptr<RenderBackend> b) { Holder().active = b ? std::move(b) : std::make_unique<RenderBackend>(); }

void CollectDraws(Camera& camera, DrawList& out) {
  for (Renderer* r : Renderer::All()) {
    // A renderer switched off by a draw before it leaves a hole until the list is read again.
    GameObject* go = r ? r->gameObject() : nullptr;
    if (!go || !r->isActiveAndEnabled()) continue;
    if ((camera.cullingMask & (1 << go->layer())) == 0) continue;
    if (r->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
    r->CollectDraws(camera, out);
  }
}

}  // namespace detail

namespace {

// A camera render's view: the six planes (a, b, c, d: a*x + b*y + c*z + d >= 0 inside) of its
// clip volume in world space, and its culling mask.
struct Viewer {
  float planes[6][4];
  int cullingMask = -1;
};

// The views of the camera renders of the frame so far, and those of the last render step.
struct Viewers {
  std::vector<Viewer> collecting;
  std::vector<Viewer> seen;
};
Viewers& Views() {
  static Viewers v;
  return v;
}

// The planes of clip = viewProjection * (p, 1) lying within -w..w on each axis (depth -1..1):
// row 3 plus or minus row 0 (left, right), row 1 (bottom, top) and row 2 (near, far).
Viewer ViewOf(const Camera& cam) {
  const Matrix4x4 m = cam.projectionMatrix() * cam.worldToCameraMatrix();
  Viewer v;
  v.cullingMask = cam.cullingMask;
  for (int axis = 0; axis < 3; ++axis)
    for (int side = 0; side < 2; ++side) {
      const float sign = side == 0 ? 1.0f : -1.0f;
      float* plane = v.planes[axis * 2 + side];
      for (int c = 0; c < 4; ++c) plane[c] = m(3, c) + sign * m(axis, c);
      // Unit normals, so that a plane's value at a point is its distance (for spheres).
      const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
      if (length > 0.0f)
        for (int c = 0; c < 4; ++c) plane[c] /= length;
    }
  return v;
}

// Whether the box is on the inner side of every plane, or crosses it. (A box near a corner of the
// view, outside it but not wholly beyond any one plane, counts as in view: cheap and on the safe
// side.)
bool Overlaps(const Viewer& v, const Bounds& b) {
  const Vector3 c = b.center, e = b.extents;
  for (const auto& p : v.planes) {
    const float distance = p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3];
    const float reach = std::fabs(p[0]) * e.x + std::fabs(p[1]) * e.y + std::fabs(p[2]) * e.z;
    if (distance + reach < 0.0f) return false;
  }
  return true;
}

struct RenderState {
  int frames = 0;
  int cameras = 0;
  Camera* current = nullptr;
  struct Shot {
    std::string path;
    int superSize = 1;
  };
  std::vector<Shot> shots;
  std::string lastError;
  bool open = false;
};
RenderState& RS() {
  static RenderState s;
  return s;
}

struct OverlaySourceEntry {
  int id = 0;
  OverlayStage stage = OverlayStage::Ui;
  int order = 0;
  ScreenOverlays::Source source;
};
struct OverlayState {
  std::vector<OverlaySourceEntry> sources;  // sorted by stage, then order, then id
  int nextId = 1;
  int lastCommands = 0;
  int frameCommands = 0;
  OverlayBatch batch;
};
OverlayState& OS() {
  static auto* s = new OverlayState();  // sources are added from static initialisers of other libraries
  return *s;
}

// Asks every source of a stage for its triangles and draws them; a throwing source is logged and
// skipped so one broken overlay does not take the frame down.
void DrawOverlays(OverlayStage stage) {
  if (!detail::Backend().isGpu()) return;
  auto& os = OS();
  auto sources = os.sources;  // a source may add or remove sources
  for (const auto& e : sources) {
    if (e.stage != stage || !e.source) continue;
    os.batch.Clear();
    try {
      e.source(os.batch);
      if (os.batch.commands.empty()) continue;
      detail::Backend().DrawOverlay(os.batch);
      os.frameCommands += static_cast<int>(os.batch.commands.size());
    } catch (...) {
      Log::CurrentException("drawing a screen overlay");
    }
  }
}

void RenderOne(Camera& cam) {
  auto& s = RS();
  Camera::onPreCull().InvokeGuarded([](std::exception_ptr) { Log::CurrentException("a camera's pre-cull listener"); }, &cam);
  detail::DrawList draws;
  // Only a device that draws needs the draw list: without one, building it (skinning included)
  // would be work nothing reads.
  if (detail::Backend().isGpu()) detail::CollectDraws(cam, draws);
  Camera* prev = s.current;
  s.current = &cam;
  try {
    detail::Backend().RenderCamera(cam, draws);
  } catch (...) {
    Log::CurrentException("rendering camera " + (cam.gameObject() ? cam.gameObject()->name() : std::string("?")));
  }
  s.current = prev;
  Views().collecting.push_back(ViewOf(cam));
  cam.CountRender();
  ++s.cameras;
  Camera::onPostRender().InvokeGuarded([](std::exception_ptr) { Log::CurrentException("a camera's post-render listener"); }, &cam);
}

class RenderStep final : public EngineSystem {
 public:
  int SystemOrder() const override { return 0; }
  void Render() override {
    OS().frameCommands = 0;
    for (Camera* cam : Camera::allCameras()) RenderOne(*cam);
    DrawOverlays(OverlayStage::Ui);
    ++RS().frames;
    // What this frame's cameras saw is what the next frame asks about.
    Viewers& v = Views();
    v.seen.swap(v.collecting);
    v.collecting.clear();
  }
  void EndFrame() override {
    DrawOverlays(OverlayStage::Debug);
    OS().lastCommands = OS().frameCommands;
    OS().frameCommands = 0;
    auto shots = std::move(RS().shots);
    RS().shots.clear();
    for (const auto& shot : shots) ScreenCapture::WriteScreenshot(shot.path, shot.superSize);
    detail::Backend().Present();
  }
  void OnEngineReset() override {
    RS().frames = 0;
    RS().cameras = 0;
    RS().shots.clear();
    Views().collecting.clear();
    Views().seen.clear();
    RenderSettings::Reset();
  }
};

}  // namespace

// Exposed to camera.cpp.
namespace detail {
void RenderCameraNow(Camera& cam) {
  RenderSystem::Ensure();
  RenderOne(cam);
}
Camera* CurrentCamera() { return RS().current; }
}  // namespace detail

void RenderSystem::Ensure() {
  // A static object, not a heap one: it is registered once (the engine keeps its address) and
  // destroyed at exit after the engine's list, so nothing is leaked and nothing dangles.
  static RenderStep instance;
  static const bool registered = [] {
    Engine::AddSystem(&instance);
    return true;
  }();
  (void)registered;
}
bool RenderVisibility::anyViewer() { return !Views().seen.empty(); }

namespace {
// Whether a camera's render shows a renderer: it draws the renderer's layer, or it draws anything
// at all and the renderer casts shadows (which fall on what it draws).
bool Shows(const Viewer& v, int layers, bool castsShadows) {
  return (v.cullingMask & layers) != 0 || (castsShadows && v.cullingMask != 0);
}
}  // namespace

bool RenderVisibility::InView(const Bounds& bounds, int layer, bool castsShadows) {
  for (const Viewer& v : Views().seen)
    if (Shows(v, 1 << layer, castsShadows) && Overlaps(v, bounds)) return true;
  return false;
}

RenderVisibility::Sight RenderVisibility::SphereView(const Vector3& c, float radius, int layers, bool casters) {
  Sight sight = Sight::Unseen;
  for (const Viewer& v : Views().seen) {
    if (!Shows(v, layers, casters)) continue;
    bool inside = true, outside = false;
    for (const auto& p : v.planes) {
      const float distance = p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3];
      if (distance < -radius) {
        outside = true;
        break;
      }
      if (distance < radius) inside = false;
    }
    if (outside) continue;
    if (inside) return Sight::Seen;
    sight = Sight::Partly;
  }
  return sight;
}

int RenderSystem::framesRendered() { return RS().frames; }
int RenderSystem::camerasRendered() { return RS().cameras; }

static bool OpenDevice(bool visible, const std::string& title, int w, int h, bool fullScreen) {
  RenderSystem::Ensure();
  GraphicsDevice::Close();
  std::string err;
  auto dev = detail::CreateGlBackend(visible, title, w, h, fullScreen, err);
  if (!dev) {
    RS().lastError = err;
    Log::Error("Could not open the graphics device: " + err);
    return false;
  }
  RS().lastError.clear();
  detail::SetBackend(std::move(dev));
  RS().open = true;
  Screen::SetResolution(w, h, fullScreen);
  return true;
}

bool GraphicsDevice::OpenWindow(const std::string& title, int w, int h, bool fullScreen) {
  return OpenDevice(true, title, w, h, fullScreen);
}
bool GraphicsDevice::OpenOffscreen(int w, int h) { return OpenDevice(false, "Flagpoint (offscreen)", w, h, false); }
void GraphicsDevice::Close() {
  if (!RS().open) return;
  detail::SetBackend(nullptr);
  RS().open = false;
}
bool GraphicsDevice::isOpen() { return RS().open; }
bool GraphicsDevice::isGpu() { return detail::Backend().isGpu(); }
std::string GraphicsDevice::deviceName() { return RS().open ? detail::GlRendererName() : std::string("null"); }
const std::string& GraphicsDevice::lastError() { return RS().lastError; }

int ScreenOverlays::Add(OverlayStage stage, int order, Source source) {
  RenderSystem::Ensure();
  auto& os = OS();
  int id = os.nextId++;
  OverlaySourceEntry e{id, stage, order, std::move(source)};
  auto at = std::find_if(os.sources.begin(), os.sources.end(), [&](const OverlaySourceEntry& o) {
    return o.stage > stage || (o.stage == stage && o.order > order);
  });
  os.sources.insert(at, std::move(e));
  return id;
}

void ScreenOverlays::Remove(int id) {
  auto& v = OS().sources;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const OverlaySourceEntry& e) { return e.id == id; }), v.end());
}

int ScreenOverlays::lastCommandCount() { return OS().lastCommands; }

void ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
  RenderSystem::Ensure();
  RS().shots.push_back({path, std::max(1, superSize)});
}

std::vector<Color32> ScreenCapture::ReadScreen(int& w, int& h) { return detail::Backend().ReadTarget(nullptr, w, h); }

bool ScreenCapture::WriteScreenshot(const std::string& path, int superSize) {
  int w = 0, h = 0;
  std::vector<Color32> px = ReadScreen(w, h);
  if (px.empty()) {
    Log::Error("Screenshot " + path + " not written: no graphics device renders the screen (headless)");
    return false;
  }
  superSize = std::max(1, superSize);
  if (superSize > 1) {
    int sw = w * superSize, sh = h * superSize;
    std::vector<Color32> big(static_cast<size_t>(sw) * static_cast<size_t>(sh));
    for (int y = 0; y < sh; ++y)
      for (int x = 0; x < sw; ++x)
        big[static_cast<size_t>(y) * static_cast<size_t>(sw) + static_cast<size_t>(x)] =
            px[static_cast<size_t>(y / superSize) * static_cast<size_t>(w) + static_cast<size_t>(x / superSize)];
    return WritePng(path, sw, sh, big);
  }
  return WritePng(path, w, h, px);
}

namespace {
// The run's reset puts the headless screen back to 1280 x 720 (an open window keeps its size).
const bool kScreenReset = RunReset::Add("Screen", [] {
  if (!RS().open) Screen::Reset();
});
}  // namespace

}  // namespace fp
