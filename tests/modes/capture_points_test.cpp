// Capture points: the control maths (capture, neutralise to 0.01, pending owner), the owner-change
// hooks and events, contested spawns and the safety lag, and a soldier taking a neutral point.
#include <gtest/gtest.h>

#include <cmath>

#include "actors/actor_manager.h"
#include "core/color_scheme.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "modes/capture_point.h"
#include "modes/game_mode_base.h"
#include "scripting/vornscript_manager.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"

namespace fp::test {
namespace {

// Stands in for the game mode and keeps the previous owner and the initial flag of the hook calls
// in order of arrival, so the tests can compare the hook with the script events.
class RecordingMode : public GameModeBase {
 public:
  struct Call {
    int previous;
    bool initial;
  };
  void CapturePointChangedOwner(CapturePoint*, int previous, bool initial) override { calls.push_back({previous, initial}); }
  std::vector<Call> calls;
};

// Watches an owner change through two channels at once: the hook of the game mode and the script
// events. The tests mostly drive a point directly through UpdateOwner or SetOwner and then read
// both records.
class CapturePoints : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mode = GameObject::Create("Mode")->AddComponent<RecordingMode>();
    auto& e = VornscriptManager::events();
    capturedId = e.onCapturePointCaptured.AddListener([this](CapturePoint*, int team) { captured.push_back(team); });
    neutralId = e.onCapturePointNeutralized.AddListener([this](CapturePoint*, int previous) { neutralized.push_back(previous); });
  }
  // The listeners capture this fixture, so they are removed by id before it goes away; one left
  // registered would write into a destroyed object.
  void TearDown() override {
    VornscriptManager::events().onCapturePointCaptured.RemoveListener(capturedId);
    VornscriptManager::events().onCapturePointNeutralized.RemoveListener(neutralId);
    EngineTest::TearDown();
  }
  CapturePoint* Flag(const Vector3& at = Vector3()) {
    GameObject* go = GameObject::Create("Flag");
    go->transform()->SetPosition(at);
    return go->AddComponent<CapturePoint>();
  }
  RecordingMode* mode = nullptr;
  // The two lists hold different things: captured gets the team that took the point, neutralized
  // the team that lost it.
  std::vector<int> captured, neutralized;
  int capturedId = 0, neutralId = 0;
};

