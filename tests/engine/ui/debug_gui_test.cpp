/*
 * Checks when an immediate-mode debug overlay produces a frame. A MonoBehaviour draws from OnGUI,
 * the tests step the engine, and the results are read back from DebugGui's static state, so Enable
 * must come before the steps that should draw.
 */
#include <gtest/gtest.h>

#include "engine/imgui/debug_gui.h"
#include "engine/object/game_object.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

class FpsOverlay : public MonoBehaviour {
 public:
  bool pressed = false;
  bool flag = false;
  void OnGUI() override {
    DebugGui::Label(Rect(10, 10, 200, 20), "FPS 50");
    if (DebugGui::BeginWindow("Debug", Rect(100, 100, 300, 200))) {
      DebugGui::Text("errors: 0");
      pressed |= DebugGui::Button("Reload");
      DebugGui::Checkbox("Show nav", flag);
    }
    // Stands outside the if so that each BeginWindow is matched, also when it returns false.
    DebugGui::EndWindow();
  }
};

using DebugGuiTest = EngineTest;

TEST_F(DebugGuiTest, OnGuiBuildsAHeadlessOverlayFrame) {
  GameObject::Create("Overlay")->AddComponent<FpsOverlay>();
  Step(1);
  EXPECT_EQ(DebugGui::drawData(), nullptr);  // not enabled: no OnGUI pass
  DebugGui::Enable();
  Step(3);
  EXPECT_TRUE(DebugGui::enabled());
  EXPECT_NE(DebugGui::drawData(), nullptr);
  EXPECT_GT(DebugGui::lastVertexCount(), 0);
  // Label and Text strings are recorded in call order; the button and checkbox captions are not
  // among them.
  EXPECT_EQ(DebugGui::lastTexts(), (std::vector<std::string>{"FPS 50", "errors: 0"}));
}

TEST_F(DebugGuiTest, CallsOutsideAFrameAndResetAreSafe) {
  DebugGui::Label(Rect(0, 0, 10, 10), "ignored");
  EXPECT_FALSE(DebugGui::Button("ignored"));
  DebugGui::Enable();
  DebugGui::Enable();  // twice is fine
  Step(1);
  Engine::Reset();
  EXPECT_FALSE(DebugGui::enabled());
  Step(1);
  DebugGui::Enable();
  Step(1);
  EXPECT_NE(DebugGui::drawData(), nullptr);
  DebugGui::Disable();
}

}  // namespace
}  // namespace fp::test
