#pragma once
// The custom maps page: one tile per map file of the active mods, laid out in columns of rows;
// a tile asks for its preview picture and metadata once it scrolls into view and the browser
// loads one tile's data per frame. Choosing a tile puts the map into the set-up page's custom
// slot.
#include <cstdint>
#include <deque>
#include <string>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "frontend/instant_action_maps.h"
#include "frontend/menus/custom_map_entry.h"

namespace fp {

class GameObject;
class ModInformation;
class RectTransform;

class CustomMapsBrowser : public SingletonComponent<CustomMapsBrowser, SingletonRule::LastWins> {
 public:
  static constexpr float TILE_WIDTH = 360.0f;
  static constexpr float TILE_HEIGHT = 220.0f;

  Ref<GameObject> customMapEntryPrefab;
  Ref<RectTransform> contentPanel;
  Ref<GameObject> noMapsPanel;
  Ref<GameObject> workshopButton;
  int column = 0;
  int row = 0;
  int rowsPerColumn = 3;
  float rowFraction = 1.0f / 3.0f;
  std::deque<Ref<CustomMapEntry>> loadQueue;

  template <class V>
  void Reflect(V& v) {
    v("customMapEntryPrefab", customMapEntryPrefab);
    v("contentPanel", contentPanel);
    v("noMapsPanel", noMapsPanel);
    v("workshopButton", workshopButton);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SetupCustomMapEntries();
  // One tile for map file `path` of `mod`, in the next place of the layout.
  CustomMapEntry* AddCustomMapEntry(const std::string& path, ModInformation* mod);
  static void QueueLoadData(CustomMapEntry* tile);
  // The display name of a map file: its file name split at every "." with all parts but the last
  // joined without separators ("my.map.dmld" gives "mymap").
  static std::string MapNameOf(const std::string& path);

 private:
  bool setUp_ = false;
};

}  // namespace fp
