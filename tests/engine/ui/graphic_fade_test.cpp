#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/runtime/time.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace fp::test {
namespace {

// Runs `action` once, in its next Update.
struct Trigger : MonoBehaviour {
  void Update() override {
    if (!action) return;
    auto run = std::move(action);
    action = nullptr;
    run();
  }
  std::function<void()> action;
};

// The tint a fade from `from` to `to` over `duration` shows after frames of `dt` seconds, added up
// as the graphic adds them.
Color Expected(const Color& from, const Color& to, float duration, float dt, int frames) {
  float elapsed = 0.0f;
  for (int i = 0; i < frames; ++i) elapsed += dt;
  return Color::Lerp(from, to, std::clamp(elapsed / duration, 0.0f, 1.0f));
}

bool InUpdatePass(const Graphic* g) { return (g->pausedPasses() & CB_UPDATE) == 0; }

// Fades on the game clock and the unscaled one, with the game clock slowed: the tint steps frame
// by frame as the fade's own sum of frame times says, ends on the target, and the graphic is in
// the Update pass only while it fades; a fade of no length, or a tint set outright, ends at once.
TEST_F(UiTest, CrossFadesStepEachFrameAndOnlyWhileTheyRun) {
  struct Case {
    const char* what;
    float duration;
    bool unscaled;
    float timeScale;
    bool useAlpha, useRGB;
  };
  const Case cases[] = {
      {"colour and alpha on the game clock", 0.1f, false, 1.0f, true, true},
      {"alpha only on the unscaled clock, game clock halved", 0.1f, true, 0.5f, true, false},
      {"colour only on the game clock, halved", 0.07f, false, 0.5f, false, true},
      {"a fade shorter than a frame", 0.005f, false, 1.0f, true, true},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RectTransform* rt = MakeScreenRect("Label", canvas, {500, 500}, {200, 80});
    Text* g = rt->gameObject()->AddComponent<Text>();
    Step(1, 0.02f);
    EXPECT_FALSE(InUpdatePass(g)) << "no fade yet";
    Time::SetTimeScale(k.timeScale);
    const Color from = g->tint();
    const Color target(0.2f, 0.4f, 0.6f, 0.3f);
    Color to = from;
    if (k.useRGB) to = Color(target.r, target.g, target.b, to.a);
    if (k.useAlpha) to.a = target.a;
    g->CrossFadeColor(target, k.duration, k.unscaled, k.useAlpha, k.useRGB);
    EXPECT_TRUE(InUpdatePass(g));
    const float dt = k.unscaled ? 0.02f : 0.02f * k.timeScale;
    int frames = 0;
    while (InUpdatePass(g) && frames < 100) {
      Step(1, 0.02f);
      ++frames;
      EXPECT_EQ(g->tint(), Expected(from, to, k.duration, dt, frames))
          << "frame " << frames;
    }
    EXPECT_EQ(g->tint(), to);
    EXPECT_FALSE(InUpdatePass(g)) << "out of the pass once the fade is done";
    Step(3, 0.02f);
    EXPECT_EQ(g->tint(), to);
    Time::SetTimeScale(1.0f);

    g->CrossFadeColor(Color::white(), 1.0f, false, true);
    EXPECT_TRUE(InUpdatePass(g));
    g->SetTint(Color::white());
    EXPECT_FALSE(InUpdatePass(g)) << "a tint set outright ends the fade";
    g->CrossFadeColor(Color::white(), 1.0f, false, true);
    g->CrossFadeColor(Color(0, 0, 0, 1), 0.0f, false, true);
    EXPECT_FALSE(InUpdatePass(g)) << "a fade of no length ends it too";
    EXPECT_EQ(g->tint(), Color(0, 0, 0, 1));
    Object::DestroyImmediate(rt->gameObject());
  }
}

// A fade started in the Update pass by a component ahead of the graphic steps in that same frame,
// one started by a component behind it from the next frame, as when every graphic was visited;
// a copy made mid-fade goes on fading.
TEST_F(UiTest, CrossFadeStartedDuringTheUpdatePassStepsFromTheGraphicsPlace) {
  Canvas* canvas = MakeCanvas("Canvas");
  Trigger* ahead = GameObject::Create("ahead")->AddComponent<Trigger>();
  RectTransform* rt = MakeScreenRect("Image", canvas, {500, 500}, {200, 80});
  Image* g = rt->gameObject()->AddComponent<Image>();
  Trigger* behind = GameObject::Create("behind")->AddComponent<Trigger>();
  Step(1, 0.02f);
  const Color white = Color::white(), clear(1, 1, 1, 0);

  ahead->action = [&] { g->CrossFadeAlpha(0.0f, 0.1f, false); };
  Step(1, 0.02f);
  EXPECT_EQ(g->tint(), Expected(white, clear, 0.1f, 0.02f, 1)) << "stepped in the frame it began";
  Step(1, 0.02f);
  EXPECT_EQ(g->tint(), Expected(white, clear, 0.1f, 0.02f, 2));

  GameObject* copy = Instantiate(rt->gameObject());
  auto* copied = copy->GetComponent<Image>();
  ASSERT_NE(copied, nullptr);
  Step(1, 0.02f);
  EXPECT_EQ(copied->tint(), Expected(white, clear, 0.1f, 0.02f, 3)) << "the copy goes on fading";
  Step(5, 0.02f);
  EXPECT_EQ(g->tint(), clear);
  EXPECT_EQ(copied->tint(), clear);

  behind->action = [&] { g->CrossFadeAlpha(1.0f, 0.1f, false); };
  Step(1, 0.02f);
  EXPECT_EQ(g->tint(), clear) << "its place had gone by";
  Step(1, 0.02f);
  EXPECT_EQ(g->tint(), Expected(clear, white, 0.1f, 0.02f, 1));
}

}  // namespace
}  // namespace fp::test
