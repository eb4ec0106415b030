/*
 * Turns a finished workshop query into tiles and decides whether the new label shows. openColumn
 * carries the layout from one added item to the next: it is set while a column's second slot is
 * free. itemsHash links query and page: OnFeaturedItems computes it, and the next OnEnable stores
 * it as seen.
 */
#include "mods/featured_mods_panel.h"

#include "core/game_manager.h"
#include "engine/object/transform.h"
#include "engine/prefs/player_prefs.h"
#include "mods/featured_mod_panel.h"

namespace fp {

void FeaturedModsPanel::OnEnable() {
  if (GameObject* p = notConnectedPanel.get()) p->SetActive(!GameManager::IsConnectedToSteam());
  // The hash starts at -1, so opening the page before a result has arrived leaves the stored hash
  // alone.
  if (itemsHash != -1) {
    PlayerPrefs::SetInt(HASH_KEY, itemsHash);
    PlayerPrefs::Save();
  }
}

void FeaturedModsPanel::OnFeaturedItems(bool success, const std::vector<SteamworksWrapper::UGCQueryResult>* results) {
  uint64_t hash = 0;
  if (success && results) {
    for (auto it = results->rbegin(); it != results->rend(); ++it) {
      if (!it->details.banned) AddFeaturedItem(*it);
      // XOR ignores order, so a reshuffled list is not taken for a new one: ids 5 and 3 give 6
      // either way. Banned items count too, though they get no tile.
      hash ^= it->details.itemId;
    }
  }
  itemsHash = success ? static_cast<int32_t>(static_cast<uint32_t>(hash & 0xFFFFFFFFu)) : 0;
  if (PlayerPrefs::HasKey(HASH_KEY) && PlayerPrefs::GetInt(HASH_KEY) == itemsHash) return;
  if (GameObject* l = newLabel.get()) l->SetActive(true);
}

FeaturedModPanel* FeaturedModsPanel::AddFeaturedItem(const SteamworksWrapper::UGCQueryResult& result) {
  Transform* slot = nullptr;
  if (!openColumn) {
    GameObject* column = verticalPanelPrefab ? Instantiate(verticalPanelPrefab.get(), panelParent ? panelParent->transform() : transform()) : nullptr;
    if (!column) return nullptr;
    if (!column->activeSelf()) column->SetActive(true);
    if (column->transform()->childCount() < 2) return nullptr;
    slot = column->transform()->GetChild(0);
    openColumn = column;
  } else {
    if (openColumn->transform()->childCount() < 2) return nullptr;
    slot = openColumn->transform()->GetChild(1);
    // The column is full now, so the next item opens another: of three items, the first two share
    // a column and the third starts its own.
    openColumn.reset();
  }
  GameObject* tile = modPanelPrefab ? Instantiate(modPanelPrefab.get(), slot) : nullptr;
  FeaturedModPanel* panel = tile ? tile->GetComponent<FeaturedModPanel>() : nullptr;
  if (!panel) return nullptr;
  if (!tile->activeSelf()) tile->SetActive(true);
  panel->Setup(result);
  return panel;
}

}  // namespace fp
