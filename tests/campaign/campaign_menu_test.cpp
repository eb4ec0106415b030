// The campaign page of the main menu: what it reads of the autosave, when "continue" is greyed,
// and "new" asking before it replaces a campaign.
#include <gtest/gtest.h>

#include <fstream>

#include "campaign/campaign_components.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/menus/campaign_menu.h"
#include "campaign_fixture.h"

namespace fp {
namespace {

// Opens the campaign page inside a small menu scene and checks how it reacts to the autosave file
// and to the live state. Both have to be prepared before Page() is called, because the page reads
// them while starting up. The tests then call the page's button methods directly and Step() so
// that a requested scene change takes effect. The active scene's name shows whether the command
// room was opened or the menu stayed.
class CampaignMenuTest : public test::CampaignTest {
 protected:
  void SetUp() override {
    CampaignTest::SetUp();
    RegisterCampaignComponents();
    SceneManager::SetBuildList({{"Boot", nullptr}, {"MainMenu", nullptr}, {"Loading", nullptr}, {"CommandRoom", nullptr}});
    // Index 1 is "MainMenu" in the list above. The step after it completes the load, so each test
    // begins with the menu scene active.
    SceneManager::LoadScene(1);
    Step();
  }
  // The page as the menu scene has it, started by its first frame.
  CampaignMenu* Page() {
    GameObject* go = GameObject::CreateWith<RectTransform>("Campaign");
    // Kept inactive until the button, label and panel are linked, since the page uses them as soon
    // as it starts.
    go->SetActive(false);
    auto* menu = go->AddComponent<CampaignMenu>();
    GameObject* button = GameObject::CreateWith<RectTransform>("Continue");
    button->transform()->SetParent(go->transform(), false);
    menu->continueButton = button->AddComponent<Button>();
    GameObject* label = GameObject::CreateWith<RectTransform>("Text");
    label->transform()->SetParent(button->transform(), false);
    menu->continueLabel = label->AddComponent<Text>();
    // Starts as opaque white, so a change to the disabled colour can be told from a label nobody
    // touched.
    menu->continueLabel->SetColor(Color(1, 1, 1, 1));
    menu->confirmNewPanel = GameObject::CreateWith<RectTransform>("Confirm New");
    menu->confirmNewPanel->transform()->SetParent(go->transform(), false);
    go->SetActive(true);
    Step();
    return menu;
  }
  // Greyed means both signs together: the button refuses input and its label has the disabled
  // colour.
  static bool Greyed(CampaignMenu* m) {
    return !m->continueButton->interactable() && m->continueLabel->color() == CampaignMenu::DISABLED_LABEL_COLOR;
  }
  static std::string Scene() { return SceneManager::GetActiveScene()->name(); }
  // Writes the text as it is, past the serializer, so a test can plant a save that the game itself
  // would not write.
  void WriteSave(const std::string& text) {
    std::ofstream(CampaignState::GetAutoSavePath(), std::ios::binary | std::ios::trunc) << text;
  }
};

TEST_F(CampaignMenuTest, WithoutASaveContinueIsGreyedAndNewStartsAtOnce) {
  CampaignMenu* menu = Page();
  EXPECT_TRUE(Greyed(menu));
  EXPECT_EQ(CampaignBase::cachedState, nullptr);
  // Called directly, as if the greyed button had been pressed: the method itself must also do
  // nothing without a campaign.
  menu->ContinueConquest();
  Step();
  EXPECT_EQ(Scene(), "MainMenu") << "nothing to continue";
  menu->NewConquest();
  Step();
  EXPECT_EQ(Scene(), "CommandRoom") << "no campaign to lose: no question";
}

TEST_F(CampaignMenuTest, ASaveIsReadIntoTheLiveStateAndContinueOpensTheCommandRoom) {
  CampaignState saved;
  saved.turnNumber = 7;
  ASSERT_TRUE(saved.SerializeAutoSave());
  CampaignMenu* menu = Page();
  ASSERT_NE(CampaignBase::cachedState, nullptr);
  EXPECT_EQ(CampaignBase::cachedState->turnNumber, 7);
  EXPECT_TRUE(menu->continueButton->interactable());
  EXPECT_EQ(menu->continueLabel->color(), Color(1, 1, 1, 1));
  menu->ContinueConquest();
  Step();
  EXPECT_EQ(Scene(), "CommandRoom");
}

TEST_F(CampaignMenuTest, ADamagedSaveIsLoggedGreysContinueAndNewStillWorksAfterAsking) {
  // Ends inside a closing tag, like a file that was cut off, so it fails as XML before any value
  // is checked.
  WriteSave("<CampaignState><turnNumber>3</turn");
  LogCapture log;
  CampaignMenu* menu = Page();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "The campaign save cannot be continued"));
  EXPECT_TRUE(log.Contains(CampaignState::GetAutoSavePath()));
  EXPECT_TRUE(Greyed(menu));
  EXPECT_EQ(CampaignBase::cachedState, nullptr);
  menu->NewConquest();
  Step();
  EXPECT_TRUE(menu->confirmNewPanel->activeSelf()) << "the damaged save is still a campaign: it asks";
  EXPECT_EQ(Scene(), "MainMenu");
  menu->ConfirmNewConquest();
  Step();
  EXPECT_EQ(Scene(), "CommandRoom");
}

