#include "frontend/localisation/change_lang_buttons.h"

#include "core/game_manager.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "engine/ui/text.h"

namespace fp {

namespace {
const Color CHOSEN(1.0f, 0.92f, 0.016f, 1.0f);
const Color OTHER(1.0f, 1.0f, 1.0f, 1.0f);
}  // namespace

bool ChangeLangButtons::IsKnownLanguage(const std::string& code) { return code == "cn" || code == "en" || code == "ft"; }

void ChangeLangButtons::Start() {
  std::string stored = PlayerPrefs::GetString(PREF_KEY, DEFAULT_LANGUAGE);
  // A stored code the game does not know (a hand-edited preferences file) would leave every text
  // untranslated; it is reported and replaced by the default.
  if (!IsKnownLanguage(stored)) {
    Log::Warning("Unknown language \"" + stored + "\" in the preference " + PREF_KEY + "; using " + DEFAULT_LANGUAGE);
    stored = DEFAULT_LANGUAGE;
  }
  ChangeLag(stored);
}

void ChangeLangButtons::ChangeLag(const std::string& code) {
  GameManager::SetupLanguage(code);
  const bool english = code == "en";
  if (Text* t = enText.get()) t->SetColor(english ? CHOSEN : OTHER);
  if (Text* t = cnText.get()) t->SetColor(english ? OTHER : CHOSEN);
  PlayerPrefs::SetString(PREF_KEY, code);
  PlayerPrefs::Save();
}

}  // namespace fp
