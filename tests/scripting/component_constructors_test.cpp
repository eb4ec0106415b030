// Component script types called as constructors: each builds its component on a new inactive
// scene object of its own, wrapped in a new proxy outside the cache; UI kinds get a rectangle
// transform, and a script's canvas takes clicks.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

class ComponentConstructors : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    Engine().lua().SetFunction("kindOf", [](LuaStack& s) { return s.TypeNameAt(1); });
  }
  std::string Text(const std::string& source) { return Run("return tostring((function() " + source + " end)())").As<std::string>(); }
  static GameObject* Named(const std::string& name) {
    for (Transform* t : FindObjectsOfType<Transform>(true))
      if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
  }
};

TEST_F(ComponentConstructors, EachBuildsItsComponentOnANewInactiveObject) {
  const char* types[] = {"Camera", "Light", "MeshRenderer", "SkinnedMeshRenderer", "LineRenderer", "ParticleSystem",
                         "AudioSource", "CanvasGroup", "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider",
                         "Animator", "RectTransform", "Car", "Airplane", "Boat", "Helicopter", "AnimationDrivenVehicle",
                         "MountedWeapon", "MountedStabilizedTurret"};
  for (const std::string type : types) {
    SCOPED_TRACE(type);
    // Its own kind, on an object named after it that is not active, and not the cached proxy.
    EXPECT_EQ(Text("local c = " + type + "() return kindOf(c) .. ' ' .. c.gameObject.name .. ' ' .. tostring(c.gameObject.activeSelf)"),
              type + " " + type + " false");
    EXPECT_EQ(Text("local c = " + type + "() return c == c.gameObject:GetComponent(" + type + ")"), "false");
    EXPECT_EQ(Text("local c = " + type + "() return c.gameObject:GetComponent(" + type + ") == c.gameObject:GetComponent(" + type + ")"),
              "true");
  }
  // Two calls, two components.
  EXPECT_EQ(Text("return Camera().gameObject == Camera().gameObject"), "false");
  // A script activates the object when it wants the component to run; a bare vehicle or mounted
  // weapon, with no body, seats or muzzles, runs without failing.
  for (const std::string type : {"Rigidbody", "Car", "Airplane", "Boat", "Helicopter", "AnimationDrivenVehicle", "MountedWeapon",
                                 "MountedStabilizedTurret", "Camera", "ParticleSystem", "AudioSource", "Animator"}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(Text("made = " + type + "() made.gameObject:SetActive(true) return made.gameObject.activeInHierarchy"), "true");
    Step(30);
    EXPECT_EQ(Text("return made.gameObject.activeInHierarchy"), "true");
  }
}

TEST_F(ComponentConstructors, UiKindsGetARectangleAndAScriptsCanvasTakesClicks) {
  Run("GameObject('Panel', { Image, Button }) GameObject('Layer', { Canvas }) GameObject('Frame', { RectTransform, Text }) "
      "GameObject('Crate', { BoxCollider }) made = Canvas()");
  for (const char* name : {"Panel", "Layer", "Frame"}) {
    GameObject* go = Named(name);
    ASSERT_NE(go, nullptr) << name;
    EXPECT_NE(dynamic_cast<RectTransform*>(go->transform()), nullptr) << name;
  }
  EXPECT_EQ(dynamic_cast<RectTransform*>(Named("Crate")->transform()), nullptr) << "a plain kind keeps the plain transform";
  EXPECT_NE(Named("Layer")->GetComponent<GraphicRaycaster>(), nullptr);
  EXPECT_EQ(Named("Panel")->GetComponent<GraphicRaycaster>(), nullptr);
  EXPECT_EQ(Text("return kindOf(made.gameObject:GetComponent(RectTransform)) .. ' ' .. tostring(made.gameObject.activeSelf)"),
            "RectTransform true");
  EXPECT_NE(Named("Canvas")->GetComponent<GraphicRaycaster>(), nullptr);
  // A kind that is no type still refuses the whole object.
  EXPECT_FALSE(Engine().lua().TryRun("GameObject('Bad', { Image, 5 })", "case").ok);
  EXPECT_EQ(Named("Bad"), nullptr);
}

}  // namespace
}  // namespace fp::test
