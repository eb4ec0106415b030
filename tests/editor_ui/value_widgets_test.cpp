// The editor's value widgets: the slider with its number field, the lenient number field, the
// text field, the dropdown and the vector editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/ui/dropdown_with_text.h"
#include "editor/ui/float_input.h"
#include "editor/ui/input_with_text.h"
#include "editor/ui/number_text.h"
#include "editor/ui/slider_with_input.h"
#include "editor/ui/vector3_editor.h"
#include "engine/runtime/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace fp::test {
namespace {

// Checks how the value widgets turn typed text, slider moves and calls from code into a stored
// value, a shown text and events. The helpers build each widget on the fixture's canvas, and a
// test attaches listeners that collect what is raised. Setting a number or vector from code is
// silent, while user edits raise events. Text fields report at the end of an edit, whereas slider
// moves are followed by a Step before the result is read. Parsing and formatting of numbers are
// also tested directly, without a widget.
class ValueWidgetTest : public EditorUiTest {
 protected:
  // The parts are built while the parent is inactive and it is switched on last, so the component
  // starts with its children present. Label, slider and input are not assigned here:
  // SliderWithInput finds them itself.
  SliderWithInput* MakeSlider() {
    GameObject* go = Rect("Slider With Input", nullptr, false);
    Rect("Label", go->transform())->AddComponent<Text>();
    GameObject* track = Rect("Slider", go->transform());
    track->AddComponent<Slider>();
    GameObject* field = Rect("Input", go->transform());
    auto* in = field->AddComponent<InputField>();
    in->textComponent = Ref<Text>(Rect("Text", field->transform())->AddComponent<Text>());
    auto* s = go->AddComponent<SliderWithInput>();
    go->SetActive(true);
    return s;
  }
  InputField* Field(const std::string& name, Transform* parent = nullptr) {
    GameObject* go = Rect(name, parent);
    auto* in = go->AddComponent<InputField>();
    in->textComponent = Ref<Text>(Rect("Text", go->transform())->AddComponent<Text>());
    return in;
  }
  FloatInput* MakeFloatInput(const std::string& name = "Float Input", Transform* parent = nullptr) {
    // Stays inactive until `input` is set, so the component does not start without its field.
    GameObject* go = Rect(name, parent, false);
    auto* f = go->AddComponent<FloatInput>();
    f->input = Ref<InputField>(Field("Input", go->transform()));
    go->SetActive(true);
    return f;
  }
  // The user types `text` into the field and leaves it.
  static void TypeAndLeave(InputField* in, const std::string& text) {
    // The field has to be active first, so that leaving it counts as the end of an edit.
    in->ActivateInputField();
    in->SetText(text);
    in->DeactivateInputField();
  }
};

TEST_F(ValueWidgetTest, ASliderValueIsClampedSilentlyAndShownInItsFormat) {
  SliderWithInput* s = MakeSlider();
  std::vector<float> raised;
  s->onValueChanged.AddListener([&](float v) { raised.push_back(v); });
  s->SetRange(0, 64);
  s->SetValue(100);
  EXPECT_FLOAT_EQ(s->GetValue(), 64.0f);
  EXPECT_FLOAT_EQ(s->slider->value(), 64.0f);
  EXPECT_EQ(s->input->text(), "64");
  // A slider change can take a step to be noticed, so silence is checked after two steps and not
  // straight after the call.
  Step(2);
  EXPECT_TRUE(raised.empty()) << "setting from code is silent";
  EXPECT_FLOAT_EQ(s->GetMaximumValue(), 64.0f);

  s->valueFormat = "0.00";
  // The format rounds instead of cutting off: 12.345 shows as 12.35.
  s->SetValue(12.345f);
  EXPECT_EQ(s->input->text(), "12.35");
  EXPECT_EQ(s->label.get(), s->transform()->Find("Label")->gameObject()->GetComponent<Text>());
}

TEST_F(ValueWidgetTest, TheThreeArgumentRangeLetsTypedValuesPassTheSliderEnd) {
  SliderWithInput* s = MakeSlider();
  std::vector<float> raised;
  s->onValueChanged.AddListener([&](float v) { raised.push_back(v); });
  // The arguments are the minimum, the largest value that can be typed and the end of the slider.
  // Values from 10 to 100 can thus be typed but not dragged to.
  s->SetRange(0, 100, 10);
  EXPECT_FLOAT_EQ(s->slider->maxValue(), 10.0f);
  TypeAndLeave(s->input.get(), "50");
  Step();
  EXPECT_FLOAT_EQ(s->GetValue(), 50.0f);
  EXPECT_FLOAT_EQ(s->slider->value(), 10.0f) << "the slider stops at its end";
  EXPECT_EQ(raised, (std::vector<float>{50.0f}));
  // The slider now stands at 10 while the value is 50. Further steps must not mistake that
  // difference for a drag and set the value back to 10.
  Step(2);
  EXPECT_EQ(raised.size(), 1u) << "the slider at its end does not pull the value back";

  // Typing past the input maximum is clamped; a text that does not read changes nothing.
  TypeAndLeave(s->input.get(), "250");
  Step();
  EXPECT_FLOAT_EQ(s->GetValue(), 100.0f);
  EXPECT_EQ(s->input->text(), "100");
  // An unreadable text keeps the last value, 100, and stays in the field as typed instead of being
  // replaced by "100".
  TypeAndLeave(s->input.get(), "lots");
  Step(2);
  EXPECT_FLOAT_EQ(s->GetValue(), 100.0f);
  EXPECT_EQ(s->input->text(), "lots");

  // Dragging the slider sets the value and raises it.
  raised.clear();
  // Setting 5 from code raises nothing, so the single 7 in the list comes from the slider.
  s->SetValue(5);
  s->slider->SetValue(7);
  Step();
  EXPECT_FLOAT_EQ(s->GetValue(), 7.0f);
  EXPECT_EQ(raised, (std::vector<float>{7.0f}));
}

TEST_F(ValueWidgetTest, AnInputMaximumBelowTheSliderMaximumIsRefusedWithAnError) {
  SliderWithInput* s = MakeSlider();
  std::vector<std::string> errors;
  // The sink refers to a local vector and is removed right after the call, before that vector goes
  // out of scope.
  int sink = Log::AddSink([&](const LogEntry& e) {
    if (e.level == LogLevel::Error) errors.push_back(e.message);
  });
  // The typed maximum of 5 lies below the slider's 20. After the error the range is still set,
  // with 20 for both maximums and the minimum of 1 kept.
  s->SetRange(1, 5, 20);
  Log::RemoveSink(sink);
  EXPECT_EQ(errors, (std::vector<std::string>{"Maximum input value must be larger or equal to slider."}));
  EXPECT_FLOAT_EQ(s->GetMaximumValue(), 20.0f);
  EXPECT_FLOAT_EQ(s->slider->maxValue(), 20.0f);
  EXPECT_FLOAT_EQ(s->slider->minValue(), 1.0f);
}

TEST_F(ValueWidgetTest, TheSliderCallsRegisteredCallbacksOnEveryChange) {
  SliderWithInput* s = MakeSlider();
  s->SetRange(0, 10);
  int calls = 0;
  s->RegisterOnValueChangeCallback([&] { ++calls; });
  s->slider->SetValue(3);
  Step();
  s->slider->SetValue(4);
  Step();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(s->isFocused());
  // Focus in the number field counts as focus of the whole widget.
  s->input->ActivateInputField();
  EXPECT_TRUE(s->isFocused());
}

TEST_F(ValueWidgetTest, LenientNumbersReadOnlyDigitsOnePointAndALeadingMinus) {
  struct Case {
    const char* text;
    float value;
  };
  // Characters that do not fit are dropped and the rest is read on: "1.2.3" loses its second point
  // and gives 1.23, "12,5" loses the comma and gives 125, "1e5" gives 15. A minus counts only in
  // front of the number, so "5-3" gives 53. Where no digit is left the result is 0.
  for (Case c : {Case{"1.2.3", 1.23f}, Case{"12,5", 125.0f}, Case{"-", 0.0f}, Case{"abc", 0.0f}, Case{"1e5", 15.0f},
                 Case{"  -7.5x ", -7.5f}, Case{"5-3", 53.0f}, Case{"", 0.0f}, Case{".5", 0.5f}, Case{"-.25", -0.25f}})
    EXPECT_FLOAT_EQ(NumberText::ParseLenient(c.text), c.value) << '"' << c.text << '"';
  struct FormatCase {
    float value;
    const char* format;
    const char* text;
  };
  // An empty format writes the number without padding or exponent. A small negative value that
  // rounds to zero loses its sign: -0.001 shows as "0.0", not "-0.0".
  for (FormatCase c : {FormatCase{-7.5f, "", "-7.5"}, FormatCase{0.1f, "", "0.1"}, FormatCase{100000, "", "100000"},
                       FormatCase{64, "0", "64"}, FormatCase{2.5f, "0.0", "2.5"}, FormatCase{1.0f / 3, "F2", "0.33"},
                       FormatCase{-0.001f, "0.0", "0.0"}})
    EXPECT_EQ(NumberText::Format(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST_F(ValueWidgetTest, AFloatInputShowsWhatItReadAndRaisesOnlyForANewText) {
  FloatInput* f = MakeFloatInput();
  std::vector<float> raised;
  f->onValueChanged.AddListener([&](float v) { raised.push_back(v); });
  f->SetValue(2);
  EXPECT_EQ(f->input->text(), "2");
  // Blanks and the "x" are dropped and the field is rewritten as "-7.5", the number that was read.
  // The earlier SetValue(2) does not appear among the raised values.
  TypeAndLeave(f->input.get(), "  -7.5x ");
  EXPECT_EQ(f->input->text(), "-7.5");
  EXPECT_EQ(raised, (std::vector<float>{-7.5f}));
  // An edit that leaves the text as it was raises nothing.
  f->input->ActivateInputField();
  EXPECT_TRUE(f->isFocuesed());
  f->input->DeactivateInputField();
  EXPECT_EQ(raised.size(), 1u);
  EXPECT_FLOAT_EQ(f->GetValue(), -7.5f);
}

TEST_F(ValueWidgetTest, ATextFieldPassesOnChangesAndEndsOfEdits) {
  GameObject* go = Rect("Input With Text", nullptr, false);
  auto* w = go->AddComponent<InputWithText>();
  w->input = Ref<InputField>(Field("Input", go->transform()));
  go->SetActive(true);
  std::vector<std::string> changed, ended;
  w->onTextChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
  w->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  w->input->ActivateInputField();
  // The number of change events on the way is left open and just the last one is checked, whereas
  // the end of the edit must be reported exactly once.
  w->input->ProcessText("ab");
  EXPECT_TRUE(w->isFocused());
  w->input->DeactivateInputField();
  EXPECT_FALSE(changed.empty());
  EXPECT_EQ(changed.back(), "ab");
  EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));
  EXPECT_EQ(w->GetText(), "ab");
}

TEST_F(ValueWidgetTest, ADropdownRaisesOnlyWhenTheIndexChanges) {
  GameObject* go = Rect("Dropdown With Text", nullptr, false);
  auto* d = go->AddComponent<DropdownWithText>();
  d->dropdown = Ref<Dropdown>(Rect("Dropdown", go->transform())->AddComponent<Dropdown>());
  go->SetActive(true);
  std::vector<std::string> events;
  d->onSelectedIndexChanged.AddListener([&](int i) { events.push_back("index " + std::to_string(i)); });
  d->onSelectedValueChanged.AddListener([&](const std::string& t) { events.push_back("value " + t); });
  // Filling the list raises nothing here: the first events come from choosing "Red", the index
  // before the text.
  d->SetOptions({"Blue", "Red", "Neutral"});
  d->SetSelectedValue("Red");
  EXPECT_EQ(events, (std::vector<std::string>{"index 1", "value Red"}));
  events.clear();
  d->SetSelectedIndex(1);
  d->SetSelectedValue("Red");
  EXPECT_TRUE(events.empty()) << "choosing the chosen option is silent";
  // The index moves from 1 to the fallback 0, which is a real change and is therefore raised, with
  // the text of the option selected and not the unknown "Purple".
  d->SetSelectedValue("Purple");
  EXPECT_EQ(d->GetSelectedIndex(), 0) << "a text that is no option selects the first";
  EXPECT_EQ(d->GetSelectedValue(), "Blue");
  EXPECT_EQ(events, (std::vector<std::string>{"index 0", "value Blue"}));
}

TEST_F(ValueWidgetTest, AVectorEditorReportsAllThreeComponents) {
  GameObject* go = Rect("Vector3 Editor", nullptr, false);
  auto* v = go->AddComponent<Vector3Editor>();
  v->xInput = Ref<FloatInput>(MakeFloatInput("X", go->transform()));
  v->yInput = Ref<FloatInput>(MakeFloatInput("Y", go->transform()));
  v->zInput = Ref<FloatInput>(MakeFloatInput("Z", go->transform()));
  go->SetActive(true);
  std::vector<Vector3> raised;
  v->onValueChanged.AddListener([&](Vector3 p) { raised.push_back(p); });
  v->SetValue(1, 2, 3);
  EXPECT_TRUE(raised.empty());
  // Focus in one component is enough for the editor to count as focused.
  v->yInput->input->ActivateInputField();
  EXPECT_TRUE(v->isFocused());
  v->yInput->input->SetText("-4.5");
  // Editing y alone raises one event with the whole vector, x and z taken from their own fields:
  // (1, -4.5, 3).
  v->yInput->input->DeactivateInputField();
  EXPECT_FALSE(v->isFocused());
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], Vector3(1, -4.5f, 3));
}

}  // namespace
}  // namespace fp::test
