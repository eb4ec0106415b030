// The options screen as the booted program builds it: the manager template's helpers sit in the
// rows they name and follow those rows' controls, and the tank's team light follows the Quality
// option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/color_scheme.h"
#include "core/dropdown_explanation.h"
#include "core/game_content.h"
#include "core/mouse_sensitivity_label.h"
#include "core/options.h"
#include "core/options_page.h"
#include "core/quality_switcher.h"
#include "core/refresh_rate_text.h"
#include "core/slider_label.h"
#include "core/visible_on_dropdown_value.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "support/menu_boot_fixture.h"
#include "vehicles/owner_indicator.h"

namespace fp::test {
namespace {

// Boots the real menu for most of its tests, finds an option's row by its id, then looks below
// that row for the helper under test. Each of those tests drives a row's control through SetValue
// and reads the result from the helper's text, graphic or active state, running a frame in between
// where the helper updates per frame. The team light test goes one step further and instantiates a
// tank after each change of the Quality dropdown. The last test skips the menu and hands
// OptionsPage::Build a small hand-made hierarchy, so it can include a helper whose name matches no
// row.
constexpr float STEP = 1.0f / 60.0f;

class OptionsHelpersTest : public MenuBootTest {
 protected:
  // The ASSERTs here keep a test body from running without the menu or its Options, so the tests
  // use `options` without checking it again.
  void SetUp() override {
    MenuBootTest::SetUp();
    ASSERT_TRUE(InScene("MainMenu"));
    Engine::RunFrames(2, STEP);
    options = Options::instance.get();
    ASSERT_NE(options, nullptr);
  }
  // The row control of an option: the object that carries its widget.
  template <class W, class Id>
  Transform* Control(Id id) {
    // Passing true includes inactive objects, so a row is found even while its options page is
    // closed. With no match the result is null, which callers have to check.
    for (W* w : options->gameObject()->GetComponentsInChildren<W>(true))
      if (w->id == id) return w->transform();
    return nullptr;
  }
  // Accepts a null control and returns null for it, so a missing row surfaces as a failed check on
  // the helper instead of a crash. The search covers inactive children too.
  template <class H>
  static H* Helper(Transform* control) {
    return control ? control->GetComponentInChildren<H>(true) : nullptr;
  }
  Options* options = nullptr;
};

// Every value label sits in its own slider's row and shows that slider's value in its step, halves
// to the even neighbour.
TEST_F(OptionsHelpersTest, ValueLabelsShowTheirSlidersValues) {
  struct Case {
    OptionSlider::Id id;
    float value;
    const char* shown;
  };
  // The field of view rows show whole numbers (72.4 gives "72") and the others at most two
  // decimals without trailing zeros (0.5 stays "0.5", 1.0 gives "1"). 0.125 is exact in binary, so
  // it is a true tie between 0.12 and 0.13 and must land on the even 0.12. 0.257 is no tie and
  // rounds up to "0.26".
  const Case cases[] = {{OptionSlider::Id::Fov, 72.4f, "72"},
                        {OptionSlider::Id::VehicleFov, 64.0f, "64"},
                        {OptionSlider::Id::SfxVolume, 0.125f, "0.12"},
                        {OptionSlider::Id::MusicVolume, 0.5f, "0.5"},
                        {OptionSlider::Id::MusicStingVolume, 1.0f, "1"},
                        {OptionSlider::Id::JoystickDeadzone, 0.257f, "0.26"}};
  for (const Case& c : cases) {
    Transform* control = Control<OptionSlider>(c.id);
    ASSERT_NE(control, nullptr) << OptionSlider::IdName(c.id);
    SliderLabel* label = Helper<SliderLabel>(control);
    ASSERT_NE(label, nullptr) << OptionSlider::IdName(c.id) << " has its value label";
    Slider* slider = control->GetComponentInChildren<Slider>(true);
    // Compares pointers, because a label wired to another row's slider could still show a
    // plausible number.
    ASSERT_EQ(label->slider.get(), slider) << "the label reads its own row's slider";
    slider->SetValue(c.value);
    Engine::RunFrames(1, STEP);
    EXPECT_EQ(label->text->text(), c.shown) << OptionSlider::IdName(c.id);
  }
}

// The sensitivity rows show the squared slider value to two decimals.
TEST_F(OptionsHelpersTest, SensitivityLabelsShowTheScaledSensitivityOfTheirRow) {
  for (OptionSlider::Id id : {OptionSlider::Id::MouseSensitivity, OptionSlider::Id::SniperSensitivity,
                              OptionSlider::Id::HelicopterSensitivity, OptionSlider::Id::PlaneSensitivity}) {
    Transform* control = Control<OptionSlider>(id);
    ASSERT_NE(control, nullptr);
    MouseSensitivityLabel* label = Helper<MouseSensitivityLabel>(control);
    ASSERT_NE(label, nullptr) << OptionSlider::IdName(id);
    EXPECT_EQ(label->id, id) << "the label takes the id of the slider of its row";
    // 1.25 squared is 1.5625, which two decimals show as "1.56"; an unscaled label would read
    // "1.25" and fail.
    control->GetComponentInChildren<Slider>(true)->SetValue(1.25f);  // 1.5625
    Engine::RunFrames(1, STEP);
    EXPECT_EQ(label->text->text(), "1.56") << OptionSlider::IdName(id);
  }
}

// The difficulty row explains the chosen entry; the bot-names row shows where the names file goes
// only while "Names file" is chosen.
TEST_F(OptionsHelpersTest, DropdownRowsExplainAndHintByTheirValue) {
  Transform* difficulty = Control<OptionDropdown>(OptionDropdown::Id::Difficulty);
  ASSERT_NE(difficulty, nullptr);
  Dropdown* dropdown = difficulty->GetComponentInChildren<Dropdown>(true);
  GameObject* hard = nullptr;
  GameObject* easy = nullptr;
  // Item 0 is taken as the hard entry and any other item as the easy one, so this relies on the
  // row explaining just those two entries.
  for (DropdownExplanation* e : difficulty->GetComponentsInChildren<DropdownExplanation>(true)) {
    EXPECT_EQ(e->dropdown.get(), dropdown);
    (e->item == 0 ? hard : easy) = e->gameObject();
  }
  ASSERT_NE(hard, nullptr);
  ASSERT_NE(easy, nullptr);
  // No frame runs between SetValue and the checks, so the explanations have to switch within the
  // value change itself. The order 1, 0, 1 makes each of them both appear and disappear.
  for (int value : {1, 0, 1}) {
    dropdown->SetValue(value);
    EXPECT_EQ(hard->activeSelf(), value == 0) << value;
    EXPECT_EQ(easy->activeSelf(), value == 1) << value;
  }

  Transform* botNames = Control<OptionDropdown>(OptionDropdown::Id::BotNames);
  ASSERT_NE(botNames, nullptr);
  VisibleOnDropdownValue* hint = Helper<VisibleOnDropdownValue>(botNames);
  ASSERT_NE(hint, nullptr);
  Dropdown* names = botNames->GetComponentInChildren<Dropdown>(true);
  EXPECT_EQ(hint->dropdown.get(), names);
  ASSERT_EQ(options->botnamesText.get(), hint->GetComponent<Text>()) << "the hint is the options' bot-names text";
  // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
  // The next check looks for the file name alone, leaving the folder before it open.
  EXPECT_EQ(options->botnamesText->text().rfind("Names file: ", 0), 0u);
  EXPECT_NE(options->botnamesText->text().find("botnames.txt"), std::string::npos) << "completed with the file's place";
  // Starts and ends on 2, so the hint must come back after being hidden, not merely vanish once.
  // What is read is the graphic's enabled flag, not the object's active state.
  for (int value : {2, 0, 1, 2}) {
    names->SetValue(value);
    Engine::RunFrames(1, STEP);
    EXPECT_EQ(hint->graphic->enabled(), value == 2) << value;
  }
}

TEST_F(OptionsHelpersTest, TheFrameRateRowReadsTheScreensRefreshRate) {
  Transform* limit = Control<OptionToggle>(OptionToggle::Id::LimitFramerate);
  ASSERT_NE(limit, nullptr);
  RefreshRateText* rate = Helper<RefreshRateText>(limit);
  ASSERT_NE(rate, nullptr);
  const int hz = Screen::currentResolution().refreshRate;
  // Guards the comparison below, which would otherwise accept a meaningless "0 Hz".
  ASSERT_GT(hz, 0);
  EXPECT_EQ(rate->GetComponent<Text>()->text(), std::to_string(hz) + " Hz");
}

// The tank's team light is the round lamp from the High quality setting (2) up and the plain block
// below; the team colour goes to whichever is active.
TEST_F(OptionsHelpersTest, TheTanksTeamLightFollowsTheQualityOption) {
  GameObject* tank = GameContent::Template("Tank");
  ASSERT_NE(tank, nullptr);
  Dropdown* quality = Control<OptionDropdown>(OptionDropdown::Id::Quality)->GetComponentInChildren<Dropdown>(true);
  struct Case {
    int quality;
    bool high;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
    quality->SetValue(c.quality);
    // Confirms that the dropdown's change has reached the stored option before a tank is made from
    // it.
    ASSERT_EQ(Options::GetDropdown(OptionDropdown::Id::Quality), c.quality);
    // Every case gets a fresh copy made after the option was set, so this covers the choice a new
    // tank makes, not a tank already standing when the option changes.
    GameObject* copy = Instantiate(tank);
    copy->SetActive(true);
    Engine::RunFrames(1, STEP);
    Transform* tower = copy->transform()->Find("Tower");
    ASSERT_NE(tower, nullptr);
    GameObject* lamp = tower->Find("Team Light")->gameObject();
    GameObject* block = tower->Find("Team Light Low")->gameObject();
    EXPECT_EQ(lamp->activeSelf(), c.high) << c.quality;
    EXPECT_EQ(block->activeSelf(), !c.high) << c.quality;
    QualitySwitcher* switcher = tower->gameObject()->GetComponent<QualitySwitcher>();
    ASSERT_NE(switcher, nullptr);
    // The remaining checks follow the active light, so a team colour sent to the hidden one would
    // fail.
    GameObject* active = c.high ? lamp : block;
    EXPECT_EQ(switcher->activeObject.get(), active);
    OwnerIndicator* indicator = tower->gameObject()->GetComponent<OwnerIndicator>();
    ASSERT_NE(indicator, nullptr);
    Renderer* light = active->GetComponent<Renderer>();
    EXPECT_FALSE(light->enabled()) << "no owner: the light is off";
    indicator->SetOwner(1);
    EXPECT_TRUE(light->enabled());
    // The lerp moves the team colour a fifth of the way to black, leaving each colour channel at
    // 80 %: a channel of 1.0 becomes 0.8.
    EXPECT_EQ(light->material()->color(), Color::Lerp(ColorScheme::TeamColor(1), Color::black(), 0.2f)) << c.quality;
    Object::DestroyImmediate(copy);
  }
}

// A helper naming no option row is reported and stays in its holder; a value label without its
// slider gets its row's.
class OptionsHelperPlacementTest : public EngineTest {};

TEST_F(OptionsHelperPlacementTest, AHelperNamingNoRowIsReportedAndLeftOut) {
  std::vector<std::string> warnings;
  // The sink stores messages of every level, despite the vector's name. It holds a reference to
  // that vector, so it must be removed before the test returns.
  const int sink = Log::AddSink([&](const LogEntry& e) { warnings.push_back(e.message); });
  GameObject* managers = GameObject::Create("Managers");
  managers->SetActive(false);
  // Build receives only the managers' transform, so the holder is recognised by this name among
  // its children.
  GameObject* holder = GameObject::Create(OptionsPage::HELPERS);
  holder->transform()->SetParent(managers->transform(), false);
  GameObject* stray = GameObject::Create("NoSuchOption");
  stray->transform()->SetParent(holder->transform(), false);
  GameObject* fov = GameObject::Create("Fov");
  fov->transform()->SetParent(holder->transform(), false);
  fov->AddComponent<Text>();
  // The slider is deliberately left unset, so the one found on the label afterwards can only have
  // come from Build.
  SliderLabel* label = fov->AddComponent<SliderLabel>();
  Options* built = OptionsPage::Build(managers->transform());
  // Removed ahead of the first ASSERT, since a failing ASSERT returns at once and would leave the
  // sink pointing at a dead vector.
  Log::RemoveSink(sink);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(stray->transform()->parent(), holder->transform());
  bool reported = false;
  // One message containing the stray object's name is enough; neither its level nor its wording is
  // checked.
  for (const std::string& w : warnings) reported |= w.find("NoSuchOption") != std::string::npos;
  EXPECT_TRUE(reported);
  // Build moves a matched helper out of the holder, so its parent is now the option row itself.
  OptionSlider* row = fov->transform()->parent()->gameObject()->GetComponent<OptionSlider>();
  ASSERT_NE(row, nullptr) << "the label joined the Fov row";
  EXPECT_EQ(row->id, OptionSlider::Id::Fov);
  EXPECT_EQ(label->slider.get(), row->transform()->GetComponentInChildren<Slider>(true));
  Object::DestroyImmediate(managers);
}

}  // namespace
}  // namespace fp::test
