#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

std::vector<std::string> g_calls;

// Records every callback it gets as "<name>.<callback>".
class Recorder : public MonoBehaviour {
 public:
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
  void Awake() override { g_calls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag_ + ".Start"); }
  void FixedUpdate() override { g_calls.push_back(tag_ + ".FixedUpdate"); }
  void Update() override { g_calls.push_back(tag_ + ".Update"); }
  void LateUpdate() override { g_calls.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag_ + ".OnDestroy"); }
  std::string tag_;
};

class ObjectLifecycle : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
};

TEST_F(ObjectLifecycle, FirstFrameRunsCallbacksInFrameOrder) {
  GameObject::Create("a")->AddComponent<Recorder>("a");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_calls.clear();
  Step(1, 0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(ObjectLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : MonoBehaviour {
    void Update() override {
      if (!spawned) gameObject()->AddComponent<Recorder>("late");
      spawned = true;
    }
    bool spawned = false;
  };
  GameObject::Create("s")->AddComponent<Spawner>();
  Step(1, 0.01f);  // no fixed step owed yet
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  g_calls.clear();
  Step(1, 0.005f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(ObjectLifecycle, RefReadsNullAfterTheFrameOfDestroy) {
  GameObject* go = GameObject::Create("victim");
  auto* rec = go->AddComponent<Recorder>("v");
  Ref<GameObject> ref(go);
  Ref<Recorder> cref(rec);
  Step();
  Object::Destroy(go);
  EXPECT_TRUE(ref);  // still there until the end of this frame
  EXPECT_TRUE(go->IsPendingDestroy());
  Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_FALSE(cref);
}

TEST_F(ObjectLifecycle, DestroyedObjectGetsNoMoreCallbacks) {
  GameObject* go = GameObject::Create("v");
  go->AddComponent<Recorder>("v");
  Step();
  g_calls.clear();
  Object::Destroy(go);
  Step(3);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"v.OnDisable", "v.OnDestroy"}));
}

TEST_F(ObjectLifecycle, DestroyingAParentDestroysItsChildren) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  GameObject* grandchild = GameObject::Create("g");
  child->transform()->SetParent(parent->transform());
  grandchild->transform()->SetParent(child->transform());
  grandchild->AddComponent<Recorder>("g");
  Ref<GameObject> c(child), g(grandchild);
  Step();
  Object::Destroy(parent);
  Step();
  EXPECT_FALSE(c);
  EXPECT_FALSE(g);
  EXPECT_EQ(g_calls.back(), "g.OnDestroy");
  EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
}

TEST_F(ObjectLifecycle, DeactivationDisablesAndReactivationEnablesWithoutNewAwake) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>("c");
  Step();
  g_calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  Step();
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
  // Frame callbacks follow the object's state: back with it, gone again with it.
  g_calls.clear();
  Step(1, 0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Update", "c.LateUpdate"}));
  child->SetActive(false);
  g_calls.clear();
  Step(1, 0.01f);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(ObjectLifecycle, DisabledBehaviourSkipsUpdateButStillAwakes) {
  GameObject* go = GameObject::Create("d");
  auto* r = go->AddComponent<Recorder>("d");
  r->SetEnabled(false);
  g_calls.clear();
  Step(2, 0.01f);
  EXPECT_TRUE(g_calls.empty());
  r->SetEnabled(true);
  Step(1, 0.01f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"d.OnEnable", "d.Start", "d.Update", "d.LateUpdate"}));
}

// Behaviours that awoke but whose object was switched off before their first frame wait for their
// Start until the object is active again (through its parent too); then each starts once, in the
// order its Start came due, whatever the order of the switching on.
TEST_F(ObjectLifecycle, BehavioursSwitchedOffBeforeTheirFirstFrameStartOnceWhenActiveInTheOrderTheyCameDue) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>("child");
  GameObject* other = GameObject::Create("other");
  other->AddComponent<Recorder>("other");
  parent->SetActive(false);
  other->SetActive(false);
  g_calls.clear();
  Step(3, 0.01f);
  EXPECT_TRUE(g_calls.empty());
  other->SetActive(true);
  parent->SetActive(true);
  g_calls.clear();
  Step(3, 0.01f);
  std::vector<std::string> starts;
  for (const auto& c : g_calls)
    if (c.ends_with(".Start")) starts.push_back(c);
  EXPECT_EQ(starts, (std::vector<std::string>{"child.Start", "other.Start"}));
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "child.Update"), 3);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "other.Update"), 3);
}

