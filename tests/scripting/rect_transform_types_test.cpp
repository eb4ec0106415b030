// A UI element's rectangle transform as scripts reach it: anchors, pivot, offsets and size on the
// engine's own rectangle, the corners written into the script's table, and its plain transform.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect_transform.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

// Writes to a label's rectangle from script and reads the engine object back, and the other way
// round, so that both sides are shown to share one rectangle. The fixture builds a label under a
// 200 by 100 panel and hands the label to scripts through the global function rect(). Snippets
// that should work go through Text or Run, and snippets that should fail go through Error, which
// returns the message for the test to search. Expected numbers follow from the anchors, pivot,
// size and position set at the start of a test.
class RectTransformScripts : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    GameObject* parentObject = GameObject::Create("Panel");
    parent = parentObject->AddComponent<RectTransform>();
    GameObject* go = GameObject::Create("Label");
    rect = go->AddComponent<RectTransform>();
    rect->SetParent(parent, false);
    // Anchors and pivot at zero put the panel's lower-left corner at the origin, so positions
    // inside the panel equal world positions. The world corner test depends on this.
    parent->SetAnchors(Vector2(0, 0), Vector2(0, 0));
    parent->SetPivot(Vector2(0, 0));
    parent->SetSizeDelta(Vector2(200, 100));
    Engine().lua().SetFunction("kindOf", [](LuaStack& s) { return s.TypeNameAt(1); });
    Engine().lua().SetFunction("rect", [this] { return RectTransformProxy::New(rect); });
  }
  // The snippet becomes the body of a function, so it may hold several statements before its
  // return. Comparing through tostring lets vectors, numbers and nil share one kind of check.
  std::string Text(const std::string& source) { return Run("return tostring((function() " + source + " end)())").As<std::string>(); }
  std::string Error(const std::string& source) {
    LuaCallResult r = Engine().lua().TryRun(source, "case");
    EXPECT_FALSE(r.ok) << source;
    return r.error;
  }
  RectTransform* parent = nullptr;
  RectTransform* rect = nullptr;
};

TEST_F(RectTransformScripts, AnchorsPivotSizeAndOffsetsActOnTheEngineRectangle) {
  EXPECT_EQ(Text("return kindOf(rect())"), "RectTransform");
  // Both anchors sit on one point, so sizeDelta is the full size of the rectangle and not a
  // difference from the panel's size.
  Run("local r = rect() r.anchorMin = Vector2(0, 0) r.anchorMax = Vector2(0, 0) r.pivot = Vector2(0.5, 0.5) "
      "r.sizeDelta = Vector2(40, 20) r.anchoredPosition = Vector2(30, 10)");
  EXPECT_EQ(rect->sizeDelta(), Vector2(40, 20));
  EXPECT_EQ(rect->anchoredPosition(), Vector2(30, 10));
  EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0.5f));
  // The corners' offsets from their anchors follow from position, size and pivot.
  EXPECT_EQ(Text("return tostring(rect().offsetMin) .. tostring(rect().offsetMax)"), "(10.0, 0.0)(50.0, 20.0)");
  // The lower-left offset stays at (10, 0), so the new size is (70 - 10, 40 - 0) = (60, 40).
  Run("rect().offsetMax = Vector2(70, 40)");
  EXPECT_EQ(rect->sizeDelta(), Vector2(60, 40));
  EXPECT_EQ(Text("return tostring(rect().sizeDelta) .. tostring(rect().anchorMax)"), "(60.0, 40.0)(0.0, 0.0)");
  // The anchored position with the local depth.
  Run("rect().anchoredPosition3D = Vector3(5, 6, 7)");
  EXPECT_EQ(rect->anchoredPosition(), Vector2(5, 6));
  EXPECT_EQ(rect->localPosition().z, 7.0f);
  EXPECT_EQ(Text("return tostring(rect().anchoredPosition3D)"), "(5.0, 6.0, 7.0)");
  // A value read is a copy.
  EXPECT_EQ(Text("local p = rect().pivot p.x = 1 return tostring(rect().pivot)"), "(0.5, 0.5)");
  EXPECT_NE(Error("rect().pivot = nil").find("argument 'value' is nil"), std::string::npos);
}

TEST_F(RectTransformScripts, CornersAreWrittenIntoTheCallersTable) {
  // With the pivot at the lower-left corner, the anchored position is that corner: (30, 10). The
  // opposite corner is then (30 + 40, 10 + 20) = (70, 30).
  Run("local r = rect() r.anchorMin = Vector2(0, 0) r.anchorMax = Vector2(0, 0) r.pivot = Vector2(0, 0) "
      "r.sizeDelta = Vector2(40, 20) r.anchoredPosition = Vector2(30, 10)");
  // Lower-left, upper-left, upper-right, lower-right, in the parent's space here.
  EXPECT_EQ(Text("local c = {} rect():GetWorldCorners(c) return tostring(c[1]) .. tostring(c[2]) .. tostring(c[3]) .. tostring(c[4])"),
            "(30.0, 10.0, 0.0)(30.0, 30.0, 0.0)(70.0, 30.0, 0.0)(70.0, 10.0, 0.0)");
  // Local corners are around the pivot.
  EXPECT_EQ(Text("rect().pivot = Vector2(0.5, 0.5) local c = {} rect():GetLocalCorners(c) return #c .. tostring(c[1]) .. tostring(c[3])"),
            "4(-20.0, -10.0, 0.0)(20.0, 10.0, 0.0)");
  EXPECT_NE(Error("rect():GetLocalCorners(3)"), "");
}

TEST_F(RectTransformScripts, ItsTransformValueReachesTheSameEngineTransform) {
  // The value is of kind Transform and not RectTransform, yet its name and parent are those of the
  // label.
  EXPECT_EQ(Text("local t = rect().transform return kindOf(t) .. t.name .. t.parent.name"), "TransformLabelPanel");
  Run("rect().transform.localScale = Vector3(2, 2, 2)");
  EXPECT_EQ(rect->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(Text("return rect().gameObject.name .. rect().name"), "LabelLabel");
  EXPECT_EQ(Text("return rect() == rect()"), "true");
}

}  // namespace
}  // namespace fp::test
