// Scripted paths: the walker's speed and steps, waits, sync points released by a group, modifiers
// and the head look, and a path too short to walk.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "mods/mod_manager.h"
#include "modes/scripted_path.h"
#include "modes/scripted_path_group.h"
#include "modes/scripted_path_seeker.h"
#include "scripting/script_console.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// The seekers here are plain objects moved by hand through Update(dt, defaultSpeed), while Step
// runs engine frames of 0.02 s unless told otherwise. Movement depends on the dt handed to Update;
// node waits and weight fades depend on Step.
class ScriptedPaths : public EngineTest {
 protected:
  // A started path through the given world points (the object at the origin).
  ScriptedPath* Path(const std::vector<Vector3>& points, float speed = ScriptedPathNode::DEFAULT_SPEED) {
    ScriptedPath* p = GameObject::Create("Path")->AddComponent<ScriptedPath>();
    for (const Vector3& at : points) {
      ScriptedPathNode n;
      n.localPosition = at;
      n.speed = speed;
      p->pathNodes.push_back(n);
    }
    // The path keeps its own matrix, so it is refreshed here and has to be refreshed again if a
    // test moves the object afterwards.
    p->UpdateTransformMatrix();
    return p;
  }
};

// Records the order in which modifiers pass; one of them may throw.
struct Recorder : ScriptedPathEdgeModifier {
  // edgeT belongs to the base struct, so it is set in the body and not in the initializer list.
  // The log is borrowed and has to live as long as modifiers can still pass.
  Recorder(std::vector<int>* log, int id, float t, bool throws = false) : log(log), id(id), throws(throws) { edgeT = t; }
  void OnPassed(ScriptedPathSeeker&) override {
    // The id is written before the throw, so a broken modifier still shows up in the log as having
    // passed.
    log->push_back(id);
    if (throws) throw std::runtime_error("broken modifier");
  }
  std::vector<int>* log;
  int id;
  bool throws;
};

