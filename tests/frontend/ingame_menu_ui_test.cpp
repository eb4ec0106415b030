// The pause menu, made from the built-in in-game UI template and stepped headless.
#include <gtest/gtest.h>

#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/option_toggle.h"
#include "core/options.h"
#include "engine/object/template_library.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/time.h"
#include "frontend/ingame_menu_ui.h"
#include "modes/game_mode_base.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Creates the in-game UI from its template for each test and drives the pause menu through its
// static Show and Hide, its buttons and Surrender. Opening the menu sets the time scale to zero,
// and closing it restores time and also closes an options screen opened from it. What the menu
// offers depends on the campaign flag in the game manager's session, which has to be set before
// the menu is made. The small mode class here counts how often the menu reports a surrender.
class SurrenderCountingMode : public GameModeBase {
 public:
  void OnSurrender() override { ++surrenders; }
  int surrenders = 0;
};

class IngameMenuUiTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameContent::RegisterComponents();
    // The template is found only once the content is loaded. A fatal failure in SetUp makes the
    // framework skip the test body.
    ASSERT_TRUE(GameContent::Load().ok());
  }
  // The menu is reached through its static instance after one frame, not through the object
  // Instantiate returns. EXPECT is used because ASSERT cannot stand in a function that returns a
  // value.
  IngameMenuUi* MakeMenu() {
    const GameObject* t = TemplateLibrary::Find("Ingame UI");
    EXPECT_NE(t, nullptr);
    Instantiate(t);
    Step();
    return IngameMenuUi::instance.get();
  }
  static GameObject* Button(IngameMenuUi* menu, const char* name) {
    Transform* panel = menu->transform()->Find("Panel");
    return panel ? panel->Find(name)->gameObject() : nullptr;
  }
};

TEST_F(IngameMenuUiTest, ShowPausesAtTimeScaleZeroAndHideResumes) {
  IngameMenuUi* menu = MakeMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(IngameMenuUi::IsOpen()) << "the menu starts closed";
  EXPECT_EQ(Time::timeScale(), 1.0f);

  IngameMenuUi::Show();
  EXPECT_TRUE(IngameMenuUi::IsOpen());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(GameManager::IsPaused());

  ASSERT_TRUE(menu->resumeButton);
  // Resuming goes through the button, so its wiring is tested together with Hide.
  menu->resumeButton->Press();
  EXPECT_FALSE(IngameMenuUi::IsOpen());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60.0f);
}

TEST_F(IngameMenuUiTest, ClosingTheMenuSavesAndClosesAnOpenOptionsScreen) {
  GameObject* go = GameObject::Create("Options");
  go->SetActive(false);
  go->AddComponent<Canvas>();
  // The toggle's object bears the option's id name, and the same name with "t_" before it is the
  // preference key checked below. It is parented before Options is added and switched on.
  GameObject* w = GameObject::Create(std::string(OptionToggle::IdName(OptionToggle::Id::Hitmarkers)));
  w->transform()->SetParent(go->transform(), false);
  OptionToggle* toggle = w->AddComponent<OptionToggle>(OptionToggle::Id::Hitmarkers);
  Options* options = go->AddComponent<Options>();
  go->SetActive(true);
  Step();
  ASSERT_TRUE(options->canvas);

  IngameMenuUi* menu = MakeMenu();
  ASSERT_NE(menu, nullptr);
  IngameMenuUi::Show();
  ASSERT_TRUE(menu->optionsButton);
  menu->optionsButton->Press();
  ASSERT_TRUE(Options::IsOpen());
  // Flipping makes the saved value differ from the starting one, and the default of -1 in the
  // check below can match neither 0 nor 1.
  const bool flipped = !toggle->value;
  toggle->value = flipped;
  const std::string key = "t_" + std::string(OptionToggle::IdName(OptionToggle::Id::Hitmarkers));

  IngameMenuUi::Hide();
  EXPECT_FALSE(Options::IsOpen());
  EXPECT_FALSE(IngameMenuUi::IsOpen());
  ASSERT_TRUE(PlayerPrefs::HasKey(key));
  EXPECT_EQ(PlayerPrefs::GetInt(key, -1), flipped ? 1 : 0);
}

TEST_F(IngameMenuUiTest, TheCampaignShowsSurrenderAndHidesTheListedButtons) {
  auto* gm = GameObject::Create("GM")->AddComponent<GameManager>();
  Step();
  for (bool campaign : {false, true}) {
    SCOPED_TRACE(campaign ? "campaign" : "instant action");
    gm->session.isPlayingCampaign = campaign;
    IngameMenuUi* menu = MakeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->surrenderButton->activeSelf(), campaign) << "outside the campaign the template's hidden state stays";
    EXPECT_EQ(Button(menu, "Restart")->activeSelf(), !campaign);
    EXPECT_FALSE(menu->backToEditorButton->activeSelf()) << "no edited level is being tested";
    EXPECT_TRUE(Button(menu, "Main Menu")->activeSelf());
    // Removed at once, so the next round works with a menu made under the new campaign flag and
    // not with this one.
    Object::DestroyImmediate(menu->transform()->parent()->gameObject());
  }
}

TEST_F(IngameMenuUiTest, SurrenderTellsTheGameModeThePlayerGivesUp) {
  auto* mode = GameObject::Create("Mode")->AddComponent<SurrenderCountingMode>();
  IngameMenuUi* menu = MakeMenu();
  ASSERT_NE(menu, nullptr);
  // Called directly, without the button, which stays hidden outside the campaign.
  menu->Surrender();
  EXPECT_EQ(mode->surrenders, 1);
}

}  // namespace
}  // namespace fp
