#pragma once
#include <map>
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "weapons/weapon_manager.h"

namespace fp {

class GameObject;
class RectTransform;
class Text;
class Toggle;

// One tag's group of weapon toggles, laid out in columns.
class WeaponSwitchGroup : public MonoBehaviour {
 public:
  using EntryPtr = WeaponManager::EntryPtr;
  static constexpr float COLUMN_WIDTH = 250.0f;
  static constexpr float ROW_HEIGHT = 30.0f;

  Ref<RectTransform> container;
  Ref<GameObject> entryPrefab;
  Ref<Text> title;
  // The group's own toggle: the first toggle among its children.
  Ref<Toggle> groupToggle;
  std::map<EntryPtr, Ref<Toggle>> entryToggle;
  float height = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("container", container);
    v("entryPrefab", entryPrefab);
    v("title", title);
  }

  void Awake() override;
  void SetTitle(const std::string& tag);
  // One toggle per entry, columns of COLUMN_WIDTH across the screen, rows of ROW_HEIGHT.
  const std::map<EntryPtr, Ref<Toggle>>& SetEntries(const WeaponManager::EntryList& entries);
  void SetAllToggles(bool on);
  void OnToggleGroup();
};

}  // namespace fp