// The table fixes the rates per second: one soldier ahead gains 0.035 and two gain 0.045, while
// control held by the other side falls three times as fast. In "held and pushed back", two ahead
// for 2 s take 3 * 0.045 * 2 = 0.27 from 1.0, which leaves 0.73.
TEST_F(CapturePoints, ControlMaths) {
  struct Case {
    const char* name;
    int owner, pending;
    float control;
    bool attackers;
    int t0, t1;
    float elapsed, rate;
    bool canCapture;
    int wantOwner, wantPending;
    float wantControl;
    bool wantContested;
    std::vector<int> wantCaptured, wantNeutralized;
  };
  // Rows that cross a limit check the clamp. "captured" reaches 0.99 + 0.035 and stops at 1.0.
  // "neutralised" loses 0.105 from 0.1, so the owner becomes -1, the pending owner changes to the
  // leader and control restarts at 0.01. The same turn on a point that is already neutral raises
  // no event, and neither does an owner returning to full control.
  const Case cases[] = {
      {"neutral gaining", -1, 0, 0.5f, true, 1, 0, 2, 1, true, -1, 0, 0.57f, true, {}, {}},
      {"neutral gaining at twice the rate", -1, 0, 0.5f, true, 1, 0, 1, 2, true, -1, 0, 0.57f, true, {}, {}},
      {"two ahead", -1, 1, 0.2f, true, 0, 2, 1, 1, true, -1, 1, 0.245f, true, {}, {}},
      {"captured", -1, 0, 0.99f, true, 1, 0, 1, 1, true, 0, 0, 1.0f, true, {0}, {}},
      {"held and pushed back", 1, 1, 1.0f, true, 2, 0, 2, 1, true, 1, 1, 0.73f, true, {}, {}},
      {"neutralised", 1, 1, 0.1f, true, 1, 0, 1, 1, true, -1, 0, 0.01f, true, {}, {1}},
      {"neutral turned towards the leader", -1, 1, 0.05f, false, 1, 0, 1, 1, true, -1, 0, 0.01f, false, {}, {}},
      {"equal numbers", 1, 1, 0.6f, true, 1, 1, 5, 1, true, 1, 1, 0.6f, true, {}, {}},
      {"nobody inside", 1, 1, 0.6f, false, 0, 0, 5, 1, true, 1, 1, 0.6f, false, {}, {}},
      {"cannot be captured", 1, 1, 0.6f, true, 3, 0, 5, 1, false, 1, 1, 0.6f, false, {}, {}},
      {"owner reaches full control", 0, 0, 0.98f, false, 3, 0, 1, 1, true, 0, 0, 1.0f, false, {}, {}},
  };
  for (const Case& c : cases) {
    CapturePoint* p = Flag();
    p->owner = c.owner;
    p->pendingOwner = c.pending;
    p->control = c.control;
    p->captureRate = c.rate;
    p->canCapture = c.canCapture;
    // Moving the last update into the past stands for the elapsed seconds, so no frames have to
    // run and nothing else changes the point.
    p->lastOwnerUpdateTime = Time::time() - c.elapsed;
    captured.clear();
    neutralized.clear();
    mode->calls.clear();
    // Control follows the two head counts, even with an empty attacker list; the list decides the
    // contested flag, provided the point can be captured.
    p->UpdateOwner(c.attackers ? std::vector<int>{0} : std::vector<int>{}, c.t0, c.t1);
    EXPECT_EQ(p->owner, c.wantOwner) << c.name;
    EXPECT_EQ(p->pendingOwner, c.wantPending) << c.name;
    EXPECT_NEAR(p->control, c.wantControl, 1e-4f) << c.name;
    EXPECT_EQ(p->isContested, c.wantContested) << c.name;
    EXPECT_EQ(captured, c.wantCaptured) << c.name;
    EXPECT_EQ(neutralized, c.wantNeutralized) << c.name;
    // The hook has to fire exactly as often as the two events together, so rows without an owner
    // change expect no call.
    EXPECT_EQ(mode->calls.size(), c.wantCaptured.size() + c.wantNeutralized.size()) << c.name;
  }
}

TEST_F(CapturePoints, InitialOwnersSetControlAndRaiseTheHookAndEvents) {
  CapturePoint* p = Flag();
  p->SetOwner(1, true);
  // An initial owner gets full control at once, and an initial neutral point gets 0 rather than
  // the 0.01 left by a push to neutral.
  EXPECT_EQ(p->control, 1.0f);
  EXPECT_EQ(p->pendingOwner, 1);
  p->SetOwner(-1, true);
  EXPECT_EQ(p->control, 0.0f);
  EXPECT_EQ(p->pendingOwner, -1);
  EXPECT_EQ(captured, std::vector<int>{1});
  EXPECT_EQ(neutralized, std::vector<int>{1});
  ASSERT_EQ(mode->calls.size(), 2u);
  // A new point is neutral, so the first call reports -1 as the previous owner and the second
  // reports team 1.
  EXPECT_EQ(mode->calls[0].previous, -1);
  EXPECT_TRUE(mode->calls[0].initial);
  EXPECT_EQ(mode->calls[1].previous, 1);
}

