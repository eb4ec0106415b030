#include "frontend/localisation/multi_lang_image_handler.h"

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/ui/image.h"

namespace fp {

void multiLangImageHandler::Awake() {
  Ref<multiLangImageHandler> self(this);
  listener_ = GameManager::onLanguageChanged.AddListener([self](const std::string& code) {
    if (multiLangImageHandler* h = self.get()) h->ApplyLanguage(code);
  });
}

void multiLangImageHandler::Start() { ApplyLanguage(GameManager::gameLanguage); }

void multiLangImageHandler::OnDestroy() {
  if (listener_ >= 0) GameManager::onLanguageChanged.RemoveListener(listener_);
  listener_ = -1;
}

void multiLangImageHandler::ApplyLanguage(const std::string& code) {
  Image* image = GetComponent<Image>();
  if (!image) return;
  image->sprite = code == "cn" ? cn : code == "en" ? en : ft;
}

}  // namespace fp
