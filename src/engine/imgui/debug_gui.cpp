/*
 * Wraps Dear ImGui in a single global state and ties its frame to the engine's. Render opens the
 * ImGui frame, the drawing calls add to it during OnGUI, and FinishFrame closes it, called either
 * by the overlay stage through AppendDrawData or by EndFrame, whichever comes first. The drawing
 * calls go through Ready, so they do nothing while no frame is open. Enable creates the context
 * and Disable destroys it, but the system and overlay registrations outlive both.
 */
#include "engine/imgui/debug_gui.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/render/screen.h"
#include "engine/render/screen_overlay.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {

namespace {

// The context exists only while the overlay is enabled. texts collects the current frame's strings
// and is copied to lastTexts when the frame finishes, so readers see a complete list.
struct GuiState {
  ImGuiContext* ctx = nullptr;
  bool inFrame = false;
  bool hasDrawData = false;
  Vector2 displaySize{1920.0f, 1080.0f};
  std::vector<std::string> texts, lastTexts;
  int lastVertices = 0;
};

GuiState& S() {
  static GuiState s;
  return s;
}

ImU32 ToU32(const Color& c) {
  // Clamps first, then adds 0.5 to round to nearest: 0.5 becomes 127.5 + 0.5 = 128.
  auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

// Builds an overlay frame around the engine's OnGUI pass: a new frame in Render (the OnGUI pass
// follows every system's Render), finished in EndFrame.
class DebugGuiSystem : public EngineSystem {
 public:
  int SystemOrder() const override { return 1000; }
  void Render() override {
    GuiState& s = S();
    if (!s.ctx) return;
    ImGui::SetCurrentContext(s.ctx);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(s.displaySize.x, s.displaySize.y);
    // ImGui needs a time step above zero, so a frame with no elapsed time gets a small one.
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    ImGui::NewFrame();
    s.inFrame = true;
    s.texts.clear();
  }
  void EndFrame() override { FinishFrame(); }
  void OnEngineReset() override { DebugGui::Disable(); }

  // Ends the overlay frame (once): the render layer may ask for the draw data before this
  // system's own EndFrame runs.
  static void FinishFrame() {
    GuiState& s = S();
    // inFrame makes the second call of a frame return at once, and it also covers frames in which
    // Render never opened one.
    if (!s.ctx || !s.inFrame) return;
    ImGui::SetCurrentContext(s.ctx);
    ImGui::Render();
    s.inFrame = false;
    s.hasDrawData = true;
    ImDrawData* d = ImGui::GetDrawData();
    s.lastVertices = d ? d->TotalVtxCount : 0;
    s.lastTexts = s.texts;
  }
};

Color32 FromU32(ImU32 c) {
  return Color32(static_cast<uint8_t>((c >> IM_COL32_R_SHIFT) & 0xFF), static_cast<uint8_t>((c >> IM_COL32_G_SHIFT) & 0xFF),
                 static_cast<uint8_t>((c >> IM_COL32_B_SHIFT) & 0xFF), static_cast<uint8_t>((c >> IM_COL32_A_SHIFT) & 0xFF));
}

// The finished overlay frame as screen triangles: ImGui's top-left, y-down display space is
// mapped onto the screen target (origin lower-left). The font atlas goes as an RGBA image; any
// other texture id is a const fp::Texture*.
void AppendDrawData(OverlayBatch& out) {
  GuiState& s = S();
  // Closing the frame first makes the triangles below this frame's. Drawing calls made after this
  // point are ignored until the next Render.
  DebugGuiSystem::FinishFrame();
  if (!s.ctx || !s.hasDrawData) return;
  ImGui::SetCurrentContext(s.ctx);
  ImDrawData* d = ImGui::GetDrawData();
  if (!d || !d->Valid || d->DisplaySize.x <= 0 || d->DisplaySize.y <= 0) return;
  ImFontAtlas* fonts = ImGui::GetIO().Fonts;
  unsigned char* fontPixels = nullptr;
  int fw = 0, fh = 0;
  fonts->GetTexDataAsRGBA32(&fontPixels, &fw, &fh);
  const float tw = static_cast<float>(Screen::width()), th = static_cast<float>(Screen::height());
  const float kx = tw / d->DisplaySize.x, ky = th / d->DisplaySize.y;
  // Scales to the target and flips y. With a 1920 x 1080 display on a 960 x 540 target, point
  // (100, 50) becomes (50, 540 - 25) = (50, 515).
  auto map = [&](ImVec2 p) { return Vector2((p.x - d->DisplayPos.x) * kx, th - (p.y - d->DisplayPos.y) * ky); };
  for (int n = 0; n < d->CmdListsCount; ++n) {
    const ImDrawList* list = d->CmdLists[n];
    // ImGui numbers vertices from 0 in each list, while the batch is shared and may already hold
    // others. With 100 vertices present, local index 5 becomes 105.
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    const uint32_t indexBase = static_cast<uint32_t>(out.indices.size());
    for (const ImDrawVert& v : list->VtxBuffer) out.vertices.push_back(OverlayVertex{map(v.pos), Vector2(v.uv.x, v.uv.y), FromU32(v.col)});
    for (ImDrawIdx i : list->IdxBuffer) out.indices.push_back(base + static_cast<uint32_t>(i));
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      // Callback commands carry no triangles for this batch and are skipped.
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      OverlayCommand c;
      c.firstIndex = indexBase + cmd.IdxOffset;
      c.indexCount = cmd.ElemCount;
      // Our indices are 32-bit, so a command's vertex offset is folded into its own indices.
      if (cmd.VtxOffset != 0)
        for (uint32_t k = 0; k < cmd.ElemCount; ++k) out.indices[c.firstIndex + k] += cmd.VtxOffset;
      // ClipRect holds left, top, right, bottom with y down. Since the flip swaps top and bottom,
      // a is taken from the left-bottom corner and b from the right-top one, which keeps width and
      // height positive.
      Vector2 a = map(ImVec2(cmd.ClipRect.x, cmd.ClipRect.w)), b = map(ImVec2(cmd.ClipRect.z, cmd.ClipRect.y));
      c.clipped = true;
      c.clipRect = Rect(a.x, a.y, b.x - a.x, b.y - a.y);
      ImTextureID id = cmd.GetTexID();
      // Enable sets the atlas's own address as its texture id, so this test tells font glyphs from
      // a caller's Texture pointer.
      if (id == fonts->TexID || !id)
        c.image = OverlayImage{fonts, fontPixels, fw, fh, 4, 1};
      else
        c.texture = static_cast<const Texture*>(id);
      out.commands.push_back(c);
    }
  }
}

DebugGuiSystem& System() {
  static DebugGuiSystem sys;
  return sys;
}

bool Ready() {
  GuiState& s = S();
  if (!s.ctx || !s.inFrame) return false;
  // ImGui's current context is global, so it is selected again before each use in case other code
  // switched it.
  ImGui::SetCurrentContext(s.ctx);
  return true;
}

}  // namespace

