// UI widgets as scripts reach them: graphics' colours and nil, a selectable's target graphic,
// toggle, slider, dropdown and input values, and canvases made by scripts.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

class UiWidgetTypes : public ScriptingTest {
 protected:
  std::string Text_(const std::string& source) { return Run("return tostring((function() " + source + " end)())").As<std::string>(); }
  std::string Error(const std::string& source) {
    LuaCallResult r = Engine().lua().TryRun(source, "case");
    EXPECT_FALSE(r.ok) << source;
    return r.error;
  }
};

TEST_F(UiWidgetTypes, GraphicsAndSelectables) {
  GameObject* go = GameObject::Create("Ok");
  go->AddComponent<Canvas>();
  auto* image = go->AddComponent<Image>();
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = Ref<Graphic>(image);
  GameObject* label = GameObject::Create("Label");
  auto* text = label->AddComponent<Text>();
  Engine().lua().SetGlobal("ok", go);
  Engine().lua().SetGlobal("label", label);
  Run("t = label:GetComponent(Text) t.text = 'Go' t.fontSize = 22 t.color = Color(1, 0, 0, 1)");
  EXPECT_EQ(text->text(), "Go");
  EXPECT_EQ(text->fontSize, 22);
  EXPECT_EQ(text->color(), Color(1, 0, 0, 1));
  EXPECT_NE(Error("t.color = nil").find("argument 'value' is nil"), std::string::npos);
  EXPECT_EQ(text->color(), Color(1, 0, 0, 1));
  EXPECT_NE(Error("t:CrossFadeColor(nil, 1, true, true)").find("argument 'targetColor' is nil"), std::string::npos);
  // The button's target graphic; nil clears it.
  EXPECT_EQ(Text_("local b = ok:GetComponent(Button) return tostring(b.image == ok:GetComponent(Image)) .. ' ' .. tostring(b.interactable)"),
            "true true");
  Run("ok:GetComponent(Button).image = nil ok:GetComponent(Button).interactable = false");
  EXPECT_EQ(button->targetGraphic.get(), nullptr);
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(Text_("return ok:GetComponent(Button).image"), "nil");
}

TEST_F(UiWidgetTypes, ValueWidgetsAndCanvases) {
  GameObject* go = GameObject::Create("Form");
  auto* toggle = GameObject::Create("T")->AddComponent<Toggle>();
  auto* slider = GameObject::Create("S")->AddComponent<Slider>();
  auto* dropdown = GameObject::Create("D")->AddComponent<Dropdown>();
  auto* input = GameObject::Create("I")->AddComponent<InputField>();
  (void)go;
  Engine().lua().SetGlobal("toggle", toggle->gameObject());
  Engine().lua().SetGlobal("slider", slider->gameObject());
  Engine().lua().SetGlobal("dropdown", dropdown->gameObject());
  Engine().lua().SetGlobal("input", input->gameObject());
  Run("toggle:GetComponent(Toggle).isOn = false");
  EXPECT_FALSE(toggle->isOn());
  Run("local s = slider:GetComponent(Slider) s.maxValue = 10 s.wholeNumbers = true s.value = 3.6");
  EXPECT_FLOAT_EQ(slider->value(), 4.0f);
  EXPECT_NEAR(Run("return slider:GetComponent(Slider).normalizedValue").As<double>(), 0.4, 1e-6);
  // Options from a script table in table order; the index is the widget's own, unshifted.
  Run("local d = dropdown:GetComponent(Dropdown) d:AddOptions({'Low', 'Mid', 'High'}) d.value = 2");
  ASSERT_EQ(dropdown->options().size(), 3u);
  EXPECT_EQ(dropdown->options()[0].text, "Low");
  EXPECT_EQ(dropdown->options()[2].text, "High");
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(Text_("return dropdown:GetComponent(Dropdown).value"), "2");
  Run("input:GetComponent(InputField).text = 'callsign'");
  EXPECT_EQ(input->text(), "callsign");
  // Each call of "Canvas" makes a new canvas with a new, uncached proxy.
  EXPECT_EQ(Text_("local a, b = Canvas(), Canvas() return tostring(a == b) .. ' ' .. tostring(a.gameObject == b.gameObject)"),
            "false false");
  EXPECT_EQ(Text_("local a = Canvas() return tostring(a == a.gameObject:GetComponent(Canvas))"), "false");
}

TEST_F(UiWidgetTypes, DestroyedWidgetKeepsItsProxyAndLooksUpNil) {
  GameObject* go = GameObject::Create("Gone");
  go->AddComponent<Text>();
  Engine().lua().SetGlobal("gone", go);
  Run("held = gone:GetComponent(Text)");
  Run("GameObject.Destroy(held)");
  Step();
  EXPECT_EQ(Text_("return tostring(held ~= nil) .. ' ' .. tostring(gone:GetComponent(Text))"), "true nil");
}

