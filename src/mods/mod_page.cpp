/*
 * Fills a container with one panel per visible mod by copying a template and stacking the copies
 * downwards. Start builds the list first and then sets ModPageHook, so records created later add
 * their own panel through the same AddPanelForMod. panelMods maps each panel back to its mod,
 * which is how a click passed to UserWantsToToggle reaches the right record. Switching a mod with
 * game content reveals the reload button, and pressing that hands over to the mod manager.
 */
#include "mods/mod_page.h"

#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "mods/mod_manager.h"
#include "mods/mod_panel.h"

namespace fp {

void ModPage::Start() {
  if (GameObject* b = reloadModContentButton.get()) {
    b->SetActive(false);
    if (Button* button = b->GetComponent<Button>()) {
      Ref<ModPage> self(this);
      button->onClick.AddListener([self] {
        if (ModPage* page = self.get()) page->ReloadModContentButtonPressed();
      });
    }
  }
  ReloadPanels();
  Ref<ModPage> self(this);
  ModManager::ModPageHook = [self](ModInformation* mod) {
    if (ModPage* page = self.get()) page->AddPanelForMod(mod);
  };
}

void ModPage::OnDestroy() { ModManager::ModPageHook = nullptr; }

void ModPage::OnEnable() {
  // The panels show each mod's state again (a toggle elsewhere may have changed it).
  if (ModManager* mm = ModManager::instance.get())
    for (const auto& m : mm->mods)
      if (m) m->ReapplyPanelState();
}

// The offset and the map start afresh with the panels, since the map's keys point at the panels
// being destroyed.
void ModPage::ReloadPanels() {
  if (RectTransform* c = panelContainer.get()) {
    // A copy of the child list, so destroying children cannot disturb the loop.
    const std::vector<Transform*> children = c->children();
    for (Transform* child : children) {
      child->gameObject()->SetActive(false);
      Object::Destroy(child->gameObject());
    }
  }
  nextPanelOffset = 0.0f;
  panelMods.clear();
  if (ModManager* mm = ModManager::instance.get())
    for (const auto& m : mm->mods) AddPanelForMod(m.get());
}

// Gives null for a missing or hidden mod, which takes up no slot in the list.
ModPanel* ModPage::AddPanelForMod(ModInformation* mod) {
  if (!mod || mod->hideInModList) return nullptr;
  GameObject* go = modPanelPrefab ? Instantiate(modPanelPrefab.get(), panelContainer ? panelContainer.get() : transform()) : nullptr;
  ModPanel* panel = go ? go->GetComponent<ModPanel>() : nullptr;
  if (!panel) {
    Log::Error("The mods page has no usable panel template");
    if (go) Object::Destroy(go);
    return nullptr;
  }
  if (!go->activeSelf()) go->SetActive(true);
  // With 180 units a panel, the first three sit at 0, -180 and -360, and the container then ends
  // up 540 high.
  if (auto* rt = go->GetComponent<RectTransform>()) rt->SetAnchoredPosition(Vector2(0, -nextPanelOffset));
  mod->SetupPanel(panel);
  panelMods[panel] = mod;
  nextPanelOffset += PANEL_SPACING;
  if (RectTransform* c = panelContainer.get()) c->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, nextPanelOffset);
  return panel;
}

void ModPage::UserWantsToToggle(ModPanel* panel) {
  auto it = panelMods.find(panel);
  if (it == panelMods.end() || !it->second) return;
  ModInformation* mod = it->second;
  mod->ToggleEnabled();
  if (mod->content && mod->content->HasGameContent())
    if (GameObject* b = reloadModContentButton.get()) b->SetActive(true);
}

void ModPage::ReloadModContentButtonPressed() {
  if (ModManager* mm = ModManager::instance.get()) mm->ReloadModContent();
  if (GameObject* b = reloadModContentButton.get()) b->SetActive(false);
}

}  // namespace fp
