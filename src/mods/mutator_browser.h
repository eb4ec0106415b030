#pragma once
// The mutator browser (main-menu page 13): a tile per loaded mutator with its picture, name,
// description, an on/off toggle and a configure button. Tiles fill each column from the bottom
// up, columns from left to right; a column holds as many 220-unit rows as 70% of the screen's
// height allows (at least one).
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class RectTransform;
struct MutatorEntry;
class MutatorEntryPanel;

class MutatorBrowser : public SingletonComponent<MutatorBrowser, SingletonRule::LastWins> {
 public:
  static constexpr float TILE_WIDTH = 360.0f;
  static constexpr float TILE_HEIGHT = 220.0f;

  Ref<GameObject> uiEntryPrefab;
  Ref<RectTransform> contentPanel;
  template <class V>
  void Reflect(V& v) {
    v("uiEntryPrefab", uiEntryPrefab);
    v("contentPanel", contentPanel);
  }

  void Awake() override;
  // A tile for every loaded mutator, in list order, after clearing the old ones.
  void SetupEntries();
  void ClearEntries();
  MutatorEntryPanel* AddMutatorEntry(MutatorEntry& mutator);
  // Page 14 with the mutator in the configuration menu.
  static void OpenMutatorConfig(MutatorEntry& mutator);

  int layoutColumn = 0, layoutRow = 0;
  int rowsPerColumn = 3;
  float rowFraction = 1.0f / 3.0f;

 protected:
  // The page is filled when it is made and each time it opens again, so mutators loaded since
  // show too.
  void OnEnable() override { SetupEntries(); }
};

}  // namespace fp
