/*
 * Checks small interface components that follow another control, and parts of the options screen
 * that react to a match or a save. A test builds its objects by hand or through BuildScreen,
 * changes the control or option being followed, and usually runs Step so that the components
 * update before it looks at the result. Components that need their fields when they first become
 * active are added to an inactive object, filled in and then activated.
 */
#include <gtest/gtest.h>

#include "core/dropdown_explanation.h"
#include "core/mouse_sensitivity_label.h"
#include "core/object_options_toggler.h"
#include "core/slider_label.h"
#include "core/visible_on_dropdown_value.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "options_fixture.h"

namespace fp::test {
namespace {

using TId = OptionToggle::Id;
using SId = OptionSlider::Id;

TEST_F(OptionsTest, SliderLabelRoundsHalvesToEven) {
  struct Case {
    float value, multiplier;
    const char* prefix;
    const char* shown;
  };
  GameObject* root = UiObject("root", nullptr);
  Slider* slider = UiObject("slider", root)->AddComponent<Slider>();
  // Raised before the values are set, so that 75 lies within the slider's range.
  slider->SetMaxValue(100.0f);
  GameObject* labelObject = UiObject("label", root);
  Text* text = labelObject->AddComponent<Text>();
  auto* label = labelObject->AddComponent<SliderLabel>();
  label->slider = slider;
  for (Case c : {Case{2.5f, 1, "", "2"}, Case{3.5f, 1, "", "4"}, Case{0.25f, 10, "", "0.2"},
                 Case{0.75f, 10, "", "0.8"}, Case{75.0f, 1, "FOV ", "FOV 75"}, Case{0.5f, 100, "", "0.5"}}) {
    label->decimalMultiplier = c.multiplier;
    label->prefix = c.prefix;
    slider->SetValue(c.value);
    Step();
    EXPECT_EQ(text->text(), c.shown) << c.value << " x " << c.multiplier;
  }
}

// The label is given no slider; it finds the one on the widget above it. 0.7 squared shows as
// 0.49.
TEST_F(OptionsTest, MouseSensitivityLabelShowsTheSquaredValueOfItsParentSlider) {
  auto s = BuildScreen();
  GameObject* widget = s.options->sliders.at(SId::PlaneSensitivity)->gameObject();
  GameObject* labelObject = UiObject("label", widget);
  Text* text = labelObject->AddComponent<Text>();
  labelObject->AddComponent<MouseSensitivityLabel>();
  s.sliderControls[SId::PlaneSensitivity]->SetValue(0.7f);
  Step();
  EXPECT_EQ(text->text(), "0.49");
  s.sliderControls[SId::PlaneSensitivity]->SetValue(0.5f);
  Step();
  EXPECT_EQ(text->text(), "0.25");
}

// The explanation switches its whole object and finds the dropdown through its parent. The icon
// has no parent, so its dropdown is assigned, and it switches the image alone.
TEST_F(OptionsTest, DropdownFollowersShowOnlyForTheirEntry) {
  GameObject* root = UiObject("root", nullptr);
  Dropdown* dropdown = root->AddComponent<Dropdown>();
  dropdown->AddOptions(std::vector<std::string>{"a", "b", "c"});
  GameObject* explanation = UiObject("explains b", root);
  // Inactive until item is set, so that activation already compares entry 1 with the dropdown's 0.
  explanation->SetActive(false);
  explanation->AddComponent<DropdownExplanation>()->item = 1;
  explanation->SetActive(true);
  EXPECT_FALSE(explanation->activeSelf());  // set when created
  GameObject* iconObject = UiObject("icon", nullptr);
  Image* icon = iconObject->AddComponent<Image>();
  auto* visible = iconObject->AddComponent<VisibleOnDropdownValue>();
  visible->dropdown = dropdown;
  visible->value = 2;
  Step();
  EXPECT_FALSE(icon->enabled());
  // The explanation is inactive at this point and still has to come back when its entry is chosen.
  dropdown->SetValue(1);
  Step();
  EXPECT_TRUE(explanation->activeSelf());
  EXPECT_FALSE(icon->enabled());
  dropdown->SetValue(2);
  Step();
  EXPECT_FALSE(explanation->activeSelf());
  EXPECT_TRUE(icon->enabled());
}

TEST_F(OptionsTest, ObjectOptionsTogglerSetsBothObjectsAndSkipsMissingOnes) {
  // Stored before BuildScreen, so the options find the value when they are built.
  PlayerPrefs::SetInt("t_BoxMen", 1);
  auto s = BuildScreen();
  GameObject* yes = GameObject::Create("yes");
  GameObject* no = GameObject::Create("no");
  GameObject* go = GameObject::Create("toggler");
  go->SetActive(false);
  auto* t = go->AddComponent<ObjectOptionsToggler>();
  t->option = TId::BoxMen;
  t->trueObject = yes;
  t->falseObject = no;
  go->SetActive(true);
  EXPECT_TRUE(yes->activeSelf());
  EXPECT_FALSE(no->activeSelf());

  GameObject* only = GameObject::Create("only false");
  only->SetActive(false);
  auto* t2 = only->AddComponent<ObjectOptionsToggler>();
  t2->option = TId::HDR;  // off by default
  // trueObject stays null on purpose. The first toggler switched no off, so finding it on shows
  // that this one acted.
  t2->falseObject = no;
  only->SetActive(true);
  EXPECT_TRUE(no->activeSelf());
}

TEST_F(OptionsTest, InAMatchShowGivesTheBackdropAndLocksMenuOnlyControls) {
  auto s = BuildScreen();
  Image* backdrop = UiObject("backdrop", s.root.get())->AddComponent<Image>();
  Button* campaign = UiObject("campaign", s.root.get())->AddComponent<Button>();
  s.options->background = backdrop;
  s.options->disableIngameSelectables = {campaign};
  Options::isIngameHook = [] { return true; };
  Options::Show();
  EXPECT_TRUE(backdrop->enabled());
  EXPECT_FALSE(campaign->interactable());
  // Changing the hook alters nothing by itself; Show has to run again to apply the new answer, in
  // both directions.
  Options::isIngameHook = [] { return false; };
  Options::Show();
  EXPECT_FALSE(backdrop->enabled());
  EXPECT_TRUE(campaign->interactable());
}

TEST_F(OptionsTest, FeedbackTextShowsForThreeSecondsAfterASave) {
  auto s = BuildScreen();
  Text* feedback = UiObject("feedback", s.root.get())->AddComponent<Text>();
  s.options->applyFeedbackText = feedback;
  Options::Show();
  Step();
  EXPECT_FALSE(feedback->enabled());
  s.options->Save();
  Step();
  EXPECT_TRUE(feedback->enabled());
  // 150 steps of 0.02 s reach the 3 seconds; the extra Step after them carries the time past the
  // limit.
  Step(150, 0.02f);  // 3 s
  Step();
  EXPECT_FALSE(feedback->enabled());
}

}  // namespace
}  // namespace fp::test
