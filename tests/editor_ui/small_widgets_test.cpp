// The colour field and dialog, and the small layout and label helpers.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "editor/ui/color_picker.h"
#include "editor/ui/color_picker_ui.h"
#include "editor/ui/content_size_provider.h"
#include "editor/ui/dropdown_menu.h"
#include "editor/ui/single_row_grid.h"
#include "editor/ui/text_max_width.h"
#include "editor/ui/ui_extensions.h"
#include "editor/ui/utils_ui.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace fp::test {
namespace {

// Builds the colour dialog and the colour field in code and checks how a colour passes between
// sliders, hex text, preview and field; a second group covers layout, label and menu helpers. The
// field opens the dialog with its own colour, the dialog edits a copy, and OK alone hands the
// result back and notifies listeners. Layout components are run by hand, the horizontal pass
// before the vertical one where both are needed, and their reported sizes are then compared with
// sums worked out from the child rectangles.
class ColourTest : public EditorUiTest {
 protected:
  void SetUp() override {
    EditorUiTest::SetUp();
    // The dialog object starts inactive and is left so at the end of SetUp. Tests that need it
    // open call Show or press the field's pick button.
    GameObject* go = Rect("Colour Picker", nullptr, false);
    dialog = go->AddComponent<ColorPickerUI>();
    dialog->windowPrefab = Ref<WindowFrame>(FrameTemplate());
    // Each pair joins the address of one of the dialog's slider references with the name of its
    // object. Inside the loop `field` is that address and hides the fixture member of the same
    // name.
    for (auto [field, name] : {std::pair{&dialog->sliderRed, "Red"}, std::pair{&dialog->sliderGreen, "Green"},
                               std::pair{&dialog->sliderBlue, "Blue"}, std::pair{&dialog->sliderAlpha, "Alpha"}}) {
      GameObject* s = Rect(name, go->transform());
      // The slider and the input are not assigned to the SliderWithInput added below, which has to
      // find them itself. They must therefore exist as its children, in the shape built here.
      Rect("Slider", s->transform())->AddComponent<Slider>();
      GameObject* f = Rect("Input", s->transform());
      f->AddComponent<InputField>()->textComponent = Ref<Text>(Rect("Text", f->transform())->AddComponent<Text>());
      *field = Ref<SliderWithInput>(s->AddComponent<SliderWithInput>());
    }
    GameObject* hex = Rect("Hex", go->transform());
    dialog->textHex = Ref<InputWithText>(hex->AddComponent<InputWithText>());
    GameObject* hexField = Rect("Input", hex->transform());
    dialog->textHex->input = Ref<InputField>(hexField->AddComponent<InputField>());
    dialog->textHex->input->textComponent = Ref<Text>(Rect("Text", hexField->transform())->AddComponent<Text>());
    dialog->imagePreview = Ref<Image>(Rect("Preview", go->transform())->AddComponent<Image>());
    dialog->buttonOk = Ref<Button>(MakeButton("OK", go->transform()));
    dialog->buttonCancel = Ref<Button>(MakeButton("Cancel", go->transform()));
    dialog->buttonBrighter = Ref<Button>(MakeButton("Brighter", go->transform()));
    dialog->buttonDarker = Ref<Button>(MakeButton("Darker", go->transform()));

    GameObject* fieldGo = Rect("Colour Field", nullptr, false);
    field = fieldGo->AddComponent<ColorPicker>();
    field->textColorValue = Ref<Text>(Rect("Value", fieldGo->transform())->AddComponent<Text>());
    field->imagePreview = Ref<Image>(Rect("Swatch", fieldGo->transform())->AddComponent<Image>());
    field->buttonPick = Ref<Button>(MakeButton("Pick", fieldGo->transform()));
    // Activated only now, when its text, swatch and button are in place, so that the component
    // starts with complete references. The dialog is handed over afterwards.
    fieldGo->SetActive(true);
    field->dialog = Ref<ColorPickerUI>(dialog);
    Step();
  }
  std::vector<int> Sliders() {
    std::vector<int> out;
    // The order is red, green, blue, alpha. The cast cuts off fractions, so an expected 128 for a
    // component of 0.5 (127.5) shows that the slider value was already rounded.
    for (auto* s : {&dialog->sliderRed, &dialog->sliderGreen, &dialog->sliderBlue, &dialog->sliderAlpha})
      out.push_back(static_cast<int>((*s)->GetValue()));
    return out;
  }
  ColorPickerUI* dialog = nullptr;
  ColorPicker* field = nullptr;
};

// Components are scaled to 0..255 and rounded: 0.5 gives 127.5 and so 128, hex 80, and 0.25 gives
// 63.75 and so 64, hex 40. Alpha comes last in the hex text, which has no hash here.
TEST_F(ColourTest, TheDialogSetsItsSlidersAndHexFromAColour) {
  dialog->SetColor(Color(1, 0.5f, 0, 0.25f));
  EXPECT_EQ(Sliders(), (std::vector<int>{255, 128, 0, 64}));
  EXPECT_EQ(dialog->textHex->input->text(), "FF800040");
  EXPECT_EQ(dialog->imagePreview->color(), Color(1, 0.5f, 0, 1)) << "the preview is opaque";
  EXPECT_FLOAT_EQ(dialog->sliderRed->GetMaximumValue(), 255.0f);
}

TEST_F(ColourTest, TypedHexWithOrWithoutHashGivesTheColourAndShowsItBack) {
  // The three forms differ by a hash, by lower case and by surrounding white space. Each must come
  // back as the same plain upper-case text.
  for (const char* typed : {"FF000080", "#FF000080", " ff000080\n"}) {
    SCOPED_TRACE(typed);
    dialog->Show();
    // Starts every round from opaque green, so a text that was not read cannot pass on the result
    // of the round before.
    dialog->SetColor(Color(0, 1, 0, 1));
    dialog->textHex->input->ActivateInputField();
    dialog->textHex->input->SetText(typed);
    dialog->textHex->input->DeactivateInputField();
    Color c = dialog->GetColor();
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_EQ(dialog->textHex->input->text(), "FF000080");
    EXPECT_EQ(Sliders(), (std::vector<int>{255, 0, 0, 128}));
  }
}

// Brighter multiplies by 1.1, so 200, 100 and 50 become 220, 110 and 55. Darker multiplies by 0.9,
// so 220 becomes 198: one step up and one down does not lead back to 200.
TEST_F(ColourTest, IntensityStepsScaleTheSliderColourAndKeepAlpha) {
  dialog->Show();
  dialog->SetColor(Color(200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1));
  dialog->buttonBrighter->Press();
  Color c = dialog->GetColor();
  EXPECT_NEAR(c.r * 255, 220, 1e-3);
  EXPECT_NEAR(c.g * 255, 110, 1e-3);
  EXPECT_NEAR(c.b * 255, 55, 1e-3);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_EQ(Sliders(), (std::vector<int>{220, 110, 55, 255}));
  dialog->DecreaseIntensity();
  EXPECT_NEAR(dialog->GetColor().r * 255, 198, 1e-3);
  // Above white the colour keeps its components while the sliders stop at 255.
  dialog->SetColor(Color(250 / 255.0f, 0, 0, 0.5f));
  dialog->IncreaseIntensity();
  EXPECT_NEAR(dialog->GetColor().r * 255, 275, 1e-3);
  EXPECT_EQ(Sliders()[0], 255);
  EXPECT_FLOAT_EQ(dialog->GetColor().a, 128.0f / 255.0f) << "alpha as the slider had it";
}

TEST_F(ColourTest, TheFieldTakesTheColourOnOkAndNothingOnCancelOrClose) {
  field->SetColor(Color(0, 0, 1, 1));
  EXPECT_EQ(field->textColorValue->text(), "#0000FFFF");
  int changes = 0, callbacks = 0;
  // Both ways of listening are registered after the first SetColor, so the counts cover just the
  // dialog rounds below.
  field->onColorChanged.AddListener([&](Color) { ++changes; });
  field->RegisterOnValueChangeCallback([&] { ++callbacks; });

  field->buttonPick->Press();
  ASSERT_TRUE(dialog->IsVisible());
  EXPECT_EQ(Sliders(), (std::vector<int>{0, 0, 255, 255}));
  // Red is moved before cancelling, so the test would notice if the dialog wrote to the field
  // while still open.
  dialog->sliderRed->slider->SetValue(255);
  Step();
  dialog->buttonCancel->Press();
  EXPECT_FALSE(dialog->IsVisible());
  EXPECT_EQ(field->GetColor(), Color(0, 0, 1, 1));
  EXPECT_EQ(field->textColorValue->text(), "#0000FFFF");
  EXPECT_EQ(changes, 0);

  field->buttonPick->Press();
  // The frame's own close button is a third way out besides OK and Cancel.
  dialog->GetFrame()->closeButton->Press();
  EXPECT_EQ(changes, 0) << "closing by the frame calls nothing";

  // Opening again starts from the field's blue and not from the cancelled edit. With red at 255
  // the result is magenta, and each kind of listener hears of it exactly once.
  field->buttonPick->Press();
  dialog->sliderRed->slider->SetValue(255);
  Step();
  dialog->buttonOk->Press();
  EXPECT_EQ(field->GetColor(), Color(1, 0, 1, 1));
  EXPECT_EQ(field->textColorValue->text(), "#FF00FFFF");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(callbacks, 1);
}

using LayoutHelpersTest = EditorUiTest;

TEST_F(LayoutHelpersTest, ASingleRowGridSharesItsWidthAmongItsChildren) {
  GameObject* go = Rect("Row");
  auto* rt = static_cast<RectTransform*>(go->transform());
  rt->SetSizeDelta(Vector2(310, 40));
  auto* grid = go->AddComponent<GridLayoutGroup>();
  grid->spacing = Vector2(5, 0);
  grid->cellSize = Vector2(50, 30);
  auto* row = go->AddComponent<SingleRowGrid>();
  // An empty row has no child count to divide the width by, so the cell size stays as it was.
  row->SetLayoutHorizontal();
  EXPECT_EQ(grid->cellSize, Vector2(50, 30)) << "no children: nothing changes";
  for (const char* n : {"A", "B", "C"}) Rect(n, go->transform());
  // Two gaps of 5 lie between three children: (310 - 10) / 3 = 100 for each. The height stays at
  // the cell's 30 and does not take the row's 40.
  row->SetLayoutHorizontal();
  EXPECT_FLOAT_EQ(grid->cellSize.x, 100.0f);
  EXPECT_FLOAT_EQ(grid->cellSize.y, 30.0f);
}

TEST_F(LayoutHelpersTest, ATextWithAMaximumWidthReportsAtMostThatWidth) {
  GameObject* go = Rect("Message");
  auto* limit = go->AddComponent<TextMaxWidth>();
  // Without children there is nothing to measure, and -1 stands for a size that is not given.
  limit->CalculateLayoutInputHorizontal();
  limit->CalculateLayoutInputVertical();
  EXPECT_FLOAT_EQ(limit->preferredWidth, -1.0f);
  EXPECT_FLOAT_EQ(limit->preferredHeight, -1.0f);
  auto* wide = Rect("Text", go->transform())->AddComponent<LayoutElement>();
  wide->preferredWidth = 800;
  wide->minWidth = 120;
  wide->preferredHeight = 44;
  auto* narrow = Rect("Other", go->transform())->AddComponent<LayoutElement>();
  narrow->preferredWidth = 300;
  narrow->minWidth = 200;
  // The widest child asks for 800 and is cut to the maximum of 600. The minimum stays at -1
  // because adhereToMin is off, although both children have one.
  limit->CalculateLayoutInputHorizontal();
  limit->CalculateLayoutInputVertical();
  EXPECT_FLOAT_EQ(limit->maxWidth, 600.0f);
  EXPECT_FLOAT_EQ(limit->preferredWidth, 600.0f);
  EXPECT_FLOAT_EQ(limit->minWidth, -1.0f);
  EXPECT_FLOAT_EQ(limit->preferredHeight, 44.0f);
  EXPECT_FLOAT_EQ(limit->flexibleWidth, -1.0f);
  EXPECT_EQ(limit->layoutPriority, -1);
  limit->adhereToMin = true;
  // 500 lies below the maximum and is reported as it is. With adhereToMin on, the minimum is the
  // larger of 120 and 200.
  wide->preferredWidth = 500;
  limit->CalculateLayoutInputHorizontal();
  EXPECT_FLOAT_EQ(limit->preferredWidth, 500.0f);
  EXPECT_FLOAT_EQ(limit->minWidth, 200.0f);
}

TEST_F(LayoutHelpersTest, AContentSizeProviderReportsItsContentsBoundsPlusTheMargin) {
  GameObject* go = Rect("Card");
  auto* own = static_cast<RectTransform*>(go->transform());
  own->SetSizeDelta(Vector2(10, 10));
  auto* p = go->AddComponent<ContentSizeProvider>();
  // The object's own size of 10 by 10 is not counted: the result comes from the children alone.
  p->CalculateLayoutInputHorizontal();
  EXPECT_FLOAT_EQ(p->preferredWidth, 0.0f) << "no content: an empty rectangle";
  auto* a = static_cast<RectTransform*>(Rect("A", own)->transform());
  a->SetSizeDelta(Vector2(40, 20));
  a->SetAnchoredPosition(Vector2(-30, 0));
  auto* b = static_cast<RectTransform*>(Rect("B", own)->transform());
  b->SetSizeDelta(Vector2(20, 60));
  b->SetAnchoredPosition(Vector2(30, 0));
  p->margin.left = 5;
  p->margin.right = 7;
  // A reaches from -50 to -10 and B from 20 to 40, so the contents span 90, including the gap. The
  // margins of 5 and 7 make the preferred width 102 and are reported as the flexible width of 12.
  // Both children are centred vertically, so the taller one gives the height of 60.
  p->CalculateLayoutInputHorizontal();
  p->CalculateLayoutInputVertical();
  EXPECT_FLOAT_EQ(p->minWidth, 90.0f);  // -50..-10 and 20..40
  EXPECT_FLOAT_EQ(p->preferredWidth, 102.0f);
  EXPECT_FLOAT_EQ(p->flexibleWidth, 12.0f);
  EXPECT_FLOAT_EQ(p->minHeight, 60.0f);
  EXPECT_FLOAT_EQ(p->preferredHeight, 60.0f);
  EXPECT_FLOAT_EQ(p->flexibleHeight, -1.0f);
  // Switching the height off has to reset the values of the earlier pass to -1, not just leave
  // them alone.
  p->adjustHeight = false;
  p->CalculateLayoutInputVertical();
  EXPECT_FLOAT_EQ(p->preferredHeight, -1.0f);
  EXPECT_FLOAT_EQ(p->minHeight, -1.0f);
}

TEST_F(LayoutHelpersTest, LabelsAreFoundInTheChildNamedTextFirst) {
  Button* b = MakeButton("Place", canvas, "");
  // Another text comes first in the tree.
  GameObject* icon = Rect("Icon", b->transform());
  // Moved in front of the "Text" child, so a plain search for the first text would find the icon
  // and fail the checks below.
  icon->transform()->SetSiblingIndex(0);
  icon->AddComponent<Text>()->SetText("icon");
  UIExtensions::SetText(b, "PLACE");
  EXPECT_EQ(b->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "PLACE");
  EXPECT_EQ(icon->GetComponent<Text>()->text(), "icon");
  EXPECT_EQ(UIExtensions::GetText(b), "PLACE");

  // Without a "Text" child, the first text in the control or below.
  GameObject* t = Rect("Night");
  Toggle* toggle = t->AddComponent<Toggle>();
  // The caption's object is not called "Text", so this goes through the fallback for both writing
  // and reading.
  Text* caption = Rect("Caption", t->transform())->AddComponent<Text>();
  UIExtensions::SetText(toggle, "NIGHT");
  EXPECT_EQ(caption->text(), "NIGHT");
  EXPECT_EQ(UIExtensions::GetObjectText(t), "NIGHT");
}

TEST_F(LayoutHelpersTest, BoundsSizesAndSwitchesCoverTheWholeTree) {
  GameObject* a = Rect("A");
  auto* ra = static_cast<RectTransform*>(a->transform());
  ra->SetSizeDelta(Vector2(100, 50));
  ra->SetAnchoredPosition(Vector2(0, 0));
  GameObject* b = Rect("B", a->transform());
  auto* rb = static_cast<RectTransform*>(b->transform());
  rb->SetSizeDelta(Vector2(20, 200));
  rb->SetAnchoredPosition(Vector2(100, 0));
  EXPECT_EQ(UtilsUI::GetSize(*ra), Vector2(100, 50));
  // A covers -50 to 50 across and B, centred at 100 with a width of 20, covers 90 to 110, which
  // gives 160 from end to end. B's height of 200 contains A's 50.
  fp::Rect bounds = UtilsUI::GetBoundingRect({ra, rb});
  EXPECT_FLOAT_EQ(bounds.width, 160.0f);
  EXPECT_FLOAT_EQ(bounds.height, 200.0f);
  EXPECT_THROW(UtilsUI::GetBoundingRect({}), std::invalid_argument);
  try {
    // The call is repeated to look at the message. If nothing were thrown, the check above would
    // already have failed.
    UtilsUI::GetBoundingRect({});
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("No transforms given"), std::string::npos);
  }
  // An inactive child is left out of the list, so B remains the sole entry.
  Rect("Hidden", a->transform(), false);
  EXPECT_EQ(UtilsUI::GetChildren(*ra), (std::vector<RectTransform*>{rb}));

