/*
 * Drives animators with small controllers written as JSON and checks the states, parameters,
 * transforms, events and log entries that result. Controller parses the text, the fixture's Make
 * binds it to a new actor kept in go, and the test then advances time. Step runs whole engine
 * frames, while a direct Update advances one animator alone, so tests that need rendering, time
 * scale or deferred destruction use Step. Tests that provoke log entries switch the echo off and
 * must switch it back on. The culling fixture extends the animator one with an arm, a camera and
 * an event listener.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/render.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// The hash is part of saved data and scripts: these values must never change.
TEST(StringToHash, PinnedValuesAreStable) {
  struct Case {
    const char* name;
    // Signed, so about half of all hashes may be negative; code that stores them must not treat a
    // negative value as "not found".
    int hash;
  };
  const Case cases[] = {{"", -2128831035},        {"a", -468965076},
                        {"reload", -310583924},   {"movement x", 393065648},
                        {"Idle", 1168775091},     {"Base Layer.Idle", -853148385},
                        {"unholster", -1404835035}, {"sprinting", 1451759787},
                        {"士兵", 215247747}};
  // The last name is not ASCII, so its value also depends on the bytes of this source file: saving
  // the file in another encoding would break the row.
  for (const Case& c : cases) EXPECT_EQ(StringToHash(c.name), c.hash) << "name '" << c.name << "'";
}

std::shared_ptr<RuntimeAnimatorController> Controller(const std::string& json) {
  std::string error;
  auto c = RuntimeAnimatorController::FromJson(json, "test", &error);
  // An EXPECT, since the ASSERT macros cannot be used in a function that returns a value. On a
  // parse failure the caller still receives the null pointer.
  EXPECT_TRUE(c) << error;
  return c;
}

// The order of the parameters matters, as tests index them by position and cut text out of this
// string. "Fire" does not loop and leaves at exit time 1, that is after one full length of 0.2 s,
// without any condition.
const char* kStates = R"({
  "parameters": [{"name": "fire", "type": "trigger"}, {"name": "moving", "type": "bool"},
                 {"name": "speed", "type": "float", "default": 0.5}, {"name": "pose", "type": "int", "default": 2}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle",
    "states": [{"name": "Idle", "length": 1, "loop": true},
               {"name": "Fire", "length": 0.2},
               {"name": "Run", "length": 1, "loop": true}],
    "transitions": [
      {"from": "Idle", "to": "Fire", "conditions": [{"parameter": "fire"}]},
      {"from": "Fire", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "moving", "mode": "if"}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "moving", "mode": "ifNot"}]}]}]
})";

class AnimatorTest : public test::EngineTest {
 protected:
  Animator* Make(const std::string& json) {
    // Each call replaces go, and the actor made before stays in the scene unless the engine is
    // reset.
    go = GameObject::Create("actor");
    auto* a = go->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(Controller(json));
    return a;
  }
  GameObject* go = nullptr;
};

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsReset) {
  Animator* a = Make(kStates);
  a->SetTrigger("fire");
  // A trigger that waits to be used reads as a true bool.
  EXPECT_TRUE(a->GetBool("fire"));
  int entries = 0;
  bool wasFire = false;
  // 50 frames of 0.02 s make one second. "Fire" lasts about 10 of them, which leaves ample time
  // for a wrong second entry to show up.
  for (int i = 0; i < 50; ++i) {
    Step(1, 0.02f);
    bool isFire = a->GetCurrentAnimatorStateInfo(0).IsName("Fire");
    // Counts the frames in which the state becomes "Fire", not those in which it stays there.
    if (isFire && !wasFire) ++entries;
    wasFire = isFire;
    if (i == 0) {
      EXPECT_TRUE(isFire);
      EXPECT_FALSE(a->GetBool("fire")) << "the transition consumes its trigger";
    }
  }
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, BoolConditionHoldsAState) {
  Animator* a = Make(kStates);
  a->SetBool("moving", true);
  for (int i = 0; i < 100; ++i) {
    Step(1, 0.02f);
    // Stops at the first wrong frame, since a state that flickers once would otherwise be reported
    // for many frames.
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run")) << "frame " << i;
  }
  // The first of the 100 frames goes into the transition and enters "Run" at time 0; the other 99
  // add 0.02 each, giving 1.98. The value counts loops on and does not wrap back to 0.98.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f - 0.02f, 1e-3f);
  a->SetBool("moving", false);
  Step(1, 0.02f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, DeclaredParametersAndUnknownNames) {
  Animator* a = Make(kStates);
  ASSERT_EQ(a->parameterCount(), 4);
  EXPECT_EQ(a->parameters()[0].type, AnimatorControllerParameterType::Trigger);
  EXPECT_EQ(a->parameters()[2].name, "speed");
  EXPECT_FLOAT_EQ(a->GetFloat("speed"), 0.5f);
  // Parameters can be addressed by hash as well as by name; both must lead to the same value.
  EXPECT_EQ(a->GetInteger(StringToHash("pose")), 2);
  a->SetFloat(StringToHash("speed"), 3.0f);
  EXPECT_FLOAT_EQ(a->GetFloat("speed"), 3.0f);

  LogCapture log;
  Log::SetEcho(false);
  // Three bad calls follow but two warnings are expected: the repeated unknown name stays silent,
  // and the bool set as a float warns once of its own.
  a->SetFloat("no such", 1.0f);
  a->SetFloat("no such", 2.0f);
  a->SetFloat("moving", 1.0f);  // a bool, not a float
  EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "one warning per bad parameter";
  // The mismatched call must not write either, so the bool keeps its default.
  EXPECT_FALSE(a->GetBool("moving"));
  Log::SetEcho(true);
}

// Many parameters share the lookup table's probes; each keeps its own value.
TEST_F(AnimatorTest, EveryParameterOfALargeControllerKeepsItsOwnValue) {
  constexpr int COUNT = 40;
  const auto name = [](int i) {
    std::string n("p");
    n += std::to_string(i);
    return n;
  };
  std::string doc = R"({"parameters": [)";
  for (int i = 0; i < COUNT; ++i) {
    doc += R"({"name": ")";
    doc += name(i);
    doc += R"(", "type": "float", "default": )";
    doc += std::to_string(i);
    // JSON allows no comma after the last element, hence the different ending for i = 39.
    doc += i + 1 < COUNT ? "}," : "}";
  }
  doc += R"(],
    "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})";
  Animator* a = Make(doc);
  for (int i = 0; i < COUNT; ++i) {
    // This pass reads the defaults while it writes. Only the second pass, run after all writes,
    // can reveal a write that landed in another parameter's place.
    ASSERT_FLOAT_EQ(a->GetFloat(name(i)), static_cast<float>(i)) << name(i);
    a->SetFloat(name(i), 100.0f + static_cast<float>(i));
  }
  for (int i = 0; i < COUNT; ++i) EXPECT_FLOAT_EQ(a->GetFloat(name(i)), 100.0f + static_cast<float>(i));
  EXPECT_TRUE(a->HasParameter(StringToHash(name(0))));
  // Names run from "p0" to "p39", so "p40" was never declared and must not be found.
  EXPECT_FALSE(a->HasParameter(StringToHash(name(COUNT))));
  a->Rebind();
  EXPECT_FLOAT_EQ(a->GetFloat(name(COUNT - 1)), COUNT - 1.0f) << "Rebind restores the defaults";
}

// Handles resolve their names once per binding and act exactly like the names: across a
// controller swap that moves or adds parameters, for undeclared names and for kind mismatches.
TEST_F(AnimatorTest, ParameterHandlesFollowControllerSwapsAndActLikeNames) {
  // Here "speed" is at position 0 and "moving" at 1. In the second controller they are at 3 and 2,
  // and "pose" and "aim" come before them, so a position remembered from the first would hit the
  // wrong parameter.
  const char* first = R"({"parameters": [{"name": "speed", "type": "float", "default": 0.5},
                                          {"name": "moving", "type": "bool"}],
                          "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})";
  const char* second = R"({"parameters": [{"name": "pose", "type": "int"}, {"name": "aim", "type": "float"},
                                           {"name": "moving", "type": "bool", "default": true},
                                           {"name": "speed", "type": "float", "default": 2}],
                           "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})";
  Animator* a = Make(first);
  // Created before the swap and used on both sides of it; that reuse is the point of the test.
  AnimatorParameter speed("speed"), moving("moving"), aim("aim"), pose("pose");
  struct Case {
    const char* what;
    // The rows run in order on one animator and build on each other: the row that sets a float as
    // a bool expects the 3 written by the first row.
    bool swapFirst;  // to the second controller before this row
    AnimatorParameter* p;
    // A negative value means that the row sets nothing and only reads, as the row after the swap
    // does to see the new default.
    float set;  // set as a float (or as a bool: non-zero)
    bool asBool;
    float expected;  // read back by name
    int warnings;    // logged by this row
  };
  Case cases[] = {
      {"declared float", false, &speed, 3.0f, false, 3.0f, 0},
      {"declared bool", false, &moving, 1.0f, true, 1.0f, 0},
      {"undeclared before the swap", false, &aim, 4.0f, false, 0.0f, 1},
      {"undeclared warns once", false, &aim, 5.0f, false, 0.0f, 0},
      {"a float set as a bool", false, &speed, 1.0f, true, 3.0f, 1},
      {"moved by the swap, default first", true, &speed, -1.0f, false, 2.0f, 0},
      {"moved by the swap, then set", false, &speed, 7.0f, false, 7.0f, 0},
      {"added by the swap", false, &aim, 6.0f, false, 6.0f, 0},
      {"an int set as a float", false, &pose, 1.0f, false, 0.0f, 1},
  };
  LogCapture log;
  Log::SetEcho(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.swapFirst) a->SetRuntimeAnimatorController(Controller(second));
    // Taken after the swap, so only what the set and the reads of this row log is counted.
    const int before = log.Count(LogLevel::Warning);
    if (c.set >= 0.0f) {
      if (c.asBool) a->SetBool(*c.p, c.set != 0.0f);
      else a->SetFloat(*c.p, c.set);
    }
    // The row holds a handle, so its address tells which name to read back by.
    const std::string name = c.p == &speed ? "speed" : c.p == &moving ? "moving" : c.p == &aim ? "aim" : "pose";
    if (c.p == &moving) {
      EXPECT_EQ(a->GetBool(name), c.expected != 0.0f);
      EXPECT_EQ(a->GetBool(*c.p), c.expected != 0.0f);
    } else if (c.p == &pose) {
      // The set was refused as a kind mismatch, so the int still holds its default of 0.
      EXPECT_EQ(a->GetInteger(name), static_cast<int>(c.expected));
    } else {
      EXPECT_FLOAT_EQ(a->GetFloat(name), c.expected);
      EXPECT_FLOAT_EQ(a->GetFloat(*c.p), c.expected);
    }
    // The reads above are included. For the undeclared "aim" one set and two reads therefore
    // produce a single warning between them, and the next row none.
    EXPECT_EQ(log.Count(LogLevel::Warning) - before, c.warnings);
  }
  EXPECT_TRUE(a->GetBool(moving)) << "the second controller's default";
  a->SetFloat(speed, 9.0f);
  a->Rebind();
  EXPECT_FLOAT_EQ(a->GetFloat(speed), 2.0f) << "Rebind restores the default the handle then reads";

  // One handle driving two animators whose controllers place it differently.
  GameObject* other = GameObject::Create("other");
  // This animator has the first controller while the other keeps the second, so "speed" is at
  // position 0 here and at 3 there.
  auto* b = other->AddComponent<Animator>();
  b->SetRuntimeAnimatorController(Controller(first));
  a->SetFloat(speed, 11.0f);
  b->SetFloat(speed, 12.0f);
  // The uses alternate between the animators on purpose: a handle that kept the position found for
  // the previous one would write 12 or 13 to the wrong place.
  a->SetFloat(speed, 13.0f);
  EXPECT_FLOAT_EQ(a->GetFloat("speed"), 13.0f);
  EXPECT_FLOAT_EQ(b->GetFloat("speed"), 12.0f);
  EXPECT_FALSE(b->GetBool("moving"));
  Log::SetEcho(true);
}

// Animators bound to equal controllers share what follows from the controller alone; each still
// reads its own controller's parameters and conditions, whatever was bound before it and even when
// a controller changed between two bindings, and keeps its own parameter values.
TEST_F(AnimatorTest, EachAnimatorFollowsItsOwnControllersParametersAndConditions) {
  const std::string same = kStates;
  std::string reordered = kStates;  // the first two parameters swap slots
  // Must match the text of kStates to the character. If it did not, find would return npos and
  // replace would throw std::out_of_range.
  const std::string firstTwo = R"({"name": "fire", "type": "trigger"}, {"name": "moving", "type": "bool"})";
  reordered.replace(reordered.find(firstTwo), firstTwo.size(),
                    R"({"name": "moving", "type": "bool"}, {"name": "fire", "type": "trigger"})");
  std::string longer = kStates;  // two more parameters in front: every slot moves by two
  // A replaced length of 0 makes this an insertion in front of "fire", which moves from position 0
  // to 2.
  longer.replace(longer.find(firstTwo), 0, R"({"name": "aim", "type": "float"}, {"name": "crouch", "type": "bool"}, )");
  struct Case {
    const char* what;
    // null: the first animator's controller, then without "moving", which its conditions still name
    const std::string* second;
    bool secondRuns;
  };
  const Case cases[] = {
      {"an equal document", &same, true},
      {"the parameters in another order", &reordered, true},
      {"more parameters", &longer, true},
      {"the same controller without the parameter", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* firstGo = GameObject::Create("first");
    GameObject* secondGo = GameObject::Create("second");
    auto* a = firstGo->AddComponent<Animator>();
    auto* b = secondGo->AddComponent<Animator>();
    // In the last case its conditions name a parameter it does not have, so its warnings are
    // switched off.
    b->logWarnings = false;
    auto controller = Controller(kStates);
    a->SetRuntimeAnimatorController(controller);
    if (c.second) {
      b->SetRuntimeAnimatorController(Controller(*c.second));
    } else {
      // Changes the very object the first animator is already bound to. That animator must go on
      // with the parameters it had when it was bound, while the second one binds to what is left.
      std::erase_if(controller->parameters, [](const AnimatorControllerParameter& p) { return p.name == "moving"; });
      b->SetRuntimeAnimatorController(controller);
    }
    // A third binding of the first document after the second one.
    GameObject* thirdGo = GameObject::Create("third");
    auto* third = thirdGo->AddComponent<Animator>();
    // Parsed anew from the first text, so it equals the first controller as it was and not as the
    // last case leaves it. It must not pick up anything from the binding made in between.
    third->SetRuntimeAnimatorController(Controller(kStates));
    EXPECT_EQ(b->HasParameter(StringToHash("moving")), c.secondRuns);
    a->SetBool("moving", true);
    // In the last case this parameter is not there, so the call changes nothing and the animator
    // stays in "Idle".
    b->SetBool("moving", true);
    third->SetBool("moving", true);
    a->SetInteger("pose", 7);
    Step(2, 0.02f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_TRUE(third->GetCurrentAnimatorStateInfo(0).IsName("Run"));
    EXPECT_EQ(b->GetCurrentAnimatorStateInfo(0).IsName("Run"), c.secondRuns);
    EXPECT_EQ(a->GetInteger("pose"), 7);
    // Only the first animator was set to 7; the document's default is 2.
    EXPECT_EQ(b->GetInteger("pose"), 2) << "values stay each animator's own";
    EXPECT_EQ(third->GetInteger("pose"), 2);
    b->SetTrigger("fire");
    a->SetBool("moving", false);
    Step(1, 0.02f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // "Run" has no transition to "Fire", so where the second animator runs, the trigger finds
    // nothing to start. In the last case it is still in "Idle" and fires.
    EXPECT_EQ(b->GetCurrentAnimatorStateInfo(0).IsName("Fire"), !c.secondRuns) << "only an idle animator fires";
    EXPECT_FALSE(a->GetBool("fire"));
  }
}

// Counts calls of the animation event "Footstep" and records the state time of each.
struct EventListener : MonoBehaviour {
  void Awake() override {
    // The name must equal the "function" in the clip's events, as that is how the call finds its
    // way here.
    RegisterInvokable("Footstep", [this] {
      // Reads the time while the event is being called, which shows whether the state had already
      // reached the event's time.
      times.push_back(GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime);
    });
  }
  std::vector<float> times;
};

TEST_F(AnimatorTest, EventAtHalfOfAOneSecondClipFiresOncePerLoop) {
  const char* doc = R"({
    "clips": {"Walk": {"length": 1, "loop": true, "events": [{"time": 0.5, "function": "Footstep"}]}},
    "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]}]})";
  // 0.125 lands exactly on the half, 0.02 takes many small steps, and 0.3 jumps past it.
  for (float dt : {0.125f, 0.02f, 0.3f}) {
    SCOPED_TRACE(dt);
    // Starts over for each step length, so the previous actor and its listener do not take part.
    Engine::Reset();
    Animator* a = Make(doc);
    auto* listener = go->AddComponent<EventListener>();
    // Three seconds in whole frames; adding 0.5 rounds to the nearest count, giving 24, 150 and
    // 10.
    int frames = static_cast<int>(3.0f / dt + 0.5f);
    Step(frames, dt);
    ASSERT_EQ(listener->times.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      // Called in the frame that reaches loop i's half, never a frame early.
      EXPECT_GE(listener->times[i], i + 0.5f - 1e-4f);
      // With steps of 0.3 the first call comes at 0.6, inside the allowed range from 0.5 to 0.8.
      EXPECT_LE(listener->times[i], i + 0.5f + dt + 1e-4f);
    }
    (void)a;
  }
}

// Both clips hold the arm still, at 0 and at 10, so its x shows the upper layer's weight directly:
// 0.25 gives 2.5.
const char* kLayers = R"({
  "clips": {"Rest": {"length": 1, "loop": true, "curves": [{"path": "Arm", "property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]},
            "Raise": {"length": 1, "loop": true, "curves": [{"path": "Arm", "property": "localPosition.x", "keys": [[0, 10], [1, 10]]}]}},
  "layers": [{"name": "Base", "states": [{"name": "Rest", "clip": "Rest"}]},
             {"name": "Upper", "weight": 0.25, "states": [{"name": "Raise", "clip": "Raise"}]}]})";

TEST_F(AnimatorTest, LayerWeightsBlendAndUnscaledModeAdvancesWhilePaused) {
  GameObject* arm = GameObject::Create("Arm");
  Animator* normal = Make(kLayers);
  // The arm joins after the controller was bound, so the path "Arm" must still be found
  // afterwards.
  arm->transform()->SetParent(go->transform());
  GameObject* other = GameObject::Create("other");
  auto* unscaled = other->AddComponent<Animator>();
  unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
  // Both animators use one controller object; only their update modes differ.
  unscaled->SetRuntimeAnimatorController(normal->runtimeAnimatorController());

  Step(1, 0.02f);
  EXPECT_NEAR(arm->transform()->localPosition().x, 2.5f, 1e-4f);
  normal->SetLayerWeight(1, 1.0f);
  normal->SetLayerWeight(0, 0.0f);  // the base layer always weighs 1
  EXPECT_FLOAT_EQ(normal->GetLayerWeight(0), 1.0f);
  Step(1, 0.02f);
  // At full weight the upper layer replaces the base pose completely.
  EXPECT_NEAR(arm->transform()->localPosition().x, 10.0f, 1e-4f);

  float normalBefore = normal->GetCurrentAnimatorStateInfo(0).normalizedTime;
  float unscaledBefore = unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime;
  Time::SetTimeScale(0.0f);
  // Ten frames of 0.05 s are half a second of unscaled time, half a loop of the one-second state.
  // Scaled time stands still meanwhile.
  Step(10, 0.05f);
  EXPECT_FLOAT_EQ(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, normalBefore);
  EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, unscaledBefore + 0.5f, 1e-4f);
  // The time scale is global and is put back here rather than left at zero.
  Time::SetTimeScale(1.0f);
}

// Many channels over three layers: the base pose, an upper layer at half weight that also turns
// a bone the base leaves alone, and a layer at zero weight that must change nothing until it
// weighs something. Each frame reuses the poses' storage, also after the controller is swapped
// and the old one is gone.
TEST_F(AnimatorTest, LayeredPosesOfManyChannelsBlendByWeight) {
  constexpr int BONES = 24, UPPER = 12;
  // Builds one curve with the same value at both ends, so the expected pose does not depend on the
  // time within the clip. The trailing comma lets entries be joined; the last one is removed
  // before use.
  const auto curve = [](int bone, const char* property, float value) {
    std::string c = R"({"path": "Bone)" + std::to_string(bone) + R"(", "property": ")" + property +
                    R"(", "keys": [[0, )" + std::to_string(value) + "], [1, " + std::to_string(value) + "]]}";
    return c + ",";
  };
  std::string base, upper, muted;
  for (int i = 0; i < BONES; ++i) {
    base += curve(i, "localPosition.x", static_cast<float>(i));
    // Far from all other values, so even a small leak from the layer of zero weight would exceed
    // the tolerance.
    muted += curve(i, "localPosition.x", 1000.0f);
    if (i < UPPER) upper += curve(i, "localPosition.x", 100.0f + i);
  }
  // Only the upper layer turns this bone; the base has no such channel and gives no angle to blend
  // from.
  upper += curve(0, "localEulerAngles.y", 90.0f);
  for (std::string* list : {&base, &upper, &muted}) list->pop_back();  // the last comma
  const std::string doc = R"({"clips": {"Base": {"length": 1, "loop": true, "curves": [)" + base + R"(]},
      "Upper": {"length": 1, "loop": true, "curves": [)" + upper + R"(]},
      "Muted": {"length": 1, "loop": true, "curves": [)" + muted + R"(]}},
    "layers": [{"name": "Base", "states": [{"name": "A", "clip": "Base"}]},
               {"name": "Upper", "weight": 0.5, "states": [{"name": "B", "clip": "Upper"}]},
               {"name": "Muted", "weight": 0, "states": [{"name": "C", "clip": "Muted"}]}]})";
  Animator* a = Make(doc);
  std::vector<Transform*> bones;
  for (int i = 0; i < BONES; ++i) {
    GameObject* b = GameObject::Create("Bone" + std::to_string(i));
    b->transform()->SetParent(go->transform());
    bones.push_back(b->transform());
  }
  for (int frame = 0; frame < 3; ++frame) {
    // Updates the animator directly, so its blending is checked without a whole engine frame
    // around it.
    a->Update(0.02f);
    for (int i = 0; i < BONES; ++i) {
      // For bone 3 the base gives 3 and the upper layer 103; half way between is 53. Bones from 12
      // on appear only in the base and keep their own number.
      const float expected = i < UPPER ? i + (100.0f + i - i) * 0.5f : static_cast<float>(i);
      ASSERT_NEAR(bones[static_cast<size_t>(i)]->localPosition().x, expected, 1e-4f) << "bone " << i << " frame " << frame;
    }
    // Half way from the bone's own angle, which is the last frame's result: 45, 67.5, 78.75.
    EXPECT_NEAR(bones[0]->localEulerAngles().y, 90.0f * (1.0f - std::pow(0.5f, frame + 1.0f)), 1e-3f);
    EXPECT_NEAR(bones[1]->localEulerAngles().y, 0.0f, 1e-3f);
  }
  // The top layer now weighs 1 and overrides the two below it on each bone.
  a->SetLayerWeight(2, 1.0f);
  a->Update(0.02f);
  for (int i = 0; i < BONES; ++i) EXPECT_NEAR(bones[static_cast<size_t>(i)]->localPosition().x, 1000.0f, 1e-3f) << i;

  // The new controller drives only "Arm". The poses' storage was sized for 24 bones and now has to
  // serve a much smaller set of channels.
  a->SetRuntimeAnimatorController(Controller(kLayers));
  GameObject* arm = GameObject::Create("Arm");
  arm->transform()->SetParent(go->transform());
  a->Update(0.02f);
  // A weight of 0.25 between 0 and 10, as with a fresh animator: nothing of the former
  // controller's poses is mixed in.
  EXPECT_NEAR(arm->transform()->localPosition().x, 2.5f, 1e-4f);
  EXPECT_NEAR(bones[3]->localPosition().x, 1000.0f, 1e-3f) << "channels the new controller lacks stay put";
}

TEST_F(AnimatorTest, CrossFadeBlendsOverItsDuration) {
  // Both clips hold the object's own scale constant, at 1 and 3, so the scale shows how far the
  // fade has come. An empty path means the animator's object itself.
  const char* doc = R"({
    "clips": {"A": {"length": 1, "loop": true, "curves": [{"path": "", "property": "localScale.y", "keys": [[0, 1], [1, 1]]}]},
              "B": {"length": 1, "loop": true, "curves": [{"path": "", "property": "localScale.y", "keys": [[0, 3], [1, 3]]}]}},
    "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}]}]})";
  Animator* a = Make(doc);
  a->CrossFadeInFixedTime("B", 0.5f);
  // Half of the 0.5 s fade: 1 * 0.5 + 3 * 0.5 = 2. Until the fade ends, "B" is reported as the
  // next state and not as the current one.
  a->Update(0.25f);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("B"));
  EXPECT_NEAR(go->transform()->localScale().y, 2.0f, 1e-4f);
  // The second quarter second reaches the full duration, so the transition is over in this very
  // update.
  a->Update(0.25f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B"));
  EXPECT_NEAR(go->transform()->localScale().y, 3.0f, 1e-4f);
  LogCapture log;
  Log::SetEcho(false);
  a->Play("Missing");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not found"));
  Log::SetEcho(true);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectAlongItsFacing) {
  const char* doc = R"({
    "clips": {"Walk": {"length": 1, "loop": true, "curves": [{"path": "", "property": "localPosition.z", "keys": [[0, 0], [1, 1.5]]}]}},
    "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]}]})";
  Animator* a = Make(doc);
  // With this on, the clip's movement of the object's own position is added to where the object
  // is, instead of being written as a local position.
  a->applyRootMotion = true;
  go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // facing +X
  // Ten updates of 0.25 s are 2.5 loops of 1.5 units, 3.75 in all. Writing the curve's value as it
  // is would end at 0.75.
  for (int i = 0; i < 10; ++i) a->Update(0.25f);
  EXPECT_NEAR(go->transform()->position().x, 3.75f, 1e-3f) << "loops carry the motion on";
  EXPECT_NEAR(go->transform()->position().z, 0.0f, 1e-3f);
  // 1.5 units per loop of one second, already turned into the direction the object faces.
  EXPECT_NEAR(a->velocity().x, 1.5f, 1e-3f);
}

// Sets a hand goal in the IK pass.
struct Reacher : MonoBehaviour, AnimatorIKReceiver {
  void OnAnimatorIK(int layer) override {
    // Keeps the layer of each call, so tests can check the number of calls as well as their order.
    layers.push_back(layer);
    auto* a = GetComponent<Animator>();
    // Goal and weight are set anew in each pass; a weight of 1 asks the hand to reach the target
    // fully.
    a->SetIKPosition(AvatarIKGoal::RightHand, target);
    a->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.0f);
  }
  Vector3 target;
  std::vector<int> layers;
};

TEST_F(AnimatorTest, IKPassMovesTheHandToItsGoal) {
  // The "humanoid" table maps body parts to paths below the animator. The empty path makes the
  // animator's object the hips.
  const char* doc = R"({
    "humanoid": {"Hips": "", "RightUpperArm": "Upper", "RightLowerArm": "Upper/Lower", "RightHand": "Upper/Lower/Hand"},
    "layers": [{"name": "Base", "ikPass": true, "states": [{"name": "Idle"}]}]})";
  go = GameObject::Create("body");
  GameObject* upper = GameObject::Create("Upper");
  GameObject* lower = GameObject::Create("Lower");
  GameObject* hand = GameObject::Create("Hand");
  upper->transform()->SetParent(go->transform());
  lower->transform()->SetParent(upper->transform());
  hand->transform()->SetParent(lower->transform());
  // Upper arm and forearm are 0.3 long each, so the hand reaches 0.6. The target lies about 0.47
  // from the shoulder at (0, 1.5, 0), which the arm can reach by bending.
  upper->transform()->SetLocalPosition({0, 1.5f, 0});
  lower->transform()->SetLocalPosition({0.3f, 0, 0});
  hand->transform()->SetLocalPosition({0.3f, 0, 0});
  auto* a = go->AddComponent<Animator>();
  auto* r = go->AddComponent<Reacher>();
  r->target = {0.2f, 1.8f, 0.3f};
  a->SetRuntimeAnimatorController(Controller(doc));
  ASSERT_TRUE(a->isHuman());
  a->Update(0.02f);
  EXPECT_EQ(r->layers, std::vector<int>{0});
  EXPECT_LT(Vector3::Distance(hand->transform()->position(), r->target), 1e-3f);
  // The arm must reach by turning its joints and not by stretching: the upper arm is still 0.3
  // long.
  EXPECT_NEAR(Vector3::Distance(upper->transform()->position(), lower->transform()->position()), 0.3f, 1e-4f);
}

// The IK pass reaches the receivers the object has at that frame: one added later joins, one
// destroyed drops out.
TEST_F(AnimatorTest, IKPassFollowsTheReceiversTheObjectHasNow) {
  go = GameObject::Create("body");
  auto* a = go->AddComponent<Animator>();
  a->SetRuntimeAnimatorController(Controller(R"({"layers": [{"name": "Base", "ikPass": true, "states": [{"name": "Idle"}]}]})"));
  auto* first = go->AddComponent<Reacher>();
  a->Update(0.02f);
  auto* second = go->AddComponent<Reacher>();
  a->Update(0.02f);
  // The first receiver saw both updates, the second only the one after it was added.
  EXPECT_EQ(first->layers.size(), 2u);
  EXPECT_EQ(second->layers.size(), 1u);
  Object::Destroy(first);
  Step(1, 0.02f);  // the destruction lands at the end of this frame
  // Read after Step, because that frame updated the animator as well and added an entry of its
  // own.
  const size_t before = second->layers.size();
  a->Update(0.02f);
  EXPECT_EQ(second->layers.size(), before + 1);
  EXPECT_EQ(go->GetComponents<Reacher>().size(), 1u);
}

// However many receivers the object has, each runs once per update of an IK layer.
TEST_F(AnimatorTest, EveryIKReceiverRunsOncePerUpdateHoweverMany) {
  // Several counts, small and larger, so that the result cannot depend on how many receivers fit
  // into some fixed space.
  for (int count : {1, 4, 5, 9}) {
    SCOPED_TRACE(count);
    go = GameObject::Create("body");
    auto* a = go->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(Controller(R"({"layers": [{"name": "Base", "ikPass": true, "states": [{"name": "Idle"}]},
                                                              {"name": "Upper", "ikPass": true, "states": [{"name": "Idle"}]}]})"));
    std::vector<Reacher*> receivers;
    for (int i = 0; i < count; ++i) receivers.push_back(go->AddComponent<Reacher>());
    a->Update(0.02f);
    a->Update(0.02f);
    // Two layers and two updates make four calls, with the layers in order within an update.
    for (const Reacher* r : receivers) EXPECT_EQ(r->layers, (std::vector<int>{0, 1, 0, 1}));
  }
}

TEST_F(AnimatorTest, ControllerFileLoadsAndBadDocumentsNameTheirFault) {
  test::TempDir dir;
  std::string path = dir.str() + "/soldier.json";
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before Load opens it.
  std::ofstream(path) << kStates;
  auto c = RuntimeAnimatorController::Load(path);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->layers[0].states.size(), 3u);

  struct Bad {
    const char* doc;
    // Part of the message that must appear. It names the offending state, parameter, clip or
    // value, so that whoever wrote the document can find the place.
    const char* fault;
  };
  const Bad cases[] = {
      {"{", "invalid"},
      {R"({"layers": []})", "no layers"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}]})",
       "unknown state 'B'"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "x"}]}]}]})",
       "undeclared parameter 'x'"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "none"}]}]})", "unknown clip 'none'"},
      // Values that would make one update loop without end or allocate without bound.
      {R"({"layers": [{"name": "L", "states": [{"name": "A", "speed": 1e20, "loop": true}]}]})", "\"speed\" is 1e+20"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1e-30, "loop": true}]}]})", "too short"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A", "length": 1e39}]}]})", "\"length\" is 1e+39"},
      {R"({"clips": {"C": {"length": 1, "events": [{"time": -1, "function": "F"}]}},
           "layers": [{"name": "L", "states": [{"name": "A", "clip": "C"}]}]})", "clip 'C': \"time\""},
      {R"({"layers": [{"name": "L", "states": [{"name": "A", "speed": "fast"}]}]})", "must be a number"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
       "nested deeper than"},
  };
  LogCapture log;
  Log::SetEcho(false);
  for (const Bad& b : cases) {
    std::string error;
    EXPECT_FALSE(RuntimeAnimatorController::FromJson(b.doc, "bad.json", &error)) << b.doc;
    // The message must also carry the name passed in, since the text alone does not tell which
    // document is at fault.
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(b.fault), std::string::npos) << error;
  }
  EXPECT_FALSE(RuntimeAnimatorController::Load(dir.str() + "/missing.json"));
  EXPECT_FALSE(RuntimeAnimatorController::LoadBuiltIn("../secret"));
  // One error for each bad document, plus one each for the missing file and the refused built-in
  // name.
  EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(std::size(cases)) + 2);
  Log::SetEcho(true);
}

// The shared built-in controller is read once; a name that fails is reported at every try.
TEST_F(AnimatorTest, SharedBuiltInControllerIsReadOnceAndFailuresAreReportedEachTime) {
  auto first = RuntimeAnimatorController::SharedBuiltIn("soldier");
  ASSERT_TRUE(first);
  // Compares pointers: the second call must return the same object and not an equal one.
  EXPECT_EQ(RuntimeAnimatorController::SharedBuiltIn("soldier"), first);
  EXPECT_NE(RuntimeAnimatorController::LoadBuiltIn("soldier"), first) << "a plain load is the caller's own copy";
  LogCapture log;
  Log::SetEcho(false);
  // Tried twice to show that a failure is not remembered in silence; the second attempt fills in
  // the error text again.
  for (int i = 0; i < 2; ++i) {
    std::string error;
    EXPECT_FALSE(RuntimeAnimatorController::SharedBuiltIn("no such controller", &error));
    EXPECT_NE(error.find("no such controller"), std::string::npos) << error;
  }
  EXPECT_FALSE(RuntimeAnimatorController::SharedBuiltIn("../soldier"));
  // Two failed attempts with the unknown name and one with the path that climbs upwards.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  Log::SetEcho(true);
}

TEST_F(AnimatorTest, OneUpdateStaysBoundedWhateverTheStateLoopsPerSecond) {
  const char* doc = R"({
    "layers": [{"name": "Base", "states": [{"name": "Spin", "length": 1, "loop": true,
                "events": [{"normalizedTime": 0.5, "function": "Footstep"}]}]}]})";
  // Values a controller built in code can still hold: about 10^48 loops in one update, where a
  // double's loop count no longer advances by one.
  for (auto [speed, length] : {std::pair{1e20f, 1e-30f}, std::pair{1000.0f, 1e-3f}}) {
    SCOPED_TRACE(speed);
    Engine::Reset();
    Animator* a = Make(doc);
    // The parser rejects such values, so the document is loaded with harmless ones and the
    // controller changed afterwards. The cast is needed because the animator hands it out as
    // const.
    auto controller = std::const_pointer_cast<RuntimeAnimatorController>(a->runtimeAnimatorController());
    controller->layers[0].states[0].speed = speed;
    controller->layers[0].states[0].length = length;
    auto* listener = go->AddComponent<EventListener>();
    // For the second pair, 1000 / 0.001 is a million loops a second, so one step of 0.05 s covers
    // 50,000 loops, each passing the event.
    Step(2, 0.05f);
    EXPECT_GT(listener->times.size(), 0u);
    // Two steps may make at most 34 calls together, however many loops they cover; the check above
    // makes sure that events are not dropped altogether.
    EXPECT_LE(listener->times.size(), 2u * 17u);
  }
}

class LegacyAnimationTest : public test::EngineTest {};

TEST_F(LegacyAnimationTest, PlayByNameStopsOthersAndWrapModesEndAsSpecified) {
  GameObject* go = GameObject::Create("chute");
  auto* anim = go->AddComponent<Animation>();
  auto make = [](const char* name, WrapMode wrap, float endValue) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->wrapMode = wrap;
    // Goes in a straight line from scale 1 at the start to endValue after one second, so the scale
    // tells the playing time.
    c->SetCurve("", "localScale.x", AnimationCurve::Linear(0, 1, 1, endValue));
    return c;
  };
  anim->AddClip(make("Open", WrapMode::Once, 2), "Open");
  anim->AddClip(make("Sway", WrapMode::Loop, 1), "Sway");
  anim->AddClip(make("Hold", WrapMode::ClampForever, 4), "Hold");

  ASSERT_TRUE(anim->Play("Sway"));
  // "Sway" is still playing here, and StopAll has to end it before "Open" begins.
  ASSERT_TRUE(anim->Play("Open", PlayMode::StopAll));
  EXPECT_FALSE(anim->IsPlaying("Sway"));
  // 25 frames of 0.02 s are half of the clip: 1 + (2 - 1) * 0.5 = 1.5.
  Step(25, 0.02f);
  EXPECT_TRUE(anim->IsPlaying("Open"));
  EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-3f);
  // 1.1 s in all, just past the clip's end.
  Step(30, 0.02f);
  EXPECT_FALSE(anim->isPlaying()) << "a Once clip stops at its end";

  anim->Play("Hold");
  // Two seconds, twice the clip's length. ClampForever keeps playing and holds the last value, 4,
  // so only the Stop below ends it.
  Step(100, 0.02f);
  EXPECT_TRUE(anim->IsPlaying("Hold"));
  EXPECT_NEAR(go->transform()->localScale().x, 4.0f, 1e-3f);
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());

  LogCapture log;
  Log::SetEcho(false);
  EXPECT_FALSE(anim->Play("Missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing"));
  Log::SetEcho(true);
}

// An arm that a clip slides along x (one unit a second), below an animator at 10 units in front of
// a camera at the origin; the arm carries the hierarchy's only renderer. The clip calls "Footstep"
// half way.
const char* kSlide = R"({
  "clips": {"Slide": {"length": 1, "loop": true, "curves": [{"path": "Arm", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]}],
                      "events": [{"time": 0.5, "function": "Footstep"}]}},
  "layers": [{"name": "Base", "states": [{"name": "Slide", "clip": "Slide"}]}]})";

class AnimatorCullingTest : public AnimatorTest {
 protected:
  void SetUp() override {
    // The base comes first, because Make needs an engine that is ready.
    AnimatorTest::SetUp();
    animator = Make(kSlide);
    go->transform()->SetPosition({0, 0, 10});
    arm = CreatePrimitive(PrimitiveType::Cube, "Arm");
    // Keeps the local pose, so the arm moves to the object at 10 units ahead instead of staying at
    // the origin.
    arm->transform()->SetParent(go->transform(), false);
    listener = go->AddComponent<EventListener>();
  }
  Camera* MakeCamera() {
    auto* cam = GameObject::Create("camera")->AddComponent<Camera>();
    // The table of positions relies on this: an arm at a distance of 102 lies beyond it.
    cam->farClipPlane = 100.0f;
    return cam;
  }
  // One frame, after the arm was put where no pose puts it: whether the pose was written, whether
  // the state's time went on and whether the event was called (the frames the table steps are a
  // whole loop long, so each passes the event's time once).
  struct Outcome {
    // Kept as separate answers, because a culling mode may stop the pose while time and events go
    // on.
    bool posed;
    bool advanced;
    bool fired = false;
  };
  Outcome Frame(float dt = 0.02f) {
    // The clip moves x between 0 and 1 only, so an x that still reads -5 after the frame means
    // that no pose was written.
    arm->transform()->SetLocalPosition({-5, 0, 0});
    const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // The number of calls so far; the listener's list only grows, so a longer one afterwards means
    // that the event was called in this frame.
    const size_t events = listener->times.size();
    Step(1, dt);
    return {arm->transform()->localPosition().x != -5.0f, animator->GetCurrentAnimatorStateInfo(0).normalizedTime > before,
            listener->times.size() > events};
  }
  Animator* animator = nullptr;
  GameObject* arm = nullptr;
  EventListener* listener = nullptr;
};

TEST_F(AnimatorCullingTest, EachModeActsOnWhetherACameraSawTheHierarchy) {
  struct Case {
    AnimatorCullingMode mode;
    bool seen;
    Outcome expected;
  };
  // Only the unseen rows differ: AlwaysAnimate ignores the camera, CullUpdateTransforms skips the
  // pose alone, and CullCompletely stops time and events too.
  const Case cases[] = {
      {AnimatorCullingMode::AlwaysAnimate, true, {true, true, true}},
      {AnimatorCullingMode::AlwaysAnimate, false, {true, true, true}},
      {AnimatorCullingMode::CullUpdateTransforms, true, {true, true, true}},
      {AnimatorCullingMode::CullUpdateTransforms, false, {false, true, true}},
      {AnimatorCullingMode::CullCompletely, true, {true, true, true}},
      {AnimatorCullingMode::CullCompletely, false, {false, false, false}},
  };
  Camera* cam = MakeCamera();
  for (const Case& c : cases) {
    const std::string name = "mode " + std::to_string(static_cast<int>(c.mode)) + (c.seen ? " seen" : " unseen");
    animator->cullingMode = c.mode;
    // The camera turns away to leave the arm unseen; the frame after it rendered asks.
    cam->transform()->SetEulerAngles({0, c.seen ? 0.0f : 180.0f, 0});
    // Lets the camera render its new view first, since the animator acts on what was seen in the
    // frame before.
    Step(1, 0.02f);
    // A step of 1 s is one whole loop, so it passes the event at 0.5 exactly once wherever it
    // starts.
    const Outcome o = Frame(1.0f);
    EXPECT_EQ(o.posed, c.expected.posed) << name;
    EXPECT_EQ(o.advanced, c.expected.advanced) << name;
    EXPECT_EQ(o.fired, c.expected.fired) << name;
    // Visibility is only compared for the modes that depend on it.
    if (c.mode != AnimatorCullingMode::AlwaysAnimate) {
      EXPECT_EQ(animator->visibleForCulling(), c.seen) << name;
    }
  }
}

TEST_F(AnimatorCullingTest, AHierarchyIsSeenWhenOneOfItsRenderersIsWhereverItsObjectIs) {
  // The camera's view reaches 5.77 units up and down at 10 ahead. The arm hangs off the object
  // (the clip slides it along x only, by at most one unit).
  struct Case {
    const char* name;
    Vector3 object;
    Vector3 arm;  // local to the object
    bool seen;
  };
  // World positions are the two vectors added: an object at height 9 with an arm at -8 puts the
  // arm at height 1, in view. An arm at height 8 is outside, even with its cube's half unit of
  // size.
  const Case cases[] = {
      {"both ahead", {0, 0, 10}, {0, 0, 0}, true},
      {"both behind", {0, 0, -10}, {0, 0, 0}, false},
      {"the object ahead, the arm above the view", {0, 0, 10}, {0, 8, 0}, false},
      {"the object above the view, the arm ahead", {0, 9, 10}, {0, -8, 0}, true},
      {"the object behind, the arm beyond the far plane", {0, 0, -10}, {0, 0, 112}, false},
      {"the object behind, the arm ahead", {0, 0, -10}, {0, 0, 30}, true},
  };
  MakeCamera();
  animator->cullingMode = AnimatorCullingMode::CullCompletely;
  for (const Case& c : cases) {
    go->transform()->SetPosition(c.object);
    arm->transform()->SetLocalPosition(c.arm);
    // The object is measured anew when its hierarchy changes.
    arm->transform()->NoteSubtreeChanged();
    // One frame is enough here, because the answer is read after the camera has rendered.
    Step(1, 0.02f);
    EXPECT_EQ(animator->visibleForCulling(), c.seen) << c.name;
  }
}

TEST_F(AnimatorCullingTest, WithoutACameraThatRenderedEveryModeAnimates) {
  animator->cullingMode = AnimatorCullingMode::CullCompletely;
  // No camera at all: the first frame, and frames after it.
  for (int i = 0; i < 2; ++i) {
    // In the first pass no frame has been rendered at all, and the strictest mode must still
    // animate.
    const Outcome o = Frame();
    EXPECT_TRUE(o.posed && o.advanced) << "frame " << i;
  }
  EXPECT_TRUE(animator->visibleForCulling());
  // A camera looking away culls it; once the camera stops rendering, it animates again.
  Camera* cam = MakeCamera();
  cam->transform()->SetEulerAngles({0, 180, 0});
  // The camera has to render once while looking away before the animator can be culled.
  Step(1, 0.02f);
  EXPECT_FALSE(Frame().advanced);
  cam->SetEnabled(false);
  // A frame without any camera rendering; the earlier "unseen" result must not outlive it.
  Step(1, 0.02f);
  const Outcome o = Frame();
  EXPECT_TRUE(o.posed && o.advanced);
}

TEST_F(AnimatorCullingTest, ARendererThatJoinsOrLeavesTheHierarchyLaterCounts) {
  animator->cullingMode = AnimatorCullingMode::CullCompletely;
  MakeCamera();
  // The arm's renderer moves out of sight of the camera: nothing seen is left in the hierarchy.
  arm->GetComponent<Renderer>()->SetEnabled(false);
  Step(2, 0.02f);
  // An ASSERT, because the checks below mean nothing unless the animator starts out culled.
  ASSERT_FALSE(Frame().advanced);

  // A renderer in view taken under the animator (a weapon picked up) makes it seen.
  GameObject* weapon = CreatePrimitive(PrimitiveType::Cube, "weapon");
  weapon->transform()->SetPosition({0, 0, 10});
  // The weapon is rendered in view here, but it must not count while it has no parent.
  Step(1, 0.02f);
  EXPECT_FALSE(Frame().advanced) << "not below the animator yet";
  // Keeps the world position, so the weapon stays in front of the camera and only its place in the
  // hierarchy changes.
  weapon->transform()->SetParent(go->transform(), true);
  EXPECT_TRUE(Frame().advanced);
  // Dropped again, it no longer counts.
  weapon->transform()->SetParent(nullptr, true);
  // The very next frame is culled again, with no frame in between to notice the change.
  EXPECT_FALSE(Frame().advanced);

  // A renderer added to an object already in the hierarchy counts too.
  GameObject* sling = GameObject::Create("sling");
  sling->transform()->SetParent(arm->transform(), false);
  Step(1, 0.02f);
  // An object without a renderer gives the camera nothing to see, so joining the hierarchy is not
  // enough.
  EXPECT_FALSE(Frame().advanced);
  sling->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  // No parent changes here, so the new renderer itself has to make the animator look at its
  // hierarchy again.
  sling->AddComponent<MeshRenderer>();
  EXPECT_TRUE(Frame().advanced);
  // And one destroyed no longer does.
  Object::Destroy(sling);
  // The sling goes at the end of this frame, so the check has to wait for the next one.
  Step(1, 0.02f);
  EXPECT_FALSE(Frame().advanced);
}

TEST_F(AnimatorCullingTest, APartMovedIntoViewWithinTheHierarchyIsFoundWithinAFewFrames) {
  animator->cullingMode = AnimatorCullingMode::CullCompletely;
  MakeCamera();
  // The actor stands behind the camera; its arm is then carried far ahead, into view, with no
  // change to the hierarchy.
  go->transform()->SetPosition({0, 0, -10});
  Step(2, 0.02f);
  ASSERT_FALSE(Frame().advanced);
  // Set in world space: 30 ahead of the camera, though the actor stays 10 behind it.
  arm->transform()->SetPosition({0, 0, 30});
  int frames = 0;
  // The limit of 30 ends the loop if the arm is never found; the check after it then fails instead
  // of the test hanging.
  while (frames < 30 && !animator->visibleForCulling()) {
    Step(1, 0.02f);
    ++frames;
    // Put back after each frame, because the clip writes the arm's local x as soon as the animator
    // runs again.
    arm->transform()->SetPosition({0, 0, 30});
  }
  EXPECT_TRUE(animator->visibleForCulling());
  // Some delay is allowed, as nothing announces the movement, but it must stay within 9 frames.
  EXPECT_LE(frames, 9);
}

}  // namespace
}  // namespace fp
