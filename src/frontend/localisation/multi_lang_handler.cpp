/*
 * Swaps one text between three stored strings: Awake finds the text component and subscribes to
 * the game manager's language event, Start applies the language already set, and OnDestroy ends
 * the subscription.
 */
#include "frontend/localisation/multi_lang_handler.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/text.h"

namespace fp {

void multiLangHandler::Awake() {
  zn = GetComponent<Text>();
  // The listener captures a Ref, not a raw this, and does nothing once the Ref yields null.
  Ref<multiLangHandler> self(this);
  listener_ = GameManager::onLanguageChanged.AddListener([self](const std::string& code) {
    if (multiLangHandler* h = self.get()) h->ApplyLanguage(code);
  });
}

void multiLangHandler::Start() { ApplyLanguage(GameManager::gameLanguage); }

void multiLangHandler::OnDestroy() {
  // -1 means not subscribed, so there is nothing to remove if Awake never ran.
  if (listener_ >= 0) GameManager::onLanguageChanged.RemoveListener(listener_);
  listener_ = -1;
}

void multiLangHandler::ApplyLanguage(const std::string& code) {
  Text* text = zn.get();
  if (!text) return;
  text->SetText(code == "cn" ? cn : code == "en" ? en : ft);
}

void multiLangHandler::CheckStatic() {
  Text* text = zn.get();
  if (!text) return;
  const std::string& shown = text->text();
  if (shown == cn || shown == en || shown == ft) return;
  const std::string& name = gameObject()->name();
  Log::Info(name + "疑似会动态修改" + name + "\n修改的内容：" + shown);
}

}  // namespace fp
