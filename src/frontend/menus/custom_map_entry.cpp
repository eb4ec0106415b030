/*
 * Runs one tile of the custom maps page. Update queues the tile with the browser once it comes
 * into horizontal view, and the browser later calls LoadImageAndData. That tries the files beside
 * the map first, falls back to the mod's icon, and copies the resulting sprite into entry. Select
 * passes entry to the set-up page, loading the data on the spot if the queue has not reached this
 * tile yet.
 */
#include "frontend/menus/custom_map_entry.h"

#include <filesystem>

#include "engine/io/file.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/serial/json_serializer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/menus/custom_maps_browser.h"
#include "frontend/menus/main_menu.h"
#include "mods/mod_information.h"

namespace fp {

namespace {

// The file exists and is small enough to be read whole.
bool Readable(const std::string& path) {
  std::error_code ec;
  // The error_code overloads report failure without throwing, so a missing side file, which is a
  // normal case, is passed over without a log line.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return false;
  if (size > CustomMapEntry::MAX_SIDE_FILE_BYTES) {
    Log::Error("The custom map side file " + path + " is larger than " +
               std::to_string(CustomMapEntry::MAX_SIDE_FILE_BYTES) + " bytes and is not read");
    return false;
  }
  return true;
}

// The rectangle comes from the texture's own size, so the same helper fits both previews and mod
// icons of other dimensions. The texture must not be null.
std::shared_ptr<Sprite> WholeSprite(const std::shared_ptr<Texture2D>& texture) {
  return Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                        Vector2(0, 0), 100.0f);
}

}  // namespace

void CustomMapEntry::Awake() {
  rectTransform = dynamic_cast<RectTransform*>(transform());
  if (!image) image = GetComponentInChildren<Image>(true);
  // The listener holds a Ref and resolves it on each click, so a click does nothing once the tile
  // is gone.
  Ref<CustomMapEntry> self(this);
  if (Button* b = GetComponentInChildren<Button>(true))
    b->onClick.AddListener([self] {
      if (CustomMapEntry* t = self.get()) t->Select();
    });
}

void CustomMapEntry::Update() {
  if (queued || !rectTransform) return;
  const float x = rectTransform->position().x;
  const float width = rectTransform->rect().width;
  // Only x is tested. With a width of 360 and a screen of 1920, the tile queues for x between -360
  // and 1920, both ends excluded.
  if (x > -width && x < static_cast<float>(Screen::width())) {
    queued = true;
    CustomMapsBrowser::QueueLoadData(this);
  }
}

void CustomMapEntry::SetTitle(const std::string& title) {
  if (Text* t = GetComponentInChildren<Text>(true)) t->SetText(title);
}

void CustomMapEntry::LoadImageAndData() {
  LoadMetaData();
  // LoadMetaData has to run first because it sets hasPreviewImage. The sprite is copied into entry
  // after both steps, so entry carries the picture finally shown.
  if (!hasPreviewImage) SetPreviewImageToModIcon();
  if (Image* i = image.get()) entry.image = i->sprite;
  loaded = true;
}

void CustomMapEntry::LoadMetaData() {
  // Set before anything is read, so a map with missing or broken side files counts as handled too.
  entry.hasLoadedMetaData = true;
  // The suffix is added to the full file name: "a.dmld" looks for "a.dmld.png" and "a.dmld.json".
  const std::string png = entry.sceneName + ".png";
  const std::string json = entry.sceneName + ".json";
  try {
    if (Readable(png)) {
      auto texture = Texture2D::Create(PREVIEW_WIDTH, PREVIEW_HEIGHT, TextureFormat::RGB24);
      if (texture->LoadImage(File::ReadAllBytes(png))) {
        if (Image* i = image.get()) i->sprite = WholeSprite(texture);
        hasPreviewImage = true;
      } else {
        Log::Error("Could not decode the custom map preview " + png);
      }
    }
    if (Readable(json)) {
      MapMetaData meta;
      if (SerialResult r = ReadJsonFile(json, meta); r) entry.suggestedBots = meta.suggestedBots;
      else Log::Error("Could not read the custom map metadata: " + r.message());
    }
  } catch (const std::exception& e) {
    // A preview set before the exception stays: if reading the JSON throws, the picture from the
    // PNG is kept.
    Log::Error("Could not load the data of the custom map " + entry.sceneName + ": " + e.what());
  }
}

void CustomMapEntry::SetPreviewImageToModIcon() {
  if (!mod || !mod->HasLoadedContent() || !mod->hasIconImage || !mod->iconTexture) return;
  if (Image* i = image.get()) i->sprite = WholeSprite(mod->iconTexture);
}

void CustomMapEntry::Select() {
  if (!loaded) LoadImageAndData();
  InstantActionMaps::SelectedCustomMapEntry(entry);
  if (MainMenu* menu = MainMenu::instance.get()) menu->OpenPageIndex(MainMenu::PAGE_INSTANT_ACTION);
}

}  // namespace fp
