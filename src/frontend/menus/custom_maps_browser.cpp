#include "frontend/menus/custom_maps_browser.h"

#include <cmath>
#include <filesystem>

#include "core/game_manager.h"
#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "engine/serial/json_serializer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/menus/main_menu.h"
#include "mods/mod_information.h"
#include "mods/mod_manager.h"

namespace fp {
namespace {

// The file exists and is small enough to be read whole.
bool Readable(const std::string& path) {
  std::error_code ec;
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

std::shared_ptr<Sprite> WholeSprite(const std::shared_ptr<Texture2D>& texture) {
  return Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                        Vector2(0, 0), 100.0f);
}

}  // namespace

// ---- One tile ----

void CustomMapEntry::Awake() {
  rectTransform = dynamic_cast<RectTransform*>(transform());
  if (!image) image = GetComponentInChildren<Image>(true);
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
  if (!hasPreviewImage) SetPreviewImageToModIcon();
  if (Image* i = image.get()) entry.image = i->sprite;
  loaded = true;
}

void CustomMapEntry::LoadMetaData() {
  entry.hasLoadedMetaData = true;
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

// ---- The browser ----

void CustomMapsBrowser::Awake() { SingletonComponent::Awake(); }

void CustomMapsBrowser::OnDestroy() {
  SingletonComponent::OnDestroy();
}

void CustomMapsBrowser::Start() {
  if (GameObject* b = workshopButton.get()) b->SetActive(GameManager::IsConnectedToSteam());
  // The set-up page fills the tiles with its map list; a browser opened before that shows what
  // the active mods have (in this edition: the no-maps panel).
  if (!setUp_) SetupCustomMapEntries();
}

void CustomMapsBrowser::Update() {
  while (!loadQueue.empty()) {
    Ref<CustomMapEntry> tile = loadQueue.front();
    loadQueue.pop_front();
    if (CustomMapEntry* t = tile.get()) {
      t->LoadImageAndData();
      return;
    }
  }
}

void CustomMapsBrowser::QueueLoadData(CustomMapEntry* tile) {
  if (CustomMapsBrowser* b = instance.get(); b && tile) b->loadQueue.emplace_back(tile);
}

std::string CustomMapsBrowser::MapNameOf(const std::string& path) {
  const std::string file = std::filesystem::path(path).filename().string();
  std::string name;
  size_t start = 0;
  for (size_t dot = file.find('.'); dot != std::string::npos; dot = file.find('.', start)) {
    name += file.substr(start, dot - start);
    start = dot + 1;
  }
  // A name without any dot is the whole file name.
  return start == 0 ? file : name;
}

void CustomMapsBrowser::SetupCustomMapEntries() {
  setUp_ = true;
  loadQueue.clear();
  column = row = 0;
  rowsPerColumn = std::max(1, static_cast<int>(std::floor(static_cast<float>(Screen::height()) * 0.7f / TILE_HEIGHT)));
  rowFraction = 1.0f / static_cast<float>(rowsPerColumn);
  if (GameObject* p = noMapsPanel.get()) p->SetActive(true);
  if (RectTransform* panel = contentPanel.get())
    for (Transform* child : panel->children()) Object::Destroy(child->gameObject());
  // Every listed mod that is switched on and scanned offers its map files (a map needs no bundle
  // loaded), the hidden mod of the level folder, the user's own maps, among them.
  if (ModManager* mm = ModManager::instance.get())
    for (const std::shared_ptr<ModInformation>& mod : mm->mods)
      if (mod && mod->IsActive())
        for (const std::string& map : mod->maps) AddCustomMapEntry(map, mod.get());
}

CustomMapEntry* CustomMapsBrowser::AddCustomMapEntry(const std::string& path, ModInformation* mod) {
  setUp_ = true;
  if (GameObject* p = noMapsPanel.get()) p->SetActive(false);
  InstantActionMaps::MapEntry entry;
  entry.name = MapNameOf(path);
  entry.sceneName = path;
  entry.isCustomMap = true;
  entry.hasLoadedMetaData = false;
  GameObject* go = customMapEntryPrefab ? Instantiate(customMapEntryPrefab.get(), contentPanel ? contentPanel.get() : transform())
                                        : nullptr;
  CustomMapEntry* tile = go ? go->GetComponent<CustomMapEntry>() : nullptr;
  if (!tile) {
    Log::Error("The custom maps browser has no usable tile template");
    if (go) Object::Destroy(go);
    return nullptr;
  }
  tile->entry = entry;
  tile->mod = mod;
  if (RectTransform* rt = tile->rectTransform.get()) {
    const float y = rowFraction * (static_cast<float>(row) + 0.5f);
    rt->SetAnchors(Vector2(0, y), Vector2(0, y));
    rt->SetAnchoredPosition(Vector2((static_cast<float>(column) + 0.5f) * TILE_WIDTH, 0));
    rt->ApplyLayoutRecursive();
  }
  tile->SetTitle(entry.name);
  if (RectTransform* panel = contentPanel.get())
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(column + 1) * TILE_WIDTH);
  if (++row >= rowsPerColumn) {
    row = 0;
    ++column;
  }
  return tile;
}

}  // namespace fp
