#pragma once
// The weapon switch page: every catalogue weapon as a toggle, grouped by tag (a weapon with two
// tags has a toggle in each group, kept in step), editing which weapons team 0, team 1 or both
// may use. Leaving the page hands the chosen weapons to the AI weapon tables.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "frontend/menus/weapon_switch_group.h"
#include "weapons/weapon_manager.h"

namespace fp {

class GameObject;
class RectTransform;
class Toggle;

class WeaponSwitch : public SingletonComponent<WeaponSwitch, SingletonRule::LastWins> {
 public:
  using EntryPtr = WeaponManager::EntryPtr;
  // The tags shown first, in this order; the catalogue's other tags follow.
  static const std::vector<std::string>& FixedTags();
  // Vertical space between two groups.
  static constexpr float GROUP_SPACING = 80.0f;

  Ref<GameObject> weaponGroupPrefab;
  Ref<RectTransform> panel;
  std::vector<Ref<WeaponSwitchGroup>> groups;
  std::map<EntryPtr, std::vector<Ref<Toggle>>> entryToggles;
  float nextGroupY = 0.0f;
  bool toggleAllState = false;
  // -1 both teams, 0 or 1 one team.
  int editedTeam = -1;
  bool syncEnabled = true;

  template <class V>
  void Reflect(V& v) {
    v("weaponGroupPrefab", weaponGroupPrefab);
    v("panel", panel);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // 0 both teams, 1 team 0, 2 team 1; the toggles then show that choice's weapons.
  void SetTeam(int selector);
  void OnEntryToggled(const EntryPtr& entry, bool on);
  void ToggleAll();
  // The AI weapon tables from the weapons whose first toggle is on, in catalogue order.
  void Apply();

 private:
  void BuildGroups();
  void ShowTeamState();
};

}  // namespace fp
