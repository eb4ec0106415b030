/*
 * Reads up to three sprites from picture files in Awake and shows the one for the current
 * language. Start applies the language already set, and the listener registered in Awake follows
 * later changes until OnDestroy removes it.
 */
#include "frontend/localisation/multi_lang_image_handler.h"

#include "core/game_manager.h"
#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/ui/image.h"

namespace fp {

namespace {

// A named picture of content/textures/, or none (with a message naming the file) when it is not
// there or not readable; a name leaving the folder is refused.
std::shared_ptr<Sprite> ReadPicture(const std::string& file, const std::string& owner) {
  // A version without a file name is allowed and gives no sprite and no log entry; returning here
  // also keeps front() below off an empty string.
  if (file.empty()) return nullptr;
  // The test is purely textual: ".." is refused anywhere, even within a plain name such as
  // "a..png".
  if (file.find("..") != std::string::npos || file.front() == '/') {
    Log::Error(owner + ": the picture \"" + file + "\" lies outside the textures folder");
    return nullptr;
  }
  const std::string full = Application::dataPath() + "/textures/" + file;
  auto texture = Texture2D::Create(1, 1);
  texture->SetName(file);
  if (!File::Exists(full) || !texture->LoadImage(File::ReadAllBytes(full))) {
    Log::Error(owner + ": the picture \"" + file + "\" is missing or not a readable image");
    return nullptr;
  }
  // The size is read only after LoadImage, because the texture was created as 1 by 1.
  auto sprite = Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
  sprite->name = file;
  return sprite;
}

}  // namespace

void multiLangImageHandler::Awake() {
  const std::string owner = gameObject()->name();
  // A sprite that is already set is kept, and its file is not read.
  if (!cn) cn = ReadPicture(cnPicture, owner);
  if (!en) en = ReadPicture(enPicture, owner);
  if (!ft) ft = ReadPicture(ftPicture, owner);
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
