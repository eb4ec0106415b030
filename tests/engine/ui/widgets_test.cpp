/*
 * Drives buttons, toggles, sliders, input fields and dropdowns as a user or a script would, and
 * compares their state and notifications with what is expected. Pointer, key and text input is put
 * in the event system's queue and then handled by Process, while other steps call the widgets'
 * setters directly. The widgets sit at fixed screen points, so the coordinates in the tests follow
 * from the rects the fixtures and tests build. Listeners write to counters and lists, which lets a
 * test check how often a widget notified, in what order, and when it stayed silent.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace fp::test {
namespace {

// The button is 200 by 80 around (500, 500), so it covers x 400..600 and y 460..540. A click at
// (500, 500) hits it, and one at (700, 500) passes 100 pixels to its right.
class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeScreenRect("Button", canvas, {500, 500}, {200, 80});
    rt->gameObject()->AddComponent<Image>();
    button = rt->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }

 public:
  // Public because the case lambdas in DisabledOrNonInteractableDoesNotFire reach these through a
  // ButtonTest&. A TEST_F body belongs to a derived class, which may not use protected members
  // through a reference to the base.
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickInsideFiresOnceAndOutsideNot) {
  Click({500, 500});
  EXPECT_EQ(clicks, 1);
  Click({700, 500});
  EXPECT_EQ(clicks, 1);
  // Pressing inside and releasing outside is no click.
  es->queue().PointerDown({500, 500});
  es->queue().PointerUp({900, 900});
  // Press and release are both waiting in the queue here, so one Process call has to handle them
  // in order and still tell the two positions apart.
  es->Process();
  EXPECT_EQ(clicks, 1);
  // Right button does not click.
  es->queue().Click({500, 500}, PointerButton::Right);
  es->Process();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, BlockingPanelAboveStopsTheClick) {
  // A later sibling of the button on the same canvas, hence above it. It covers x and y 300..700,
  // the whole button included.
  RectTransform* panel = MakeScreenRect("Panel", canvas, {500, 500}, {400, 400});
  auto* img = panel->gameObject()->AddComponent<Image>();
  Click({500, 500});
  EXPECT_EQ(clicks, 0);
  // A panel that is no raycast target lets the click through.
  img->raycastTarget = false;
  Click({500, 500});
  EXPECT_EQ(clicks, 1);
  // So does a panel under a canvas group that does not block raycasts.
  img->raycastTarget = true;
  // The image is a raycast target again by now, so the second click can be explained by the group
  // alone.
  panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Click({500, 500});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, CanvasSortOrderDecidesWhatIsOnTop) {
  struct Case { int panelOrder; int expectedClicks; };
  // The button's canvas has order 0. A panel canvas at 1 lies above it and takes the click, one at
  // -1 lies below and leaves it to the button.
  for (Case c : {Case{1, 0}, Case{-1, 1}}) {
    clicks = 0;
    Canvas* other = MakeCanvas("Other", c.panelOrder);
    MakeScreenRect("Panel", other, {500, 500}, {400, 400})->gameObject()->AddComponent<Image>();
    Click({500, 500});
    EXPECT_EQ(clicks, c.expectedClicks) << "panel canvas order " << c.panelOrder;
    // Without this the panel of the first case, at order 1, would still cover the button in the
    // second case and its click would not arrive.
    Object::DestroyImmediate(other->gameObject());
  }
}

TEST_F(ButtonTest, DisabledOrNonInteractableDoesNotFire) {
  struct Case {
    const char* name;
    std::function<void(ButtonTest&)> apply;
  };
  // The first three cases change the button or its object. The last one leaves both alone and
  // forbids interaction from the canvas above.
  std::vector<Case> cases = {
      {"not interactable", [](ButtonTest& t) { t.button->SetInteractable(false); }},
      {"component disabled", [](ButtonTest& t) { t.button->SetEnabled(false); }},
      {"object inactive", [](ButtonTest& t) { t.button->gameObject()->SetActive(false); }},
      {"group not interactable",
       [](ButtonTest& t) { t.canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }},
  };
  for (auto& c : cases) {
    // Builds a new canvas and button for the case and points the members at them, so what an
    // earlier case disabled has no part in this one.
    SetUp();
    c.apply(*this);
    Click({500, 500});
    // Press needs no pointer and no raycast, so this checks that the button itself refuses, not
    // merely that the click failed to find it.
    button->Press();
    EXPECT_EQ(clicks, 0) << c.name;
    TearDown();
  }
}

// A change to a button's surroundings and whether the button is interactable after it.
struct InteractabilityStep {
  const char* name;
  std::function<void()> apply;
  bool interactable;
};
// Applies each step and checks the answer at once and the state a frame later (and, given the
// button's tinted image with an instant fade, its tint then).
void ExpectInteractability(Button* button, const std::vector<InteractabilityStep>& steps, const Image* tinted = nullptr) {
  // The steps share one scene and build on each other, so their order is part of the test:
  // removing or moving one changes what the later ones start from.
  for (const InteractabilityStep& step : steps) {
    step.apply();
    EXPECT_EQ(button->IsInteractable(), step.interactable) << step.name;
    // The groups' answer must equal the button's own. That holds for steps that change groups and
    // parents and leave the button's own interactable flag alone.
    EXPECT_EQ(CanvasGroup::AllowsInteraction(button->gameObject()), step.interactable) << step.name;
    Engine::RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(button->currentSelectionState() == Selectable::SelectionState::Disabled, !step.interactable)
        << step.name << ", after a frame";
    if (tinted) {
      // The 0.5 is the alpha of the disabledColor that the caller has to set before passing an
      // image; 1 is the alpha of the normal tint.
      EXPECT_FLOAT_EQ(tinted->tint().a, step.interactable ? 1.0f : 0.5f) << step.name << ": the tint after a frame";
    }
  }
}

// A widget asks every frame whether it is interactable; the answer follows canvas groups added,
// changed and removed above it and the widget moving to other parents, whenever it last asked.
TEST_F(ButtonTest, InteractabilityFollowsGroupsAndParentsChangedBetweenQuestions) {
  RectTransform* panel = MakeScreenRect("Panel", canvas, {500, 500}, {400, 400});
  RectTransform* other = MakeScreenRect("Other", canvas, {500, 500}, {400, 400});
  // Filled in by the step that adds the group and used by the later ones. The lambdas capture it
  // by reference, so they see the value of the moment they run.
  CanvasGroup* panelGroup = nullptr;
  ExpectInteractability(button, {
      {"no group", [] {}, true},
      {"moved under a plain panel", [&] { button->transform()->SetParent(panel, false); }, true},
      {"the panel gets a blocking group",
       [&] { (panelGroup = panel->gameObject()->AddComponent<CanvasGroup>())->interactable = false; }, false},
      {"the group allows again", [&] { panelGroup->interactable = true; }, true},
      {"the group forbids again", [&] { panelGroup->interactable = false; }, false},
      {"the group disabled", [&] { panelGroup->SetEnabled(false); }, true},
      {"the group enabled", [&] { panelGroup->SetEnabled(true); }, false},
      {"moved to the other panel", [&] { button->transform()->SetParent(other, false); }, true},
      {"moved back", [&] { button->transform()->SetParent(panel, false); }, false},
      {"an own group that ignores its parents",
       [&] { button->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true; }, true},
      {"the own group removed",
       [&] { Object::DestroyImmediate(button->gameObject()->GetComponent<CanvasGroup>()); }, false},
      {"the panel's group removed", [&] { Object::DestroyImmediate(panelGroup); }, true},
      {"the panel moved under a blocking panel",
       [&] {
         // The panel's own group is gone by now, so the button is forbidden by a group two parents
         // up, and it is the panel that moved, not the button.
         RectTransform* blocking = MakeScreenRect("Blocking", canvas, {500, 500}, {400, 400});
         blocking->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
         panel->SetParent(blocking, false);
       },
       false},
      {"the panel moved back out", [&] { panel->SetParent(canvas->transform(), false); }, true},
      {"a group on a new object elsewhere", [&] { MakeScreenRect("Elsewhere", canvas, {0, 0}, {1, 1})->gameObject()->AddComponent<CanvasGroup>(); }, true},
      {"the canvas gets a blocking group",
       [&] { canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, false},
  });
}

// While no group anywhere forbids interaction a widget's question needs no walk over its parents;
// what changed meanwhile (its parents, groups made and freed, fields set on groups) still decides
// the answer the moment a group forbids, and the widget's tint follows within a frame.
TEST_F(ButtonTest, InteractabilityStaysExactWhileNoGroupForbidsAndOnceOneDoes) {
  auto* img = button->gameObject()->GetComponent<Image>();
  button->targetGraphic = img;
  // With no fade the tint reaches its target within the single frame that ExpectInteractability
  // runs. The alpha of 0.5 below is the value it compares with.
  button->colors.fadeDuration = 0.0f;
  button->colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
  RectTransform* panel = MakeScreenRect("Panel", canvas, {500, 500}, {400, 400});
  RectTransform* other = MakeScreenRect("Other", canvas, {500, 500}, {400, 400});
  // Neither above nor below the button, so a group here can forbid without changing the button's
  // answer.
  RectTransform* elsewhere = MakeScreenRect("Elsewhere", canvas, {0, 0}, {1, 1});
  CanvasGroup* panelGroup = panel->gameObject()->AddComponent<CanvasGroup>();
  CanvasGroup* otherGroup = other->gameObject()->AddComponent<CanvasGroup>();
  CanvasGroup* elsewhereGroup = elsewhere->gameObject()->AddComponent<CanvasGroup>();
  // Set by the step that replaces the other panel's group, then switched off and on by the steps
  // after it.
  CanvasGroup* made = nullptr;
  button->transform()->SetParent(panel, false);
  ExpectInteractability(button, {
      {"groups above and elsewhere, none forbids", [] {}, true},
      {"a group elsewhere forbids", [&] { elsewhereGroup->interactable = false; }, true},
      {"the panel's group forbids too", [&] { panelGroup->interactable = false; }, false},
      {"both allow again", [&] { elsewhereGroup->interactable = panelGroup->interactable = true; }, true},
      {"moved under the other panel while none forbids", [&] { button->transform()->SetParent(other, false); }, true},
      {"the other panel's group forbids", [&] { otherGroup->interactable = false; }, false},
      {"the panel's group forbids, not above it now", [&] {
         // The button is under the other panel at this point. That group has to allow again first,
         // so that the one forbidding group left is not an ancestor and the answer is true.
         otherGroup->interactable = true;
         panelGroup->interactable = false;
       }, true},
      {"its group freed and one made on the other panel that forbids", [&] {
         // The panel's group allows again before the other panel's group is freed, so for a moment
         // no group forbids. The new group then has to count although it did not exist at the
         // earlier questions.
         panelGroup->interactable = true;
         Object::DestroyImmediate(otherGroup);
         (made = other->gameObject()->AddComponent<CanvasGroup>())->interactable = false;
       }, false},
      {"the forbidding group switched off", [&] { made->SetEnabled(false); }, true},
      {"switched on again", [&] { made->SetEnabled(true); }, false},
      {"an own group that ignores its parents", [&] { button->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true; }, true},
  }, img);
}

TEST_F(ButtonTest, ColourTintFollowsTheState) {
  auto* img = button->gameObject()->GetComponent<Image>();
  button->targetGraphic = img;
  // No fade, so the tint can be read right after Process or a setter, without running frames.
  button->colors.fadeDuration = 0.0f;
  button->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  button->colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
  // Pressed without a release, to hold the button in the pressed state while it is checked.
  es->queue().PointerDown({500, 500});
  es->Process();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_FLOAT_EQ(img->tint().r, 0.5f);
  es->queue().PointerUp({500, 500});
  es->Process();
  button->SetInteractable(false);
  // Read directly after the setter: the button's own flag changes state and tint at once, whereas
  // the group tests above look at the state a frame later.
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_FLOAT_EQ(img->tint().a, 0.5f);
}

// Three toggles in one group, 100 by 100 around x 100, 300 and 500 at y 100, of which toggle 0
// starts on. Tests call Build themselves because allowSwitchOff differs between them.
class ToggleGroupTest : public UiTest {
 protected:
  void Build(bool allowSwitchOff) {
    canvas = MakeCanvas("Canvas");
    group = canvas->gameObject()->AddComponent<ToggleGroup>();
    group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < 3; ++i) {
      RectTransform* rt = MakeScreenRect(std::string("T").append(std::to_string(i)), canvas, {100.0f + 200 * i, 100}, {100, 100});
      rt->gameObject()->AddComponent<Image>();
      auto* t = rt->gameObject()->AddComponent<Toggle>();
      // A new toggle is on, so toggles 1 and 2 are turned off before they join the group. The
      // listener is added last, which leaves changes empty when the test begins.
      t->SetIsOnWithoutNotify(i == 0);
      t->SetGroup(group);
      t->onValueChanged.AddListener([this, i](bool on) { changes.push_back({i, on}); });
      toggles.push_back(t);
    }
  }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (auto* t : toggles) s.push_back(t->isOn());
    return s;
  }
  Canvas* canvas = nullptr;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  // Toggle index and new value, in the order the notifications came.
  std::vector<std::pair<int, bool>> changes;
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
  Build(false);
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The toggle that loses its place notifies before the one that was turned on.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
  Click({300, 100});  // clicking toggle 1
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(ToggleGroupTest, WithoutSwitchOffTheLastOnToggleStaysOn) {
  Build(false);
  // Tries it from code, then by a click on the same toggle. Both are refused, and a refused change
  // must not notify, hence the empty list.
  toggles[0]->SetIsOn(false);
  Click({100, 100});
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleGroupTest, WithSwitchOffAllMayBeOff) {
  Build(true);
  Click({100, 100});
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  // One click gives one notification, and no other toggle is turned on in place of toggle 0.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleGroupTest, ToggleWithoutGroupFlipsOnClick) {
  canvas = MakeCanvas("Canvas");
  RectTransform* rt = MakeScreenRect("T", canvas, {100, 100}, {100, 100});
  rt->gameObject()->AddComponent<Image>();
  auto* t = rt->gameObject()->AddComponent<Toggle>();
  int fired = 0;
  t->onValueChanged.AddListener([&](bool) { ++fired; });
  // The toggle starts on, so the first click turns it off and the second on again.
  Click({100, 100});
  EXPECT_FALSE(t->isOn());
  Click({100, 100});
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(fired, 2);
}

class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* rt = MakeScreenRect("Slider", c, {600, 300}, {200, 20});  // x 500..700
    rt->gameObject()->AddComponent<Image>();
    slider = rt->gameObject()->AddComponent<Slider>();
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
  }
  Slider* slider = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, ClampsSnapsAndNotifiesOncePerChange) {
  slider->SetMaxValue(10.0f);
  slider->SetWholeNumbers(true);
  struct Case { float set; float expect; };
  // 3.6 snaps to 4, 11 clamps to 10, -5 clamps to 0 and 2.4 snaps to 2. Each result differs from
  // the one before, so there are four notifications.
  for (Case c : {Case{3.6f, 4}, Case{11, 10}, Case{-5, 0}, Case{2.4f, 2}}) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expect) << c.set;
  }
  EXPECT_EQ(values, (std::vector<float>{4, 10, 0, 2}));
  // The value is 2 already, so setting it again must not notify.
  slider->SetValue(2.0f);
  slider->SetValue(2.2f);  // snaps to the same whole number
  EXPECT_EQ(values.size(), 4u);
  slider->SetValueWithoutNotify(7);
  EXPECT_EQ(values.size(), 4u);
  // The silent setter did store the 7: on a range of 0 to 10 that is 0.7.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
}

TEST_F(SliderTest, NarrowingTheRangeClampsTheValue) {
  slider->SetMaxValue(10.0f);
  slider->SetValue(8.0f);
  // Lowering the maximum pulls the value from 8 to 5, and listeners hear of it as of any other
  // change.
  slider->SetMaxValue(5.0f);
  EXPECT_FLOAT_EQ(slider->value(), 5.0f);
  EXPECT_EQ(values.back(), 5.0f);
}

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointer) {
  slider->SetMaxValue(100.0f);
  es->queue().PointerDown({550, 300});
  es->Process();
  // The rect starts at x 500 and is 200 wide, so x 550 is (550 - 500) / 200 = 0.25 of the way, or
  // 25 of 100.
  EXPECT_NEAR(slider->value(), 25.0f, 0.01f);
  es->queue().PointerMove({650, 300});
  es->queue().PointerMove({900, 300});  // past the end clamps
  es->queue().PointerUp({900, 300});
  es->Process();
  EXPECT_FLOAT_EQ(slider->value(), 100.0f);
  slider->SetDirection(Slider::Direction::RightToLeft);
  Click({550, 300});
  // The same point counted from the right end: 1 - 0.25 = 0.75, so 75.
  EXPECT_NEAR(slider->value(), 75.0f, 0.01f);
}

class FieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* rt = MakeScreenRect("Field", c, {400, 400}, {300, 40});
    rt->gameObject()->AddComponent<Image>();
    field = rt->gameObject()->AddComponent<InputField>();
    RectTransform* label = MakeRect("Text", rt, {0.5f, 0.5f}, {0, 0}, {300, 40});
    field->textComponent = label->gameObject()->AddComponent<Text>();
    field->onValueChanged.AddListener([this](const std::string& s) { changed.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
  }
  // Sends the whole string as one text event, which is why typing "ab" appears as one entry in
  // changed and not as two.
  void Type(const std::string& s) {
    es->queue().Text(s);
    es->Process();
  }
  void Key(UiKey k) {
    es->queue().Key(k);
    es->Process();
  }
  InputField* field = nullptr;
  // The text at each change, and the text at the end of each edit.
  std::vector<std::string> changed, ended;
};

TEST_F(FieldTest, ClickFocusesTypingEditsReturnEnds) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  Click({400, 400});
  EXPECT_TRUE(field->isFocused());
  Type("ab");
  Type("c");
  // The caret goes from 3 to 2, so Backspace removes the "b" before it and leaves "ac" with the
  // caret at 1. Moving the caret changes no text and adds nothing to changed.
  Key(UiKey::Left);
  Key(UiKey::Backspace);
  EXPECT_EQ(field->text(), "ac");
  EXPECT_EQ(field->caretPosition(), 1);
  EXPECT_EQ(field->textComponent->text(), "ac");
  Key(UiKey::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(changed, (std::vector<std::string>{"ab", "abc", "ac"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"ac"}));
}

TEST_F(FieldTest, ClickingElsewhereEndsTheEdit) {
  Click({400, 400});
  Type("队伍");
  // Nothing is placed at this point; a click on empty screen is enough to take the focus away.
  Click({1500, 900});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"队伍"}));
}

TEST_F(FieldTest, EscapeRestoresTheTextAndFlagsCancel) {
  // Set before the field gets the focus, so this is the text that Escape brings back.
  field->SetText("keep");
  Click({400, 400});
  Type("xyz");
  Key(UiKey::Escape);
  EXPECT_EQ(field->text(), "keep");
  EXPECT_TRUE(field->wasCanceled());
  // Cancelling ends the edit too, and the listener gets the restored text, not what was typed.
  EXPECT_EQ(ended.back(), "keep");
}

TEST_F(FieldTest, CharacterLimitAndContentTypes) {
  struct Case {
    InputField::ContentType type;
    // Zero stands for no limit, as in the number cases below.
    int limit;
    std::string typed;
    std::string expect;
  };
  // The limit counts characters, not bytes: three of these Chinese characters take nine bytes in
  // UTF-8. An integer keeps a minus sign only at its start, so "-12a-3.4" becomes "-1234", and a
  // decimal keeps its first point, so "1.2.3x" becomes "1.23".
  std::vector<Case> cases = {
      {InputField::ContentType::Standard, 5, "abcdefg", "abcde"},
      {InputField::ContentType::Standard, 3, "红队蓝队", "红队蓝"},
      {InputField::ContentType::IntegerNumber, 0, "-12a-3.4", "-1234"},
      {InputField::ContentType::DecimalNumber, 0, "1.2.3x", "1.23"},
      {InputField::ContentType::Alphanumeric, 0, "a b_c9", "abc9"},
      {InputField::ContentType::Pin, 0, "12ab34", "1234"},
  };
  for (auto& c : cases) {
    // Emptied first, so the text left by the previous case neither uses up the limit nor precedes
    // the typed characters.
    field->SetText("");
    field->contentType = c.type;
    field->SetCharacterLimit(c.limit);
    field->ActivateInputField();
    Type(c.typed);
    EXPECT_EQ(field->text(), c.expect) << c.typed;
    field->DeactivateInputField();
  }
  field->contentType = InputField::ContentType::Password;
  field->SetCharacterLimit(0);
  field->SetText("abc");
  // A password is masked with one asterisk per character when shown.
  EXPECT_EQ(field->displayedText(), "***");
}

TEST_F(UiTest, DropdownOptionsValueAndCaption) {
  Canvas* c = MakeCanvas("Canvas");
  RectTransform* rt = MakeScreenRect("Dropdown", c, {300, 300}, {200, 40});
  rt->gameObject()->AddComponent<Image>();
  auto* dd = rt->gameObject()->AddComponent<Dropdown>();
  auto* caption = MakeRect("Label", rt, {0.5f, 0.5f}, {0, 0}, {200, 40})->gameObject()->AddComponent<Text>();
  // Connected before the options are added, since adding them writes the first option's text to
  // the caption.
  dd->captionText = caption;
  std::vector<int> values;
  dd->onValueChanged.AddListener([&](int v) { values.push_back(v); });
  dd->AddOptions({"Easy", "Normal", "Hard"});
  EXPECT_EQ(caption->text(), "Easy");
  dd->SetValue(2);
  dd->SetValue(7);  // clamps to the last option: unchanged
  dd->SetValue(-3);
  // Adding options and the clamped 7 left the value as it was, so neither notified. The -3 clamps
  // to the first option and did.
  EXPECT_EQ(values, (std::vector<int>{2, 0}));
  dd->SetValueWithoutNotify(1);
  EXPECT_EQ(caption->text(), "Normal");
  dd->ClearOptions();
  // Clearing takes the value back from 1 to 0, although no option 0 is left for the caption to
  // show.
  EXPECT_EQ(dd->value(), 0);
  EXPECT_EQ(caption->text(), "");
}

TEST_F(UiTest, DropdownListFromTemplatePicksAnOption) {
  Canvas* c = MakeCanvas("Canvas");
  // Covers x 200..400 and y 580..620, so a list that hangs from its lower edge begins at y 580.
  RectTransform* rt = MakeScreenRect("Dropdown", c, {300, 600}, {200, 40});
  rt->gameObject()->AddComponent<Image>();
  auto* dd = rt->gameObject()->AddComponent<Dropdown>();
  // The template: a list rect below the dropdown with one toggle item holding a text.
  RectTransform* tpl = MakeRect("Template", rt, {0, 0}, {0, 0}, {200, 300}, {0, 1});
  // Forced expansion would spread the rows over the 300 px list. Without it they keep the 40 px
  // preferred below, on which the click points depend.
  tpl->gameObject()->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
  RectTransform* item = MakeRect("Item", tpl, {0, 1}, {0, 0}, {200, 40});
  item->gameObject()->AddComponent<Image>();
  item->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 40;
  item->gameObject()->AddComponent<Toggle>();
  MakeRect("Item Label", item, {0.5f, 0.5f}, {0, 0}, {200, 40})->gameObject()->AddComponent<Text>();
  // The template is a pattern for the rows and must not itself show or take clicks below the
  // closed dropdown.
  tpl->gameObject()->SetActive(false);
  dd->templateRect = tpl;
  dd->AddOptions({"A", "B", "C"});
  Click({300, 600});
  ASSERT_TRUE(dd->IsExpanded());
  ASSERT_EQ(dd->items().size(), 3u);
  EXPECT_EQ(dd->items()[1]->GetComponentInChildren<Text>()->text(), "B");
  // Click the third item: the list is below the dropdown's bottom edge (y 580), 40 px per item.
  Click({300, 580 - 40 * 2 - 20});
  EXPECT_EQ(dd->value(), 2);
  EXPECT_FALSE(dd->IsExpanded());
  // Choosing the option already shown keeps it and closes the list too.
  int changes = 0;
  // Added after the first choice, so it counts only what the second one causes.
  dd->onValueChanged.AddListener([&](int) { ++changes; });
  Click({300, 600});
  ASSERT_TRUE(dd->IsExpanded());
  // y is 580 - 80 - 20 = 480, the middle of the third row, which spans 460..500. That option is
  // the current one, so nothing may be notified.
  Click({300, 580 - 40 * 2 - 20});
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(dd->IsExpanded());
}

}  // namespace
}  // namespace fp::test
