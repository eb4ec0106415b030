/*
 * Lays out a tile per loaded mutator in a grid that grows sideways. SetupEntries calls
 * ClearEntries, which works out the grid from the screen height and resets the position, and then
 * AddMutatorEntry places each tile and moves layoutRow and layoutColumn on. OpenMutatorConfig
 * leads from a mutator to its configuration page.
 */
#include "mods/mutator_browser.h"

#include <algorithm>
#include <cmath>

#include "engine/object/transform.h"
#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/ui/rect_transform.h"
#include "frontend/menus/main_menu.h"
#include "mods/mod_manager.h"
#include "mods/mutator_configuration_menu.h"
#include "mods/mutator_entry_panel.h"

namespace fp {

void MutatorBrowser::Awake() { SingletonComponent::Awake(); }

void MutatorBrowser::SetupEntries() {
  ClearEntries();
  if (ModManager* mm = ModManager::instance.get())
    for (MutatorEntry& m : mm->loadedMutators) AddMutatorEntry(m);
}

void MutatorBrowser::ClearEntries() {
  // At a height of 1080, 756 units are usable, which gives 3 rows; at 300, 210 units would give 0,
  // so 1 is used.
  layoutColumn = layoutRow = 0;
  // A screen too low for one row still gets one row per column.
  rowsPerColumn = std::max(1, static_cast<int>(std::floor(static_cast<float>(Screen::height()) * 0.7f / TILE_HEIGHT)));
  rowFraction = 1.0f / static_cast<float>(rowsPerColumn);
  if (RectTransform* panel = contentPanel.get()) {
    const std::vector<Transform*> children = panel->children();
    for (Transform* child : children) {
      child->gameObject()->SetActive(false);
      Object::Destroy(child->gameObject());
    }
  }
}

MutatorEntryPanel* MutatorBrowser::AddMutatorEntry(MutatorEntry& mutator) {
  GameObject* go = uiEntryPrefab ? Instantiate(uiEntryPrefab.get(), contentPanel ? contentPanel.get() : transform()) : nullptr;
  MutatorEntryPanel* tile = go ? go->GetComponent<MutatorEntryPanel>() : nullptr;
  if (!tile) {
    Log::Error("The mutator browser has no usable tile template");
    if (go) Object::Destroy(go);
    return nullptr;
  }
  if (!go->activeSelf()) go->SetActive(true);
  // The tile receives the address of the entry itself, so the entry must outlive the tile's use of
  // it.
  tile->SetMutator(&mutator);
  if (auto* rt = go->GetComponent<RectTransform>()) {
    // Rows are anchored at their centres as fractions of the panel height: with three rows, at
    // 1/6, 1/2 and 5/6. Columns are centred at 180, 540 and so on.
    const float y = rowFraction * (static_cast<float>(layoutRow) + 0.5f);
    rt->SetAnchors(Vector2(0, y), Vector2(0, y));
    rt->SetAnchoredPosition(Vector2((static_cast<float>(layoutColumn) + 0.5f) * TILE_WIDTH, 0));
  }
  // The width is set before the position moves on, so a column that has just been filled does not
  // add an empty one after it.
  if (RectTransform* panel = contentPanel.get())
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, static_cast<float>(layoutColumn + 1) * TILE_WIDTH);
  if (++layoutRow >= rowsPerColumn) {
    layoutRow = 0;
    ++layoutColumn;
  }
  return tile;
}

void MutatorBrowser::OpenMutatorConfig(MutatorEntry& mutator) {
  if (MainMenu* menu = MainMenu::instance.get()) menu->OpenPageIndex(MainMenu::PAGE_MUTATOR_CONFIG);
  if (MutatorConfigurationMenu* config = MutatorConfigurationMenu::instance.get()) config->SetMutator(&mutator);
}

}  // namespace fp