// The frame passes keep each behaviour's switch beside it: a started behaviour switched off gets
// no frame callbacks until it is switched on again, and a copy of a switched-off behaviour starts
// switched off.
TEST_F(ObjectLifecycle, SwitchingAStartedBehaviourOffAndOnStopsAndResumesItsFrameCallbacks) {
  GameObject* go = GameObject::Create("s");
  auto* r = go->AddComponent<Recorder>("s");
  Step(1, 0.02f);
  r->SetEnabled(false);
  GameObject* copy = Instantiate(go);
  auto* c = copy->GetComponent<Recorder>();
  c->tag_ = "copy";
  Step(1, 0.02f);
  g_calls.clear();
  Step(1, 0.02f);
  EXPECT_TRUE(g_calls.empty());
  r->SetEnabled(true);
  c->SetEnabled(true);
  g_calls.clear();
  Step(1, 0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"copy.Start", "s.FixedUpdate", "copy.FixedUpdate", "s.Update", "copy.Update", "s.LateUpdate",
                                     "copy.LateUpdate"}));
  c->SetEnabled(false);
  c->SetEnabled(true);  // off and on again within a frame: no frame is missed
  g_calls.clear();
  Step(1, 0.02f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"s.FixedUpdate", "copy.FixedUpdate", "s.Update", "copy.Update", "s.LateUpdate",
                                     "copy.LateUpdate"}));
}

TEST_F(ObjectLifecycle, ExceptionInUpdateIsLoggedAndOthersStillRun) {
  struct Thrower : MonoBehaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("ok")->AddComponent<Recorder>("ok");
  LogCapture log;
  Log::SetEcho(false);
  Step(1, 0.01f);
  Log::SetEcho(true);
  EXPECT_TRUE(log.Contains(LogLevel::Exception, "boom"));
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "ok.Update"), g_calls.end());
}

TEST_F(ObjectLifecycle, ExecutionOrderRunsLowerFirst) {
  struct Late : Recorder {
    Late() : Recorder("late") {}
    int ExecutionOrder() const override { return 10; }
  };
  struct Early : Recorder {
    Early() : Recorder("early") {}
    int ExecutionOrder() const override { return -10; }
  };
  GameObject::Create("l")->AddComponent<Late>();
  GameObject::Create("e")->AddComponent<Early>();
  g_calls.clear();
  Step(1, 0.01f);
  std::vector<std::string> updates;
  for (auto& c : g_calls)
    if (c.find(".Update") != std::string::npos) updates.push_back(c);
  EXPECT_EQ(updates, (std::vector<std::string>{"early.Update", "late.Update"}));
}

TEST_F(ObjectLifecycle, ComponentQueriesWalkHierarchy) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform()->SetParent(root->transform());
  b->transform()->SetParent(a->transform());
  auto* rb = b->AddComponent<Recorder>("b");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rb);
  EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rb);
  EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
  a->SetActive(true);
  EXPECT_EQ(GameObject::Find("b"), b);
  EXPECT_EQ(GameObject::Find("/root/a/b"), b);
}

TEST_F(ObjectLifecycle, InstantiateNamesCopyAndKeepsOriginal) {
  GameObject* original = GameObject::Create("Crate");
  original->transform()->SetPosition({1, 2, 3});
  GameObject* child = GameObject::Create("Lid");
  child->transform()->SetParent(original->transform());
  GameObject* copy = Instantiate(original, Vector3(5, 0, 0), Quaternion::identity());
  EXPECT_EQ(copy->name(), "Crate(Clone)");
  EXPECT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name(), "Lid");
  EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));
  EXPECT_EQ(original->transform()->position(), Vector3(1, 2, 3));
  EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
}

