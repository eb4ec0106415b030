// The language buttons, the three-language text and image components and the notice panel.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/localisation/change_lang_buttons.h"
#include "frontend/localisation/multi_lang_handler.h"
#include "frontend/localisation/multi_lang_image_handler.h"
#include "frontend/localisation/notice_panel.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Expected label colours: YELLOW marks the label ChangeLag picks, WHITE the other one.
const Color YELLOW(1.0f, 0.92f, 0.016f, 1.0f);
const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

// The language lives in the static GameManager::gameLanguage, which these components read when
// they start or are enabled. SetupLanguage also notifies the handlers through onLanguageChanged,
// while a plain assignment to gameLanguage only sets the value.
class LanguageSwitchTest : public test::EngineTest {
 protected:
  void TearDown() override {
    // The static outlives a test, and some tests end on codes such as "xx" or "zz"; without this
    // line the next test would start with that code.
    GameManager::gameLanguage = "cn";
    test::EngineTest::TearDown();
  }
  Text* NewText(const std::string& name) { return GameObject::CreateWith<RectTransform>(name)->AddComponent<Text>(); }
  ChangeLangButtons* NewButtons() {
    auto* b = GameObject::Create("Lang Buttons")->AddComponent<ChangeLangButtons>();
    b->cnText = NewText("CN");
    b->enText = NewText("EN");
    return b;
  }
  // The object is inactive while the handler is added, so cn, en and ft are filled before the
  // component wakes. The tests read zn although nothing sets it here: the handler has to find the
  // Text on its own object.
  multiLangHandler* NewHandler() {
    Text* t = NewText("Handled");
    t->gameObject()->SetActive(false);
    auto* h = t->gameObject()->AddComponent<multiLangHandler>();
    h->cn = "开始";
    h->en = "Start";
    h->ft = "開始";
    t->gameObject()->SetActive(true);
    return h;
  }
};

TEST_F(LanguageSwitchTest, ButtonsApplyTheStoredLanguageOnTheirFirstFrame) {
  struct Case {
    const char* stored;  // nullptr: no preference
    const char* language;
    bool warned;
  };
  // With nothing stored the result is "en" without a warning; the unknown "zz" also ends as "en",
  // but with one warning.
  const Case cases[] = {{nullptr, "en", false}, {"cn", "cn", false}, {"ft", "ft", false}, {"zz", "en", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetString(ChangeLangButtons::PREF_KEY, c.stored);
    // Starting from "cn" means an "en" or "ft" result can only come from the buttons' first frame.
    GameManager::gameLanguage = "cn";
    LogCapture log;
    ChangeLangButtons* b = NewButtons();
    Step();
    EXPECT_EQ(GameManager::gameLanguage, c.language);
    // The fallback is written back too: after the "zz" case the preference reads "en".
    EXPECT_EQ(PlayerPrefs::GetString(ChangeLangButtons::PREF_KEY), c.language);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0);
    Object::Destroy(b->gameObject());
    Step();
  }
}

TEST_F(LanguageSwitchTest, ChangeLagColoursTheChosenLabelAndStoresTheCodeAtOnce) {
  ChangeLangButtons* b = NewButtons();
  Step();
  struct Case {
    const char* code;
    Color en, cn;
  };
  // There are two labels for three codes, so "ft" lights the cn label. In this order both colours
  // flip with every later case, which exposes a label that was not repainted.
  const Case cases[] = {{"ft", WHITE, YELLOW}, {"en", YELLOW, WHITE}, {"cn", WHITE, YELLOW}};
  for (const Case& c : cases) {
    b->ChangeLag(c.code);
    EXPECT_EQ(GameManager::gameLanguage, c.code);
    EXPECT_EQ(b->enText->color(), c.en) << c.code;
    EXPECT_EQ(b->cnText->color(), c.cn) << c.code;
    // Saved, not only set: a fresh read of the preferences file holds it.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString(ChangeLangButtons::PREF_KEY), c.code);
  }
}

