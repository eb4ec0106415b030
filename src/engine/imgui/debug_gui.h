#pragma once
// Immediate-mode debug overlays drawn over everything (Dear ImGui). Components draw in OnGUI:
// once enabled, each frame builds an overlay frame around the engine's OnGUI pass. It works
// headless: without a renderer the frame is built and its draw data kept for inspection.
// Positions are overlay pixels with the origin at the top-left and y down.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace fp {

class DebugGui {
 public:
  // Creates the overlay context, joins the frame and turns on the engine's OnGUI pass.
  static void Enable();
  // Ends the overlay and turns the OnGUI pass off. Engine::Reset does the same.
  static void Disable();
  static bool enabled();
  // The overlay's size in pixels (the window sets it; default 1920 x 1080).
  static void SetDisplaySize(Vector2 size);

  // Calls valid inside OnGUI. Outside a frame they do nothing.
  // Text at a fixed place on the overlay.
  static void Label(const Rect& rect, std::string_view text, const Color& color = Color::white());
  // Covers the whole overlay with the colour (its alpha blends), under every label.
  static void FillScreen(const Color& color);
  // A window with a title; the calls up to EndWindow go into it. Returns false when collapsed
  // (EndWindow must still be called).
  static bool BeginWindow(std::string_view title, const Rect& rect);
  static void EndWindow();
  // Widgets inside a window.
  static void Text(std::string_view text);
  static bool Button(std::string_view label);
  static bool Checkbox(std::string_view label, bool& value);

  // The last finished frame: an ImDrawData* for the renderer (which includes imgui.h and draws it
  // with the OpenGL backend), or null before the first frame.
  static const void* drawData();
  static int lastVertexCount();
  // The texts of the Label and Text calls of the last finished frame, in call order.
  static const std::vector<std::string>& lastTexts();
  // The overlay context (an ImGuiContext*) for the window and render glue that set up backends.
  static void* context();
};

}  // namespace fp
