#pragma once
// 2D drawing over the cameras' picture, in screen pixels (origin lower-left, Y up): indexed
// triangles, alpha-blended in order, each command with a texture and an optional scissor rect.
// Layers that know nothing of GL (the UI canvases, the debug overlay) add a source that fills a
// batch; the GPU device asks the sources every frame and draws what they return. The null device
// never asks, so headless runs pay nothing.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/runtime/std_function.h"

namespace fp {

class Texture;

struct OverlayVertex {
  Vector2 position;
  Vector2 uv;
  Color32 color;
};

// A CPU bitmap the device uploads itself (font atlases), identified by `key` and uploaded again
// whenever `version` changes. channels 1 = coverage used as alpha on white, 4 = RGBA. Rows run
// top to bottom (v = 0 is the first row).
struct OverlayImage {
  const void* key = nullptr;
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int channels = 4;
  uint64_t version = 0;
};

struct OverlayCommand {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // What the triangles sample: `texture` when set, else `image` when it has a key, else white.
  const Texture* texture = nullptr;
  OverlayImage image;
  bool clipped = false;
  Rect clipRect;  // screen pixels, origin lower-left
};

struct OverlayBatch {
  std::vector<OverlayVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<OverlayCommand> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

enum class OverlayStage {
  Ui,     // right after the cameras (the canvases)
  Debug,  // over everything, at the end of the frame before screenshots and Present
};

class ScreenOverlays {
 public:
  using Source = std::function<void(OverlayBatch&)>;
  // Adds a source; lower `order` draws first within a stage. Returns an id for Remove.
  static int Add(OverlayStage stage, int order, Source source);
  static void Remove(int id);
  // Triangles' commands drawn by the device in the last frame (0 on the null device).
  static int lastCommandCount();
};

}  // namespace fp