void DebugGui::Enable() {
  GuiState& s = S();
  if (!s.ctx) {
    s.ctx = ImGui::CreateContext();
    ImGui::SetCurrentContext(s.ctx);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no layout file written next to the game
    io.LogFilename = nullptr;
    // Build the default font atlas so frames can start without a renderer.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ImGui::StyleColorsDark();
    io.Fonts->SetTexID(static_cast<ImTextureID>(io.Fonts));
    static bool added = false;
    // Registration happens once per process. After Disable the system and the overlay callback
    // stay registered and return early because the context is null, and enabling again must not
    // add them twice.
    if (!added) {
      Engine::AddSystem(&System());
      ScreenOverlays::Add(OverlayStage::Debug, 0, AppendDrawData);
      added = true;
    }
  }
  Engine::SetGuiPassEnabled(true);
}

void DebugGui::Disable() {
  GuiState& s = S();
  if (s.ctx) {
    ImGui::SetCurrentContext(s.ctx);
    // An open frame is ended before its context is destroyed. This happens when the overlay is
    // disabled from inside OnGUI, and later drawing calls in that pass then do nothing.
    if (s.inFrame) ImGui::EndFrame();
    ImGui::DestroyContext(s.ctx);
  }
  s.ctx = nullptr;
  s.inFrame = false;
  s.hasDrawData = false;
  s.texts.clear();
  s.lastTexts.clear();
  s.lastVertices = 0;
  Engine::SetGuiPassEnabled(false);
}

bool DebugGui::enabled() { return S().ctx != nullptr; }

// A size of at least 1 keeps the divisions by the display size in AppendDrawData valid.
void DebugGui::SetDisplaySize(Vector2 size) { S().displaySize = Vector2(std::max(1.0f, size.x), std::max(1.0f, size.y)); }

void DebugGui::Label(const Rect& rect, std::string_view text, const Color& color) {
  if (!Ready()) return;
  std::string t(text);
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  // Text beyond the rectangle is cut off, not wrapped. The recorded string is still the full one.
  dl->PushClipRect(ImVec2(rect.x, rect.y), ImVec2(rect.xMax(), rect.yMax()), true);
  dl->AddText(ImVec2(rect.x, rect.y), ToU32(color), t.c_str(), t.c_str() + t.size());
  dl->PopClipRect();
  S().texts.push_back(std::move(t));
}

void DebugGui::FillScreen(const Color& color) {
  if (!Ready()) return;
  const Vector2 size = S().displaySize;
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(size.x, size.y), ToU32(color));
}

bool DebugGui::BeginWindow(std::string_view title, const Rect& rect) {
  if (!Ready()) return false;
  std::string t(title);
  // Position and size apply only the first time this context sees the title. Later changes to rect
  // have no effect, and a window the user moved stays where it was put.
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_FirstUseEver);
  return ImGui::Begin(t.c_str());
}

void DebugGui::EndWindow() {
  if (!Ready()) return;
  ImGui::End();
}

void DebugGui::Text(std::string_view text) {
  if (!Ready()) return;
  std::string t(text);
  ImGui::TextUnformatted(t.c_str(), t.c_str() + t.size());
  S().texts.push_back(std::move(t));
}

bool DebugGui::Button(std::string_view label) {
  if (!Ready()) return false;
  // The view may lack a terminating zero, so it is copied. ImGui also derives the widget's
  // identity from the label, so equal labels in one window clash.
  return ImGui::Button(std::string(label).c_str());
}

bool DebugGui::Checkbox(std::string_view label, bool& value) {
  if (!Ready()) return false;
  return ImGui::Checkbox(std::string(label).c_str(), &value);
}

const void* DebugGui::drawData() {
  GuiState& s = S();
  if (!s.ctx || !s.hasDrawData) return nullptr;
  // The data belongs to the context: it is replaced by later frames and gone after Disable.
  ImGui::SetCurrentContext(s.ctx);
  return ImGui::GetDrawData();
}

int DebugGui::lastVertexCount() { return S().lastVertices; }
const std::vector<std::string>& DebugGui::lastTexts() { return S().lastTexts; }
void* DebugGui::context() { return S().ctx; }

}  // namespace fp