// The step is speed times dt, with the speed raised to at least 0.5: a speed of 0 over 0.1 s gives
// 0.05. The first leg uses the default speed, so 6 * 0.1 = 0.6 although the node says 3. At 100
// for 1 s the step would be 100 m, but the edge ends it at 10.
TEST_F(ScriptedPaths, SpeedNeverFallsBelowTheMinimumAndAStepNeverPassesItsNode) {
  struct Case {
    const char* name;
    float nodeSpeed, defaultSpeed, dt;
    float expectedStep;
  };
  const Case cases[] = {
      {"node speed 0 and default 0", 0.0f, 0.0f, 0.1f, 0.05f},
      {"default 0, node 0 later on", 0.0f, 0.0f, 1.0f, 0.5f},
      {"the first step goes at the default speed", 3.0f, 6.0f, 0.1f, 0.6f},
      {"a huge step stops on the node", 100.0f, 100.0f, 1.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The third node turns off along z, so a step that carried its leftover distance past the
    // corner would show as a z other than 0.
    ScriptedPath* p = Path({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, c.nodeSpeed);
    ScriptedPathSeeker s(nullptr);
    s.SetPath(p, Vector3(0, 0, 0), Quaternion::identity(), 1);
    ASSERT_TRUE(s.isTraversingPath);
    s.Update(c.dt, c.defaultSpeed);
    EXPECT_NEAR(s.position.x, c.expectedStep, 1e-4f);
    EXPECT_EQ(s.position.z, 0.0f);
    EXPECT_EQ(s.destinationNodeIndex, c.expectedStep == 10.0f ? 2 : 1);
  }
}

// At speed 100 a 0.1 s update could cover 10 m against edges of 1 m, so every update that is not
// held reaches the next node. The position alone then tells whether the wait still holds.
TEST_F(ScriptedPaths, WaitsHoldTheWalkerExceptOnTheLastNode) {
  ScriptedPath* p = Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 100.0f);
  p->pathNodes[1].waitTime = 1.0f;
  p->pathNodes[1].stance = ScriptedPathNode::Stance::Crouched;
  p->pathNodes[2].waitTime = 5.0f;
  p->pathNodes[2].stance = ScriptedPathNode::Stance::Prone;
  ScriptedPathSeeker s(nullptr);
  s.SetPath(p, Vector3(), Quaternion::identity(), 1);
  s.Update(0.1f, 100.0f);
  EXPECT_EQ(s.position, Vector3(1, 0, 0));
  EXPECT_EQ(s.stance, ScriptedPathNode::Stance::Crouched);
  Step(25);  // half the wait
  s.Update(0.1f, 100.0f);
  EXPECT_EQ(s.position, Vector3(1, 0, 0));
  // 25 + 26 frames make 1.02 s, just past the 1 s wait, so the result does not hang on rounding at
  // the exact end. The updates' own dt adds up to far less, so it is engine time that ends the
  // wait.
  Step(26);
  s.Update(0.1f, 100.0f);
  EXPECT_EQ(s.position, Vector3(2, 0, 0));
  EXPECT_FALSE(s.isTraversingPath);  // the last node ends the walk; its wait is ignored
  EXPECT_EQ(s.stance, ScriptedPathNode::Stance::Prone);
  // The 5 s of the last node were not started, or the action would still be running here.
  EXPECT_TRUE(s.waitAction.TrueDone());
}

// At 4 m/s and 0.05 s a frame covers 0.2 m, so the near seeker needs about 10 frames for its 2 m
// and the far one about 50 for its 10 m. The near one has to stand at its node for the frames in
// between.
TEST_F(ScriptedPaths, TwoSeekersWithSync3LeaveInTheSameFrame) {
  ScriptedPath* near = Path({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
  ScriptedPath* far = Path({{0, 0, 5}, {10, 0, 5}, {12, 0, 5}});
  for (ScriptedPath* p : {near, far}) {
    p->pathNodes[1].synchronize = true;
    p->pathNodes[1].syncNumber = 3;
  }
  auto a = std::make_shared<ScriptedPathSeeker>(nullptr);
  auto b = std::make_shared<ScriptedPathSeeker>(nullptr);
  a->SetPath(near, Vector3(0, 0, 0), Quaternion::identity(), 1);
  b->SetPath(far, Vector3(0, 0, 5), Quaternion::identity(), 1);
  // The number of the sync point ahead is known as soon as the path is set, before the seeker gets
  // there.
  EXPECT_EQ(a->nextSyncNumber, 3);
  ScriptedPathGroup* group = GameObject::Create("Group")->AddComponent<ScriptedPathGroup>();
  group->Play({a, b});
  int aLeft = -1, bLeft = -1, aArrived = -1;
  // No Step runs in this loop, so the group's pass is called by hand. It comes after both updates,
  // so b's arrival counts in the same frame and both departures are read in one iteration. The cap
  // of 200 frames keeps a group that does not stop from hanging the test.
  for (int frame = 0; frame < 200 && group->isPlaying; ++frame) {
    a->Update(0.05f, 4.0f);
    b->Update(0.05f, 4.0f);
    if (a->awaitingSync && aArrived < 0) aArrived = frame;
    group->SynchronizeSeekers();
    if (aLeft < 0 && a->destinationNodeIndex == 2) aLeft = frame;
    if (bLeft < 0 && b->destinationNodeIndex == 2) bLeft = frame;
    if (aArrived >= 0 && bLeft < 0) {
      EXPECT_EQ(a->position, Vector3(2, 0, 0)) << "the first to arrive stands at the node";
    }
  }
  ASSERT_GE(aArrived, 0);
  ASSERT_GE(bLeft, 0);
  EXPECT_LT(aArrived, bLeft);
  EXPECT_EQ(aLeft, bLeft);
  // Both walked to their ends, and the group stopped itself once nobody walks.
  EXPECT_FALSE(a->isTraversingPath);
  EXPECT_FALSE(b->isTraversingPath);
  EXPECT_FALSE(group->isPlaying);
  EXPECT_TRUE(group->seekers.empty());
}

TEST_F(ScriptedPaths, AGroupWithAnEmptySlotStopsAndALoneSeekerOfAnotherNumberIsNotReleased) {
  ScriptedPath* p = Path({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 100.0f);
  p->pathNodes[1].synchronize = true;
  p->pathNodes[1].syncNumber = 7;
  auto s = std::make_shared<ScriptedPathSeeker>(nullptr);
  s->SetPath(p, Vector3(), Quaternion::identity(), 1);
  s->Update(0.1f, 100.0f);
  ASSERT_TRUE(s->awaitingSync);
  // The seeker waits at number 7, so a release for number 3 has to leave it standing.
  s->Synchronize(3);
  EXPECT_TRUE(s->awaitingSync);
  ScriptedPathGroup* group = GameObject::Create("Group")->AddComponent<ScriptedPathGroup>();
  // One empty slot stops the whole group on its next pass. The seeker beside it is not released by
  // that and can be played again in a new group.
  group->Play({s, nullptr});
  Step(1);
  EXPECT_FALSE(group->isPlaying);
  EXPECT_TRUE(s->awaitingSync);
  group->Play({s});
  Step(1);  // alone at its sync point: released by the group's own pass
  EXPECT_FALSE(s->awaitingSync);
  EXPECT_EQ(s->destinationNodeIndex, 2);
}

TEST_F(ScriptedPaths, OneModifierPerFrameInSequenceOrder) {
  ScriptedPath* p = Path({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
  std::vector<int> passed;
  // The modifiers go in as 3, 1, 2, so the order 1, 2, 3 can come only from sorting by their place
  // on the path.
  p->modifiers = {std::make_shared<Recorder>(&passed, 3, 0.3f), std::make_shared<Recorder>(&passed, 1, 0.1f),
                  std::make_shared<Recorder>(&passed, 2, 0.2f, true)};
  auto lean = std::make_shared<LeanModifier>();
  // Edge 1 at 0 is the start of the second leg, so the lean must not fire while the seeker is
  // still on the first.
  lean->edgeIndex = 1;
  lean->edgeT = 0.0f;
  lean->lean = -0.5f;
  p->modifiers.push_back(lean);
  ScriptedPathSeeker s(nullptr);
  s.SetPath(p, Vector3(), Quaternion::identity(), 1);
  // SetPath sorts the path's own list and not a copy: the front was 0.3 when it was added and is
  // 0.1 now.
  EXPECT_EQ(p->modifiers.front()->SequenceValue(), 0.1f);  // the path's list is sorted
  s.Update(1.0f, 4.0f);  // progress 0 before the move: nothing is due
  EXPECT_TRUE(passed.empty());
  s.Update(1.0f, 4.0f);  // progress 0.4: all three are due, one fires
  EXPECT_EQ(passed, (std::vector<int>{1}));
  // This moves the seeker just 0.04 m of a 10 m edge. Modifier 2 was already due at 0.4 and had to
  // wait its turn, as one fires per update.
  s.Update(0.01f, 4.0f);
  EXPECT_EQ(passed, (std::vector<int>{1, 2}));  // the throw is logged and the walk goes on
  s.Update(0.01f, 4.0f);
  EXPECT_EQ(passed, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(s.modifierData.isLeaning);
  // The seeker is about 8.08 m along, so the node is one update away. The bound of 10 turns a lean
  // that does not come into a failed expectation instead of an endless loop.
  for (int i = 0; i < 10 && !s.modifierData.isLeaning; ++i) s.Update(0.5f, 4.0f);
  EXPECT_TRUE(s.modifierData.isLeaning);
  EXPECT_EQ(s.modifierData.lean, -0.5f);
  EXPECT_GT(s.edgeProgress, 1.0f);
}

struct AnimationRecorder : IScriptedPathSeekerCallbackTarget {
  void OnAnimationTriggered(AnimationModifier::Animation a) override { played.push_back(a); }
  std::vector<AnimationModifier::Animation> played;
};

TEST_F(ScriptedPaths, LookAlertAndAnimationModifiersAndTheHeadWeightFade) {
  ScriptedPath* p = Path({{0, 0, 0}, {10, 0, 0}});
  // Moving the path to z 100 separates path space from world space: the local look point (0, 0, 5)
  // has to come out as (0, 0, 105).
  p->transform()->SetPosition(Vector3(0, 0, 100));
  p->UpdateTransformMatrix();
  auto look = std::make_shared<LookAtModifier>();
  look->edgeT = 0.0f;
  look->lookAtPoint = Vector3(0, 0, 5);  // path space
  look->target = LookAtModifier::Target::Head;
  auto alert = std::make_shared<AlertModifier>();
  alert->edgeT = 0.01f;
  auto hail = std::make_shared<AnimationModifier>();
  hail->edgeT = 0.02f;
  hail->animation = AnimationModifier::Animation::SquadHalt;
  p->modifiers = {look, alert, hail};
  // Declared before the seeker that points to it, so it is destroyed after it.
  AnimationRecorder owner;
  ScriptedPathSeeker s(&owner);
  s.SetPath(p, Vector3(0, 0, 100), Quaternion::identity(), 1);
  EXPECT_EQ(s.GetInterpolatedHeadIKWeight(), 0.0f);
  // Three modifiers at one per update need at least three updates. Each moves 0.4 m, or 0.04 of
  // the edge, so all three are due well before the fourth.
  for (int i = 0; i < 4; ++i) s.Update(0.1f, 4.0f);
  EXPECT_TRUE(s.modifierData.hasHeadLookAtPoint);
  EXPECT_EQ(s.modifierData.headLookAtPoint, Vector3(0, 0, 105));
  EXPECT_TRUE(s.modifierData.isNotAlert);
  EXPECT_EQ(owner.played, (std::vector<AnimationModifier::Animation>{AnimationModifier::Animation::SquadHalt}));

  // The head weight fades in over 0.3 s of unscaled time, and out again after a cancel.
  s.OverrideLookAtPoint(Vector3(1, 2, 3), LookAtModifier::Target::Head);  // a second point moves
  // No time has passed since the new point was set, so the blend still stands at the old one.
  EXPECT_EQ(s.GetInterpolatedHeadLookAtPoint(), Vector3(0, 0, 105));
  s.CancelOverrideLookAtPoint(LookAtModifier::Target::Head);
  s.OverrideLookAtPoint(Vector3(1, 2, 3), LookAtModifier::Target::Head);
  // Update does not advance the fade. Without a Step since the look modifier fired, the weight is
  // still 0.
  EXPECT_NEAR(s.GetInterpolatedHeadIKWeight(), 0.0f, 1e-5f);
  Step(1, 0.15f);
  EXPECT_NEAR(s.GetInterpolatedHeadIKWeight(), 0.5f, 1e-4f);
  Step(1, 0.15f);
  EXPECT_EQ(s.GetInterpolatedHeadIKWeight(), 1.0f);
  EXPECT_EQ(s.GetInterpolatedHeadLookAtPoint(), Vector3(1, 2, 3));
  s.CancelOverrideLookAtPoint(LookAtModifier::Target::Head);
  // 0.075 s is a quarter of the 0.3 s fade, which leaves 0.75. The next 0.3 s runs past the end,
  // and the weight stops at exactly 0.
  Step(1, 0.075f);
  EXPECT_NEAR(s.GetInterpolatedHeadIKWeight(), 0.75f, 1e-4f);
  Step(1, 0.3f);
  EXPECT_EQ(s.GetInterpolatedHeadIKWeight(), 0.0f);

  // A body override wins over the node ahead.
  s.OverrideLookAtPoint(Vector3(-50, 0, 100), LookAtModifier::Target::Body);
  s.Update(0.1f, 4.0f);
  EXPECT_EQ(s.lookAtPoint, Vector3(-50, 0, 100));
}

TEST_F(ScriptedPaths, APathOfFewerThanTwoNodesIsReportedToTheModErrorSink) {
  ScriptConsole* console = GameObject::Create("console")->AddComponent<ScriptConsole>();
  ModManager::testingContentMod = true;
  ScriptedPath* p = Path({{0, 0, 0}});
  ScriptedPathSeeker s(nullptr);
  // Set beforehand, so that false afterwards proves SetPath ended the walk and did not merely
  // leave it unstarted.
  s.isTraversingPath = true;
  s.SetPath(p, Vector3(3, 0, 0), Quaternion::identity(), 1);
  // The flag is static and outlives the test. It is put back before the first assertion, because a
  // failed ASSERT returns at once and would leave it on for later tests.
  ModManager::testingContentMod = false;
  EXPECT_FALSE(s.isTraversingPath);
  // The start position is taken over even though the path itself is refused.
  EXPECT_EQ(s.position, Vector3(3, 0, 0));
  ASSERT_EQ(console->lines().size(), 1u);
  EXPECT_NE(console->lines()[0].find("ScriptedPath must have 2 or more nodes"), std::string::npos) << console->lines()[0];
  s.Update(0.1f, 4.0f);  // idle: nothing happens
  EXPECT_EQ(s.position, Vector3(3, 0, 0));
}

}  // namespace
}  // namespace fp::test