  Image* i1 = a->AddComponent<Image>();
  Image* i2 = b->AddComponent<Image>();
  UtilsUI::EnableRayCastTargets(*a, false);
  EXPECT_FALSE(i1->raycastTarget);
  EXPECT_FALSE(i2->raycastTarget);

  auto* outer = a->AddComponent<VerticalLayoutGroup>();
  auto* inner = b->AddComponent<HorizontalLayoutGroup>();
  auto* fitter = b->AddComponent<ContentSizeFitter>();
  // One call on the root has to reach groups and fitters on both levels, and resuming has to
  // switch the same three on again.
  UtilsUI::SuspendLayout(*a);
  EXPECT_FALSE(outer->enabled());
  EXPECT_FALSE(inner->enabled());
  EXPECT_FALSE(fitter->enabled());
  UtilsUI::ResumeLayout(*a);
  EXPECT_TRUE(outer->enabled());
  EXPECT_TRUE(inner->enabled());
  EXPECT_TRUE(fitter->enabled());
}

TEST_F(LayoutHelpersTest, ADropdownMenuOpensOnItsButtonAndClosesWhenThePointerLeaves) {
  Button* b = MakeButton("File", canvas, "FILE");
  GameObject* menu = Rect("Menu", b->transform());
  auto* dm = b->gameObject()->AddComponent<DropdownMenu>();
  dm->dropdownContainer = Ref<GameObject>(menu);
  // The menu object is created active; it is the component that closes it once the container is
  // known and a step has run.
  Step();
  EXPECT_FALSE(menu->activeSelf());
  b->Press();
  EXPECT_TRUE(menu->activeSelf());
  // The handler is called directly, so no event system or real pointer position is needed.
  PointerEventData e(nullptr);
  dm->OnPointerExit(e);
  EXPECT_FALSE(menu->activeSelf());
}

}  // namespace
}  // namespace fp::test