TEST_F(LanguageSwitchTest, HandlersFollowTheLanguageFromTheirFirstFrameAndLetGoWhenDestroyed) {
  // The language is set before the handler exists, so the handler must read the current code on
  // its first frame; no later event tells it.
  GameManager::SetupLanguage("en");
  multiLangHandler* late = NewHandler();
  Step();
  EXPECT_EQ(late->zn->text(), "Start");
  struct Case {
    const char* code;
    const char* text;
  };
  // Any code but "cn" and "en" shows the traditional-Chinese version.
  for (const Case& c : {Case{"cn", "开始"}, Case{"ft", "開始"}, Case{"xx", "開始"}, Case{"en", "Start"}}) {
    GameManager::SetupLanguage(c.code);
    EXPECT_EQ(late->zn->text(), c.text) << c.code;
  }
  // The count is compared with its own earlier value, so other listeners do not matter. Destroy is
  // carried out during the following Step, hence the check after it.
  const int listeners = GameManager::onLanguageChanged.listenerCount();
  Object::Destroy(late->gameObject());
  Step();
  EXPECT_EQ(GameManager::onLanguageChanged.listenerCount(), listeners - 1);
  // Raises the event once more after the handler is gone, and sets the "cn" that the image handler
  // below must pick up on its first frame.
  GameManager::SetupLanguage("cn");

  // The image handler: the same life cycle, the picture of the code's language.
  auto cn = std::make_shared<Sprite>(), en = std::make_shared<Sprite>(), ft = std::make_shared<Sprite>();
  GameObject* pic = GameObject::CreateWith<RectTransform>("Picture");
  pic->SetActive(false);
  Image* image = pic->AddComponent<Image>();
  auto* ih = pic->AddComponent<multiLangImageHandler>();
  // The sprites are blank, but shared_ptr equality compares addresses, so the checks still tell
  // the three apart.
  ih->cn = cn;
  ih->en = en;
  ih->ft = ft;
  pic->SetActive(true);
  Step();
  EXPECT_EQ(image->sprite, cn);
  GameManager::SetupLanguage("en");
  EXPECT_EQ(image->sprite, en);
  GameManager::SetupLanguage("zz");
  EXPECT_EQ(image->sprite, ft);
}

TEST_F(LanguageSwitchTest, HandlerCheckLogsATextThatMatchesNoVersion) {
  multiLangHandler* h = NewHandler();
  Step();
  // The first pass checks the text the handler itself put there and expects no log. The second
  // replaces it with "12 kills", which equals none of the three versions, so the message must
  // carry the object's name and that text.
  for (bool changed : {false, true}) {
    if (changed) h->zn->SetText("12 kills");
    LogCapture log;
    h->CheckStatic();
    EXPECT_EQ(log.Contains("Handled疑似会动态修改Handled\n修改的内容：12 kills"), changed);
  }
}

TEST_F(LanguageSwitchTest, NoticePanelShowsOnlyTheTextOfTheLanguage) {
  GameObject* go = GameObject::Create("Notice");
  go->SetActive(false);
  auto* panel = go->AddComponent<NoticePanel>();
  panel->Noticetxt = NewText("cn");
  panel->noticeEn = NewText("en");
  panel->noticeFt = NewText("ft");
  struct Case {
    const char* code;
    bool cn, en, ft;
  };
  // An unknown code leaves the texts as the previous enabling put them.
  const Case cases[] = {{"en", false, true, false}, {"cn", true, false, false}, {"ft", false, false, true},
                        {"xx", false, false, true}};
  for (const Case& c : cases) {
    // Assigned directly, without SetupLanguage, so it is the enabling on the next line that has to
    // apply the language.
    GameManager::gameLanguage = c.code;
    go->SetActive(true);
    EXPECT_EQ(panel->Noticetxt->enabled(), c.cn) << c.code;
    EXPECT_EQ(panel->noticeEn->enabled(), c.en) << c.code;
    EXPECT_EQ(panel->noticeFt->enabled(), c.ft) << c.code;
    // Without this the next SetActive(true) would find the object already active and enable
    // nothing.
    go->SetActive(false);
  }
}

}  // namespace
}  // namespace fp
