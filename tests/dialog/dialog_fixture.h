#pragma once
// Shared pieces of the dialog tests: a printer and a portrait that record what they are asked to
// do, UI texts with fixed-width metrics, and frames stepped at 0.01 s.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/dialog/base_dialog_actor.h"
#include "frontend/dialog/dialog_player_base.h"
#include "support/engine_fixture.h"

namespace fp::test {

class RecordingPrinter : public DialogPlayerBase {
 public:
  void OnPrintDone() override {
    ++done;
    doneTimes.push_back(Time::time());
  }
  void OnPlayBlipSound() override { blipTimes.push_back(Time::time()); }
  int done = 0;
  std::vector<float> doneTimes, blipTimes;
};

class RecordingActor : public BaseDialogActor {
 public:
  void NextTalkFrame() override { events.push_back({Time::time(), 'T'}); }
  void SetMouthIdleFrame() override { events.push_back({Time::time(), 'I'}); }
  void Blink() override { ++blinks; }
  void TriggerPose(const std::string& pose) override {
    poses.push_back(pose);
    BaseDialogActor::TriggerPose(pose);
  }
  int TalkFrames() const {
    int n = 0;
    for (auto& e : events) n += e.second == 'T';
    return n;
  }
  std::vector<std::pair<float, char>> events;
  std::vector<std::string> poses;
  int blinks = 0;
};

// A UI text of the given rect size with fixed-width metrics (Latin advance half the font size).
inline Text* MakeText(const std::string& name, Vector2 size, Transform* parent = nullptr) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  auto* rt = static_cast<RectTransform*>(go->transform());
  if (parent) rt->SetParent(parent, false);
  rt->SetSizeDelta(size);
  Text* t = go->AddComponent<Text>();
  t->font = Font::FixedWidth();
  t->fontSize = 10;
  return t;
}

class DialogTest : public EngineTest {
 protected:
  static constexpr float DT = 0.01f;
  void Frames(int n) { Step(n, DT); }
  void Seconds(float s) { Step(static_cast<int>(s / DT + 0.5f), DT); }
  // Steps until pred() holds or `limit` seconds have passed; the time it took.
  template <class P>
  float Until(P pred, float limit = 20.0f) {
    const float t0 = Time::time();
    while (!pred() && Time::time() - t0 < limit) Step(1, DT);
    return Time::time() - t0;
  }
  // A key pressed for one frame.
  void Tap(KeyCode key) {
    InputSimulator::PressKey(key);
    Step(1, DT);
    InputSimulator::ReleaseKey(key);
    Step(1, DT);
  }
};

}  // namespace fp::test
