#include "frontend/menus/custom_maps_browser.h"

#include <cmath>
#include <filesystem>

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/ui/rect_transform.h"
#include "mods/mod_information.h"
#include "mods/mod_manager.h"

namespace fp {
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
