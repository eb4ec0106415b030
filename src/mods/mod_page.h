#pragma once
// The mods page: a panel per mod of the mod manager (the hidden map-folder mod excepted), 180
// units apart from the top; a switch that touched a mod with content bundles shows the button
// that reloads the mods' content.
#include <map>

#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class ModInformation;
class ModPanel;
class RectTransform;

class ModPage : public MonoBehaviour {
 public:
  static constexpr float PANEL_SPACING = 180.0f;

  Ref<GameObject> modPanelPrefab;
  Ref<RectTransform> panelContainer;
  Ref<GameObject> reloadModContentButton;
  template <class V>
  void Reflect(V& v) {
    v("modPanelPrefab", modPanelPrefab);
    v("panelContainer", panelContainer);
    v("reloadModContentButton", reloadModContentButton);
  }

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void ReloadPanels();
  ModPanel* AddPanelForMod(ModInformation* mod);
  void UserWantsToToggle(ModPanel* panel);
  void ReloadModContentButtonPressed();
  void OpenWorkshopInSteam() {}

  std::map<const ModPanel*, ModInformation*> panelMods;
  float nextPanelOffset = 0.0f;
};

}  // namespace fp
