#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

std::string g_starts;

// Notes its Start under its object's name and then runs `onStart`; notes its first FixedUpdate
// too (".f"), which shows whether it started before the frame's fixed step or after it.
struct StartNoter : MonoBehaviour {
  void Start() override {
    g_starts += gameObject()->name() + " ";
    if (onStart) onStart();
  }
  void FixedUpdate() override {
    if (!fixedOnce) g_starts += gameObject()->name() + ".f ";
    fixedOnce = true;
  }
  std::function<void()> onStart;
  bool fixedOnce = false;
};

class StartOrder : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_starts.clear();
  }
  // The Starts of `frames` frames, a bar after each frame.
  std::string Frames(int frames) {
    g_starts.clear();
    std::string out;
    for (int i = 0; i < frames; ++i) {
      Step(1, 0.02f);
      out += g_starts + "| ";
      g_starts.clear();
    }
    return out;
  }
};

// Objects w1..w4 are switched off before their components' first frame, so those wait to start,
// due in that order. Then some are switched on, and some Starts switch others on or off or add a
// new component: the waiting ones start in the order they came due, ahead of new ones, those made
// live by a Start in the same pass when their turn is still ahead, else in the next pass (after
// the frame's fixed step); one switched off again before its turn keeps waiting.
TEST_F(StartOrder, WaitingComponentsStartInTheOrderTheyCameDue) {
  struct Case {
    const char* what;
    // Objects switched on ("+w2") or off ("-w2") between frames; what a Start does: the same, or
    // add a component to a new live object ("new").
    std::vector<std::string> switches;
    std::map<std::string, std::vector<std::string>> onStart;
    std::string expected;
    std::vector<std::string> thenSwitchOn;
    std::string thenExpected;
  };
  const std::vector<Case> cases = {
      {"switched on late first", {"+w3", "+w1"}, {}, "w1 w3 w1.f w3.f | | ", {}, ""},
      {"a Start wakes one due after it", {"+w1"}, {{"w1", {"+w3"}}}, "w1 w3 w1.f w3.f | | ", {}, ""},
      {"a Start wakes one due before it", {"+w3"}, {{"w3", {"+w1"}}}, "w3 w3.f w1 | w1.f | ", {}, ""},
      {"a Start switches off one due after it", {"+w1", "+w2"}, {{"w1", {"-w2"}}}, "w1 w1.f | | ", {"w2"}, "w2 w2.f | "},
      {"a Start switches off and on again one due after it", {"+w1", "+w2"}, {{"w1", {"-w2", "+w2"}}},
       "w1 w2 w1.f w2.f | | ", {}, ""},
      {"waiting ones before new ones", {"+w4", "+w2"}, {{"w2", {"new"}}}, "w2 w4 w2.f w4.f new | new.f | ", {}, ""},
      {"a new one's Start wakes a waiting one", {}, {{"new", {"+w1"}}}, "new new.f w1 | w1.f | ", {}, ""},
      {"woken twice, started once", {"+w2", "-w2", "+w2"}, {}, "w2 w2.f | | ", {}, ""},
      {"one switched on and off again stays waiting", {"+w1", "+w3", "-w3"}, {}, "w1 w1.f | | ", {"w3"}, "w3 w3.f | "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::map<std::string, GameObject*> objects;
    std::vector<GameObject*> made;
    std::function<GameObject*(const std::string&)> add = [&](const std::string& name) {
      GameObject* go = GameObject::Create(name);
      StartNoter* n = go->AddComponent<StartNoter>();
      made.push_back(go);
      objects[name] = go;
      auto it = k.onStart.find(name);
      if (it == k.onStart.end()) return go;
      n->onStart = [&, actions = it->second] {
        for (const std::string& a : actions) {
          if (a == "new") add("new");
          else objects[a.substr(1)]->SetActive(a[0] == '+');
        }
      };
      return go;
    };
    for (const char* name : {"w1", "w2", "w3", "w4"}) add(name)->SetActive(false);
    EXPECT_EQ(Frames(2), "| | ");
    for (const std::string& a : k.switches) objects[a.substr(1)]->SetActive(a[0] == '+');
    if (k.onStart.count("new")) add("new");
    EXPECT_EQ(Frames(2), k.expected);
    for (const std::string& name : k.thenSwitchOn) objects[name]->SetActive(true);
    if (!k.thenSwitchOn.empty()) EXPECT_EQ(Frames(1), k.thenExpected);
    for (GameObject* go : made) Object::DestroyImmediate(go);
  }
}

}  // namespace
}  // namespace fp