TEST_F(CampaignMenuTest, ASaveWithValuesOutOfRangeGreysContinue) {
  // Well-formed XML with a bad value: an owner is -1, 0 or 1, so 7 is refused by the range check
  // and not by the parser.
  WriteSave("<CampaignState><levels><LevelState><owner>7</owner></LevelState></levels></CampaignState>");
  LogCapture log;
  CampaignMenu* menu = Page();
  EXPECT_TRUE(Greyed(menu));
  EXPECT_TRUE(log.Contains("has the owner 7"));
}

TEST_F(CampaignMenuTest, ALiveStateIsNotReadAgainFromTheFile) {
  auto live = std::make_shared<CampaignState>();
  live->turnNumber = 12;
  CampaignBase::cachedState = live;
  // Reading this text would log an error, so the error count of 0 below shows that the live state
  // was used instead.
  WriteSave("not a save at all");
  LogCapture log;
  CampaignMenu* menu = Page();
  EXPECT_EQ(CampaignBase::cachedState, live);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the damaged file was never read";
  EXPECT_TRUE(menu->continueButton->interactable());
}

TEST_F(CampaignMenuTest, NewOverAnExistingCampaignAsksAndCancelKeepsIt) {
  CampaignState saved;
  saved.turnNumber = 2;
  ASSERT_TRUE(saved.SerializeAutoSave());
  CampaignMenu* menu = Page();
  EXPECT_FALSE(menu->confirmNewPanel->activeSelf());
  menu->NewConquest();
  Step();
  EXPECT_TRUE(menu->confirmNewPanel->activeSelf());
  EXPECT_EQ(Scene(), "MainMenu");
  ASSERT_NE(CampaignBase::cachedState, nullptr);
  menu->CancelNewConquest();
  EXPECT_FALSE(menu->confirmNewPanel->activeSelf());
  EXPECT_EQ(CampaignBase::cachedState->turnNumber, 2) << "nothing lost";
  EXPECT_TRUE(CampaignState::AutoSaveFileExists());

  menu->NewConquest();
  menu->ConfirmNewConquest();
  // Checked before the next step: confirming drops the live state at once, so the board in the
  // command room finds none and begins a new campaign.
  EXPECT_EQ(CampaignBase::cachedState, nullptr) << "the command room starts a new campaign";
  Step();
  EXPECT_EQ(Scene(), "CommandRoom");
  EXPECT_TRUE(CampaignState::AutoSaveFileExists()) << "the old save stays until the new campaign writes its own";
}

}  // namespace
}  // namespace fp
