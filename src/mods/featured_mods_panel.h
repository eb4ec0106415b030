#pragma once
// The featured-mods page: popular workshop items as tiles, two to a column, and the "new" mark of
// the menu entry when the featured set changed since the player last saw it. This edition is never
// connected to a workshop service: Load does nothing and the not-connected panel shows.
#include <cstdint>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "mods/steamworks_wrapper.h"

namespace fp {

class FeaturedModPanel;

class FeaturedModsPanel : public MonoBehaviour {
 public:
  static constexpr const char* HASH_KEY = "FeaturedModsHash";

  Ref<GameObject> panelParent, verticalPanelPrefab, modPanelPrefab, newLabel, notConnectedPanel;
  template <class V>
  void Reflect(V& v) {
    v("panelParent", panelParent);
    v("verticalPanelPrefab", verticalPanelPrefab);
    v("modPanelPrefab", modPanelPrefab);
    v("newLabel", newLabel);
    v("notConnectedPanel", notConnectedPanel);
  }

  void Load() {}
  void OnEnable() override;
  // Results from last to first: a tile for each one not banned; every item id XOR-ed into the
  // set's hash (its low 32 bits; 0 for a failed query); the new label shows unless the stored
  // hash is the same.
  void OnFeaturedItems(bool success, const std::vector<SteamworksWrapper::UGCQueryResult>* results);
  FeaturedModPanel* AddFeaturedItem(const SteamworksWrapper::UGCQueryResult& result);

  Ref<GameObject> openColumn;
  int32_t itemsHash = -1;
};

}  // namespace fp