TEST_F(CapturePoints, CaptureRangeIsStrictAtFloorAndCeiling) {
  CapturePoint* p = Flag(Vector3(0, 10, 0));
  struct Case {
    Vector3 at;
    bool inside;
  };
  // Heights count from the point at y = 10: the floor lies 5 m below it and the ceiling 20 m
  // above. A position exactly on a limit is outside.
  const Case cases[] = {{{0, 10, 0}, true},   {{24.9f, 10, 0}, true}, {{25, 10, 0}, false}, {{0, 29.9f, 0}, true},
                        {{0, 30, 0}, false},  {{0, 5, 0}, false},     {{0, 5.1f, 0}, true}};
  for (const Case& c : cases) EXPECT_EQ(p->IsInsideCaptureRange(c.at), c.inside) << c.at.x << "," << c.at.y;
  // The drop range ignores the ceiling: 90 m above the point still counts while the horizontal
  // distance is 24 m.
  EXPECT_TRUE(p->IsInsideTransportDropRange(Vector3(0, 100, 24)));
  // Nine tenths of the 25 m range. With a range of 100 the result is 70, not 90.
  EXPECT_FLOAT_EQ(p->GotoRadius(), 22.5f);
  p->captureRange = 100;
  EXPECT_FLOAT_EQ(p->GotoRadius(), 70.0f);
}

// A red point with contested spawn positions 10 m east, west, north and south.
TEST_F(CapturePoints, AttackersCloseTheContestedSpawnsFacingThemAndThePointStaysUnsafeFor6Seconds) {
  MakeRegistry();
  GameObject* go = GameObject::Create("Flag");
  // The object stays inactive until its container is set, so the point finds the four spots when
  // it starts up.
  go->SetActive(false);
  auto* p = go->AddComponent<CapturePoint>();
  GameObject* container = GameObject::Create("Contested");
  container->transform()->SetParent(go->transform(), false);
  const Vector3 spots[] = {{10, 0, 0}, {-10, 0, 0}, {0, 0, 10}, {0, 0, -10}};
  for (const Vector3& s : spots) {
    GameObject* m = GameObject::Create("Spot");
    m->transform()->SetParent(container->transform(), false);
    m->transform()->SetPosition(s);
  }
  p->contestedSpawnpointContainer = container->transform();
  go->SetActive(true);
  ActorManager::instance->StartGame();
  p->SetOwner(1, true);
  ASSERT_EQ(p->contestedSpawnOpen.size(), 4u);
  EXPECT_TRUE(p->IsSafe());

  Actor* east = LightSoldier(0, Vector3(6, 0, 1));
  Step(3);
  EXPECT_TRUE(p->isContested);
  EXPECT_FALSE(p->IsSafe());
  // The soldier at (6, 0, 1) stands almost in line with the first spot, and the other three lie
  // sideways or behind, so they stay open.
  EXPECT_EQ(p->contestedSpawnOpen, (std::vector<bool>{false, true, true, true}));
  // One draw could miss the closed spot by luck, hence the hundred.
  for (int i = 0; i < 100; ++i) EXPECT_NE(p->GetSpawnPosition(), Vector3(10, 0, 0));
  // Staying inside keeps one entry per attacker.
  Step(50);
  EXPECT_EQ(p->highPriorityTargets.size(), 1u);

  Actor* west = LightSoldier(0, Vector3(-6, 0, 0));
  Actor* north = LightSoldier(0, Vector3(0, 0, 6));
  Actor* south = LightSoldier(0, Vector3(0, 0, -6));
  Step(3);
  EXPECT_EQ(p->contestedSpawnOpen, (std::vector<bool>(4, false)));
  EXPECT_EQ(p->highPriorityTargets.size(), 4u);
  const Vector3 any = p->GetSpawnPosition();  // every spot closed: still one of them
  EXPECT_NEAR(any.magnitude(), 10.0f, 1e-3f);

  for (Actor* a : {east, west, north, south}) a->SetPositionAndRotation(Vector3(500, 0, 0), Quaternion::identity());
  Step(3);
  EXPECT_FALSE(p->isContested);
  EXPECT_EQ(p->contestedSpawnOpen, (std::vector<bool>(4, true)));
  EXPECT_FALSE(p->IsSafe());
  // With the 3 steps before, 283 steps of 0.02 s make 5.66 s; the 25 after it bring the total to
  // 6.16 s, past the limit.
  Step(280);  // 5.6 s more: under 6 s since the last contested update
  EXPECT_FALSE(p->IsSafe());
  Step(25);
  EXPECT_TRUE(p->IsSafe());
}

