/*
 * Loads a map's PNG from the data folder, wraps it in a sprite and puts it on the Image of the
 * same object. Awake asks PreviewOf, which keeps finished sprites in a function-static map. A
 * missing or unreadable picture gives null and is not stored, so the next tile to wake with that
 * name tries the file again.
 */
#include "frontend/menus/map_preview.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/render/texture.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_types.h"

namespace fp {
namespace {

// Each map's picture is read once and kept: the menu comes back after every match.
std::shared_ptr<Sprite> PreviewOf(const std::string& sceneName) {
  static std::map<std::string, std::shared_ptr<Sprite>> loaded;
  if (auto it = loaded.find(sceneName); it != loaded.end()) return it->second;
  const std::filesystem::path file =
      std::filesystem::path(Application::dataPath()) / MapPreview::FOLDER / (sceneName + ".png");
  // With an error_code, a failed lookup counts as no file instead of throwing out of Awake.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  auto texture = Texture2D::Create(2, 2);
  bool ok = false;
  try {
    ok = texture->LoadImage(File::ReadAllBytes(file.string()));
  } catch (const std::exception& e) {
    Log::Error("Map preview " + file.string() + ": " + e.what());
  }
  if (!ok || texture->width() <= 0) {
    Log::Error("Map preview " + file.string() + " is not a readable PNG image; the tile keeps its colour");
    return nullptr;
  }
  texture->wrapMode = TextureWrapMode::Clamp;
  std::shared_ptr<Sprite>& slot = loaded[sceneName];
  // The rectangle is taken after loading, when the texture has the picture's size.
  slot = Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
  slot->name = sceneName;
  return slot;
}

}  // namespace

void MapPreview::Awake() {
  Image* image = GetComponent<Image>();
  if (!image || sceneName.empty()) return;
  if (std::shared_ptr<Sprite> preview = PreviewOf(sceneName)) {
    image->sprite = preview;
    image->SetColor(Color::white());
  }
}

}  // namespace fp