// Components of three execution orders, each overriding some of the passes' callbacks or none,
// arrive mixed; most are then destroyed, so that the frame closes up the holes they leave, and
// more arrive after that. Every pass calls exactly the live components whose class overrides its
// callback, lower orders first and within an order in order of arrival, before and after.
// Components that record the frame passes' callbacks they override under their label: all of
// them, none, only the update, only the fixed and late updates.
template <int ORDER>
struct AllPasses : MonoBehaviour {
  int ExecutionOrder() const override { return ORDER; }
  void FixedUpdate() override { g_calls.push_back(label + ".FixedUpdate"); }
  void Update() override { g_calls.push_back(label + ".Update"); }
  void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
  std::string label;
};
template <int ORDER>
struct NoCallbacks : MonoBehaviour {
  int ExecutionOrder() const override { return ORDER; }
  std::string label;
};
template <int ORDER>
struct UpdateOnly : MonoBehaviour {
  int ExecutionOrder() const override { return ORDER; }
  void Update() override { g_calls.push_back(label + ".Update"); }
  std::string label;
};
template <int ORDER>
struct LateAndFixed : MonoBehaviour {
  int ExecutionOrder() const override { return ORDER; }
  void FixedUpdate() override { g_calls.push_back(label + ".FixedUpdate"); }
  void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
  std::string label;
};

template <class T>
Component* AddLabelled(GameObject* go, const std::string& label) {
  T* c = go->AddComponent<T>();
  c->label = label;
  return c;
}
template <int ORDER>
Component* AddKind(GameObject* go, int kind, const std::string& label) {
  switch (kind) {
    case 0: return AddLabelled<UpdateOnly<ORDER>>(go, label);
    case 1: return AddLabelled<LateAndFixed<ORDER>>(go, label);
    case 2: return AddLabelled<NoCallbacks<ORDER>>(go, label);
    default: return AddLabelled<AllPasses<ORDER>>(go, label);
  }
}

TEST_F(ObjectLifecycle, EachPassCallsItsOwnComponentsInOrderAlsoAfterManyWereRemoved) {
  struct Made {
    Component* c;
    std::string name;
    int order;
    bool update, late, fixed;
  };
  std::vector<Made> made;
  GameObject* holder = GameObject::Create("holder");
  auto add = [&](int i) {
    const int order = (i * 7) % 3 - 1;  // -1, 0 and 1 mixed
    const std::string name = "c" + std::to_string(i);
    const int kind = (i * 5) % 4;
    Component* c = order < 0    ? AddKind<-1>(holder, kind, name)
                   : order == 0 ? AddKind<0>(holder, kind, name)
                                : AddKind<1>(holder, kind, name);
    made.push_back({c, name, order, kind == 0 || kind == 3, kind == 1 || kind == 3, kind == 1 || kind == 3});
  };
  // What one frame with one fixed step must call, pass by pass.
  auto expected = [&]() {
    std::vector<Made> sorted = made;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Made& a, const Made& b) { return a.order < b.order; });
    std::vector<std::string> out;
    for (const Made& m : sorted)
      if (m.fixed) out.push_back(m.name + ".FixedUpdate");
    for (const Made& m : sorted)
      if (m.update) out.push_back(m.name + ".Update");
    for (const Made& m : sorted)
      if (m.late) out.push_back(m.name + ".LateUpdate");
    return out;
  };
  auto frame = [&]() {
    Step(1, 0.02f);  // settle: new components start here
    g_calls.clear();
    Step(1, 0.02f);  // one fixed step
    std::vector<std::string> passes;
    for (const std::string& c : g_calls)
      if (c.find("Update") != std::string::npos) passes.push_back(c);
    return passes;
  };
  for (int i = 0; i < 40; ++i) add(i);
  EXPECT_EQ(frame(), expected());
  // Two in three go, well past the share of holes that makes the frame close them up.
  std::vector<Made> kept;
  for (size_t i = 0; i < made.size(); ++i) {
    if (i % 3 == 2) kept.push_back(made[i]);
    else Object::Destroy(made[i].c);
  }
  made = kept;
  EXPECT_EQ(frame(), expected());
  for (int i = 40; i < 52; ++i) add(i);
  EXPECT_EQ(frame(), expected());
}

}  // namespace
}  // namespace fp