// The input field's caret, selection and masking settings, the scroll view's scrollbar spacings
// and the canvas's sorting grid, as scripts set them.
TEST_F(UiWidgetTypes, InputFieldScrollViewAndCanvasSettings) {
  auto* input = GameObject::Create("I")->AddComponent<InputField>();
  Engine().lua().SetGlobal("input", input->gameObject());
  EXPECT_EQ(Text_("return input:GetComponent(InputField).asteriskChar"), "*");
  // A bullet (U+2022) and an x: the first character is kept.
  Run("local f = input:GetComponent(InputField) f.asteriskChar = '\xE2\x80\xA2x' f.customCaretColor = true "
      "f.caretColor = Color(1, 0, 0, 1) f.selectionColor = Color(0, 0, 1, 0.5) f.shouldHideMobileInput = true");
  EXPECT_EQ(input->asteriskChar, U'\u2022');
  EXPECT_EQ(Text_("return input:GetComponent(InputField).asteriskChar"), "\xE2\x80\xA2");
  EXPECT_TRUE(input->customCaretColor);
  EXPECT_EQ(input->caretColor, Color(1, 0, 0, 1));
  EXPECT_EQ(input->selectionColor, Color(0, 0, 1, 0.5f));
  EXPECT_TRUE(input->shouldHideMobileInput);
  EXPECT_NE(Error("input:GetComponent(InputField).caretColor = nil").find("argument 'value' is nil"), std::string::npos);
  EXPECT_NE(Error("input:GetComponent(InputField).asteriskChar = ''").find("empty"), std::string::npos);
  EXPECT_EQ(input->asteriskChar, U'\u2022');

  auto* scroll = GameObject::Create("V")->AddComponent<ScrollRect>();
  Engine().lua().SetGlobal("view", scroll->gameObject());
  Run("local v = view:GetComponent(ScrollRect) v.horizontalScrollbarSpacing = -3 v.verticalScrollbarSpacing = 4.5");
  EXPECT_EQ(scroll->horizontalScrollbarSpacing, -3.0f);
  EXPECT_EQ(scroll->verticalScrollbarSpacing, 4.5f);
  EXPECT_EQ(Text_("local c = Canvas() c.normalizedSortingGridSize = 0.25 return c.normalizedSortingGridSize"), "0.25");
}

}  // namespace
}  // namespace fp::test

namespace fp::test {
namespace {

class UiWidgetEvents : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    ClearScriptLog();
  }
};

TEST_F(UiWidgetEvents, OneScriptEventPerWidgetEventAndItsArguments) {
  GameObject* panel = GameObject::Create("Panel");
  auto* button = panel->AddComponent<Button>();
  auto* toggle = GameObject::Create("T")->AddComponent<Toggle>();
  auto* slider = GameObject::Create("S")->AddComponent<Slider>();
  auto* dropdown = GameObject::Create("D")->AddComponent<Dropdown>();
  auto* input = GameObject::Create("I")->AddComponent<InputField>();
  dropdown->AddOptions(std::vector<std::string>{"a", "b", "c"});
  Engine().lua().SetGlobal("panel", panel);
  Engine().lua().SetGlobal("toggle", toggle->gameObject());
  Engine().lua().SetGlobal("slider", slider->gameObject());
  Engine().lua().SetGlobal("dropdown", dropdown->gameObject());
  Engine().lua().SetGlobal("input", input->gameObject());
  AddTextAsset("Form", R"(
    behaviour("Form")
    function Form:awake()
      local b = panel:GetComponent(Button)
      table.insert(log, "same " .. tostring(b.onClick == b.onClick))
      b.onClick:AddListener(self, "clicked")
      toggle:GetComponent(Toggle).onValueChanged:AddListener(self, "changed")
      slider:GetComponent(Slider).onValueChanged:AddListener(self, "changed")
      dropdown:GetComponent(Dropdown).onValueChanged:AddListener(self, "changed")
      input:GetComponent(InputField).onValueChanged:AddListener(self, "changed")
      input:GetComponent(InputField).onEndEdit:AddListener(self, "changed")
    end
    function Form:clicked() table.insert(log, "click") end
    function Form:changed(v) table.insert(log, type(v) .. " " .. tostring(v)) end
  )");
  ScriptedBehaviour* b = Behaviour("Form");
  ASSERT_TRUE(b->isInitialized());
  button->Press();
  toggle->SetIsOn(false);
  slider->SetValue(0.5f);
  dropdown->SetValue(2);
  input->SetText("hi");
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"same true", "click", "boolean false", "number 0.5", "number 2", "string hi"}));
}

}  // namespace
}  // namespace fp::test
