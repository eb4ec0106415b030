// Every text shown on the screens built so far (options, touch controls, the match's labels)
// follows the language: after a switch to English and a few frames no simplified-Chinese text is
// left. Only the language buttons' own labels keep their language, and the developer cheat panel
// keeps its fixed Chinese button texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/scene_catalogue.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "frontend/instant_action_maps.h"
#include "frontend/localisation/change_lang_buttons.h"
#include "app/match_flow.h"
#include "player/input_joy_stick.h"
#include "player/super_key.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

bool HasHanCharacter(const std::string& s) {
  for (size_t i = 0; i + 2 < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]), d = static_cast<unsigned char>(s[i + 1]);
    if ((c == 0xE3 && d >= 0x90) || (c >= 0xE4 && c <= 0xE9)) return true;
  }
  return false;
}

bool Under(const Transform* t, const Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

class VisibleTextsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The touch controls are built when their setting is stored.
    PlayerPrefs::SetInt(InputJoyStick::OPERATION_SETTING, 1);
    app::RegisterScenes();
    SceneManager::LoadScene(0);
    for (int i = 0; i < 600 && !GameManager::instance; ++i) Step(1, 1.0f / 60.0f);
  }
  void TearDown() override {
    GameManager::gameLanguage = "cn";
    EngineTest::TearDown();
  }

  // The shown texts with a Han character, but the language buttons' and the cheat panel's.
  std::vector<std::string> ChineseTexts() {
    std::vector<const Transform*> exempt;
    for (ChangeLangButtons* b : FindObjectsOfType<ChangeLangButtons>(true)) exempt.push_back(b->transform());
    for (SuperKey* k : FindObjectsOfType<SuperKey>(true)) exempt.push_back(k->transform());
    std::vector<std::string> found;
    for (Text* t : FindObjectsOfType<Text>(true)) {
      if (std::any_of(exempt.begin(), exempt.end(), [t](const Transform* r) { return Under(t->transform(), r); }))
        continue;
      if (HasHanCharacter(t->text())) found.push_back(t->gameObject()->name() + ": " + t->text());
    }
    return found;
  }
};

TEST_F(VisibleTextsTest, NoSimplifiedChineseIsLeftOnTheScreensAfterSwitchingToEnglish) {
  ASSERT_TRUE(GameManager::instance);
  InstantActionMaps::MapEntry entry;
  entry.sceneName = "island";
  GameManager::StartLevel(entry, GameManager::instance->session.gameModeParameters);
  for (int i = 0; i < 600 && !GameManager::instance->ingame; ++i) Step(1, 1.0f / 60.0f);
  ASSERT_TRUE(GameManager::instance->ingame);
  Step(30, 1.0f / 60.0f);
  ChangeLangButtons* buttons = FindObjectOfType<ChangeLangButtons>(true);
  ASSERT_NE(buttons, nullptr);
  // The screens have texts to check at all.
  ASSERT_GT(FindObjectsOfType<Text>(true).size(), 20u);
  // In simplified Chinese the screens do show Chinese texts, so the check below sees them.
  buttons->ChangeLag("cn");
  Step(5, 1.0f / 60.0f);
  EXPECT_FALSE(ChineseTexts().empty());
  for (const char* code : {"ft", "en"}) {
    buttons->ChangeLag(code);
    Step(5, 1.0f / 60.0f);
  }
  EXPECT_EQ(GameManager::gameLanguage, "en");
  EXPECT_EQ(ChineseTexts(), std::vector<std::string>{});
}

}  // namespace
}  // namespace fp::test
