/*
 * Resolves ids to templates; through `found` a caller can tell a real template from the
 * placeholder returned in its place.
 */
#include "editor/map_editor_assistant.h"

namespace fp {

GameObject* MapEditorAssistant::GetPrefab(const AssetId& id) const {
  PrefabAsset found;
  return GetPrefab(id, found);
}

GameObject* MapEditorAssistant::GetPrefab(const AssetId& id, PrefabAsset& found) const {
  found = AssetTable::GetPrefab(id);
  if (found.HasValue() && found.gameObject) return found.gameObject;
  return missingPrefab.get();
}

}  // namespace fp
