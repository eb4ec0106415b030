#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

std::vector<std::string> g_calls;

// Records its Update and LateUpdate under its label; in its first Update it runs `action` once.
struct Pauser : MonoBehaviour {
  void Update() override {
    g_calls.push_back(label);
    if (action) {
      auto run = std::move(action);
      action = nullptr;
      run();
    }
  }
  void LateUpdate() override { g_calls.push_back(label + ".late"); }
  std::string label;
  std::function<void()> action;
};

class PassPause : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
  // The Update calls of one frame, in order.
  std::vector<std::string> UpdateFrame() {
    g_calls.clear();
    Step(1, 0.02f);
    std::vector<std::string> updates;
    for (const std::string& c : g_calls)
      if (c.find('.') == std::string::npos) updates.push_back(c);
    return updates;
  }
};

using Names = std::vector<std::string>;

// Five components a..e in arrival order. Some start out of the Update pass; during the first frame
// one of them (the actor) pauses or resumes others or itself in its Update. The pass in that frame
// calls what was due at each place when the walk got there, and skips nothing else; the frame
// after calls exactly the ones left in the pass.
TEST_F(PassPause, ComponentsLeavingAndRejoiningTheUpdatePassMidWalk) {
  struct Change {
    std::string target;
    bool paused;
  };
  struct Case {
    const char* what;
    std::set<std::string> pausedAtStart;
    std::string actor;
    std::vector<Change> changes;
    Names frame1, frame2;
  };
  const std::vector<Case> cases = {
      {"one pauses itself: the walk goes on to the next", {}, "c", {{"c", true}}, {"a", "b", "c", "d", "e"},
       {"a", "b", "d", "e"}},
      {"one pauses and resumes itself: called once", {}, "c", {{"c", true}, {"c", false}}, {"a", "b", "c", "d", "e"},
       {"a", "b", "c", "d", "e"}},
      {"one resumes and pauses itself", {}, "c", {{"c", false}, {"c", true}}, {"a", "b", "c", "d", "e"},
       {"a", "b", "d", "e"}},
      {"pausing one ahead skips it now", {}, "b", {{"d", true}}, {"a", "b", "c", "e"}, {"a", "b", "c", "e"}},
      {"pausing one behind shows next frame", {}, "d", {{"b", true}}, {"a", "b", "c", "d", "e"}, {"a", "c", "d", "e"}},
      {"resuming one ahead calls it now", {"d"}, "b", {{"d", false}}, {"a", "b", "c", "d", "e"},
       {"a", "b", "c", "d", "e"}},
      {"resuming one behind calls it next frame", {"b"}, "d", {{"b", false}}, {"a", "c", "d", "e"},
       {"a", "b", "c", "d", "e"}},
      {"the first pauses itself", {}, "a", {{"a", true}}, {"a", "b", "c", "d", "e"}, {"b", "c", "d", "e"}},
      {"the last pauses itself", {}, "e", {{"e", true}}, {"a", "b", "c", "d", "e"}, {"a", "b", "c", "d"}},
      {"pausing itself and all around it", {}, "c", {{"a", true}, {"b", true}, {"c", true}, {"d", true}},
       {"a", "b", "c", "e"}, {"e"}},
      {"resuming all, itself running", {"a", "b", "d", "e"}, "c",
       {{"a", false}, {"b", false}, {"d", false}, {"e", false}}, {"c", "d", "e"}, {"a", "b", "c", "d", "e"}},
      {"pausing one already paused and resuming one in the pass change nothing", {"d"}, "b",
       {{"d", true}, {"c", false}}, {"a", "b", "c", "e"}, {"a", "b", "c", "e"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::vector<Pauser*> made;
    GameObject* holder = GameObject::Create("holder");
    for (const char* name : {"a", "b", "c", "d", "e"}) {
      Pauser* p = holder->AddComponent<Pauser>();
      p->label = name;
      made.push_back(p);
    }
    auto find = [&](const std::string& name) {
      for (Pauser* p : made)
        if (p->label == name) return p;
      return static_cast<Pauser*>(nullptr);
    };
    Step(1, 0.02f);  // everyone starts
    for (const std::string& name : k.pausedAtStart) find(name)->SetPassesPaused(CB_UPDATE, true);
    find(k.actor)->action = [&] {
      for (const Change& c : k.changes) find(c.target)->SetPassesPaused(CB_UPDATE, c.paused);
    };
    EXPECT_EQ(UpdateFrame(), k.frame1);
    EXPECT_EQ(UpdateFrame(), k.frame2);
    Object::DestroyImmediate(holder);
  }
}

// Out of the Update pass from its constructor on.
struct BornPaused : Pauser {
  BornPaused() { SetPassesPaused(CB_UPDATE, true); }
};

// Pausing one pass leaves the others; a component paused before it is listed never runs the pass;
// a copy starts out of the passes its original paused; and the pass lists, rebuilt once most
// components are gone, keep every paused component out and the rest in order.
TEST_F(PassPause, PausedPassesHoldBeforeListingInCopiesAndAfterTheListsCloseUp) {
  std::vector<Pauser*> made;
  for (int i = 0; i < 30; ++i) {
    Pauser* p = i == 5 ? GameObject::Create("o5")->AddComponent<BornPaused>()
                       : GameObject::Create("o" + std::to_string(i))->AddComponent<Pauser>();
    p->label = "p" + std::to_string(i);
    made.push_back(p);
  }
  Step(1, 0.02f);
  made[3]->SetPassesPaused(CB_UPDATE, true);
  GameObject* copy = Instantiate(made[3]->gameObject());
  auto* copied = copy->GetComponent<Pauser>();
  ASSERT_NE(copied, nullptr);
  copied->label = "copy";
  Step(1, 0.02f);  // the copy starts
  g_calls.clear();
  Step(1, 0.02f);
  auto count = [](const std::string& call) { return std::count(g_calls.begin(), g_calls.end(), call); };
  EXPECT_EQ(count("p3"), 0);
  EXPECT_EQ(count("p3.late"), 1) << "the other passes are untouched";
  EXPECT_EQ(count("p5"), 0) << "paused in its constructor";
  EXPECT_EQ(count("p5.late"), 1);
  EXPECT_EQ(count("copy"), 0) << "a copy of a paused component";
  EXPECT_EQ(count("copy.late"), 1);

  // Most go; the lists close up their holes at the end of the frame.
  Names expected;
  for (int i = 0; i < 30; ++i) {
    if (i % 4 != 0 && i != 3 && i != 5) Object::Destroy(made[i]->gameObject());
    else if (i != 3 && i != 5 && i != 8) expected.push_back(made[i]->label);
  }
  made[8]->SetPassesPaused(CB_UPDATE, true);
  expected.push_back("copy");
  copied->SetPassesPaused(CB_UPDATE, false);
  Step(1, 0.02f);
  EXPECT_EQ(UpdateFrame(), expected);
  for (int i : {3, 5, 8}) made[i]->SetPassesPaused(CB_UPDATE, false);
  EXPECT_EQ(UpdateFrame(), (Names{"p0", "p3", "p4", "p5", "p8", "p12", "p16", "p20", "p24", "p28", "copy"}));
}

}  // namespace
}  // namespace fp