// The flag rises towards the control value, is tinted 20 % darker than the gaining team's colour
// and is hidden while nobody holds any control; the capture circle takes the owner's tint.
TEST_F(CapturePoints, TheFlagFollowsControlAndTheTeams) {
  GameObject* go = GameObject::Create("Flag point");
  go->SetActive(false);
  auto* p = go->AddComponent<CapturePoint>();
  GameObject* flag = GameObject::Create("Flag");
  flag->transform()->SetParent(go->transform(), false);
  auto* cloth = flag->AddComponent<MeshRenderer>();
  GameObject* circle = GameObject::Create("Circle");
  auto* ring = circle->AddComponent<MeshRenderer>();
  p->flagParent = flag->transform();
  p->rangeCylinder = ring;
  go->SetActive(true);
  Step(1);
  // The test sets only flagParent; the point finds the renderer on it by itself.
  ASSERT_EQ(p->flagRenderer.get(), cloth);
  p->SetOwner(1, true);
  EXPECT_EQ(ring->material()->GetColor("_TintColor"), Color::red());
  EXPECT_EQ(cloth->material()->GetColor("_Color"), Color::Lerp(ColorScheme::TeamColor(1), Color::black(), 0.2f));
  Step(100);
  EXPECT_NEAR(flag->transform()->localPosition().y, 1.0f, 0.01f);
  p->control = 0.25f;
  Step(100);
  EXPECT_NEAR(flag->transform()->localPosition().y, 0.25f, 0.01f);
  // Pushed to nothing: neutral, and the flag turns to the attackers' colour.
  p->lastOwnerUpdateTime = Time::time() - 10.0f;
  // One soldier ahead for 10 s takes 10 * 0.105 = 1.05, more than the 0.25 left, so the owner is
  // lost in a single update.
  p->UpdateOwner({}, 1, 0);
  EXPECT_EQ(p->owner, -1);
  EXPECT_EQ(ring->material()->GetColor("_TintColor"), Color::white());
  EXPECT_EQ(cloth->material()->GetColor("_Color"), Color::Lerp(ColorScheme::TeamColor(0), Color::black(), 0.2f));
  EXPECT_TRUE(cloth->enabled());
  p->SetOwner(-1, true);  // no control at all
  // The head counts are equal, so control stays at 0 while the update refreshes the cloth's
  // visibility.
  p->UpdateOwner({}, 0, 0);
  EXPECT_FALSE(cloth->enabled());
}

// One soldier in a neutral point: first the point turns towards its team (control 0.01), then
// control rises by 0.035 a second, so the point is its team's about 28.3 s later.
TEST_F(CapturePoints, ASoldierInANeutralPointTakesItAtTheRate) {
  ActorManager* registry = MakeRegistry();
  CapturePoint* p = Flag(Vector3(20, 0, 0));
  registry->StartGame();
  p->SetOwner(-1, true);
  // Drops whatever the setup raised, so the last check sees only the capture made by the soldier.
  captured.clear();
  LightSoldier(1, Vector3(22, 0, 3));
  Step(3);  // the registry visits its one point every other frame
  EXPECT_EQ(p->pendingOwner, 1);
  EXPECT_NEAR(p->control, 0.01f, 1e-6f);
  const float start = Time::time();
  while (Time::time() - start < 10.0f) Step(1);
  // The tolerance covers the coarse updates: a visit every other frame adds 0.035 * 0.04 = 0.0014
  // at a time.
  EXPECT_NEAR(p->control, 0.01f + 0.035f * 10.0f, 0.005f);
  while (Time::time() - start < 28.0f) Step(1);
  // Control is about 0.01 + 0.035 * 28 = 0.99 here, just short of a capture; the remaining 0.01
  // takes about 0.3 s more.
  EXPECT_EQ(p->owner, -1);
  while (Time::time() - start < 28.6f) Step(1);
  EXPECT_EQ(p->owner, 1);
  EXPECT_EQ(p->control, 1.0f);
  EXPECT_EQ(captured, std::vector<int>{1});
}

}  // namespace
}  // namespace fp::test
