// Scene objects searched by script class: a class prototype finds the initialised behaviours of
// that very table, as instance tables in component order; and every transform member, the
// hierarchy's capacity too, works on a rectangle transform as it does on a plain one.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

constexpr const char* CLASSES = R"(
  behaviour("Guard")
  function Guard:awake() self.kind = "guard" .. self.gameObject.name end
  behaviour("Twin")
  function Twin:awake() self.kind = "twin" end
)";

class ClassLookups : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    Engine().lua().SetFunction("kindOf", [](LuaStack& s) { return s.TypeNameAt(1); });
  }
  std::string Text(const std::string& source) { return Run("return tostring((function() " + source + " end)())").As<std::string>(); }
  // The class table a bundle's script defined.
  LuaValue Prototype(const std::string& name) { return Engine().GetOrCreateEnvironment(7).RawGet(name); }
};

TEST_F(ClassLookups, APrototypeFindsTheInitialisedBehavioursOfThatVeryTable) {
  AddTextAsset("Classes", CLASSES);
  GameObject* post = GameObject::Create("Post");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(post->transform(), false);
  // Three behaviours on the post, two of them guards; one guard below it; one not started yet.
  ScriptedBehaviour* first = Behaviour("Classes", "Guard", post);
  ScriptedBehaviour* twin = Behaviour("Classes", "Twin", post);
  ScriptedBehaviour* second = Behaviour("Classes", "Guard", post);
  ScriptedBehaviour* below = Behaviour("Classes", "Guard", child);
  ASSERT_TRUE(first->isInitialized() && twin->isInitialized() && second->isInitialized() && below->isInitialized());
  GameObject* idle = GameObject::Create("Idle");
  idle->SetActive(false);
  idle->AddComponent<ScriptedBehaviour>()->source = "Classes";
  Engine().lua().SetGlobal("Guard", Prototype("Guard"));
  Engine().lua().SetGlobal("Twin", Prototype("Twin"));
  Engine().lua().SetGlobal("post", post);
  Engine().lua().SetGlobal("child", child);
  Engine().lua().SetGlobal("idle", idle);
  Engine().lua().SetGlobal("firstSelf", first->GetSelf());
  Engine().lua().SetGlobal("secondSelf", second->GetSelf());

  // The array forms keep component order; the single forms give the first.
  EXPECT_EQ(Text("local g = post:GetComponents(Guard) return #g .. tostring(g[1] == firstSelf) .. tostring(g[2] == secondSelf)"),
            "2truetrue");
  EXPECT_EQ(Text("return post:GetComponent(Guard) == firstSelf"), "true");
  EXPECT_EQ(Text("return post:GetComponent(Twin).kind"), "twin");
  EXPECT_EQ(Text("return #post:GetComponentsInChildren(Guard) .. child:GetComponentInParent(Guard).kind"), "3guardChild");
  EXPECT_EQ(Text("return #child:GetComponentsInParent(Guard) .. #child:GetComponents(Twin)"), "30");
  EXPECT_EQ(Text("return child:GetComponent(Twin)"), "nil");
  EXPECT_EQ(Text("return #GameObject.FindObjectsOfType(Guard) .. GameObject.FindObjectOfType(Twin).kind"), "3twin");
  // A table with equal contents is another class; a behaviour not initialised is never found.
  EXPECT_EQ(Text("local copy = {} for k, v in pairs(Guard) do copy[k] = v end return #post:GetComponents(copy)"), "0");
  EXPECT_EQ(Text("return GameObject.FindObjectOfType({})"), "nil");
  EXPECT_EQ(Text("return #idle:GetComponents(Guard)"), "0");
  // The type-value forms are unchanged beside them.
  EXPECT_EQ(Text("return kindOf(post:GetComponent(Transform))"), "Transform");
}

TEST_F(ClassLookups, ARectTransformHasEveryTransformMember) {
  GameObject* panel = GameObject::CreateWith<RectTransform>("Panel");
  auto* rect = static_cast<RectTransform*>(panel->transform());
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition(Vector3(10, 0, 0));
  Engine().lua().SetFunction("rect", [rect] { return RectTransformProxy::New(rect); });
  Engine().lua().SetGlobal("holder", holder);
  EXPECT_EQ(Text("local r = rect() r.position = Vector3(1, 2, 3) return r.position"), "(1.0, 2.0, 3.0)");
  EXPECT_EQ(rect->position(), Vector3(1, 2, 3));
  EXPECT_EQ(Text("local r = rect() r:SetParent(holder.transform, true) return r.localPosition"), "(-9.0, 2.0, 3.0)");
  // Transforms handed back are plain "Transform" values, on the same engine transform.
  EXPECT_EQ(Text("local r = rect() return kindOf(r.parent) .. kindOf(r.root) .. kindOf(r.transform) .. r.parent.name"),
            "TransformTransformTransformHolder");
  EXPECT_EQ(Text("local r = rect() r.name = 'Renamed' r:Translate(1, 0, 0, Space.World) return r.gameObject.name .. ' ' .. r.position.x"),
            "Renamed 2");
  EXPECT_EQ(Text("local r = rect() r.anchoredPosition = Vector2(4, 5) return r.childCount .. ' ' .. tostring(r:IsChildOf(holder.transform))"),
            "0 true");
  // The hierarchy's capacity: at least its count (holder and panel), more when a script asks.
  EXPECT_EQ(Text("return rect().hierarchyCapacity .. ' ' .. holder.transform.hierarchyCount"), "2 2");
  EXPECT_EQ(Text("holder.transform.hierarchyCapacity = 16 return rect().hierarchyCapacity"), "16");
  EXPECT_EQ(Text("return pcall(function() holder.transform.hierarchyCapacity = 1 end)"), "false");
  EXPECT_EQ(Text("return holder.transform.hierarchyCapacity"), "16");
  EXPECT_EQ(Text("return pcall(function() rect().position = nil end)"), "false");
  EXPECT_NE(Run("local ok, e = pcall(function() rect().position = nil end) return e").As<std::string>().find("argument 'value' is nil"),
            std::string::npos);
}

}  // namespace
}  // namespace fp::test
