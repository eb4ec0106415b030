#include "core/manager_object.h"

#include "core/game_content.h"
#include "core/game_effects.h"
#include "core/game_manager.h"
#include "core/options_page.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "mods/mod_manager.h"
#include "player/input_cancas_root.h"
#include "player/touch_controls_page.h"

namespace fp {

GameObject* ManagerObject::Create() {
  GameObject* root = nullptr;
  if (GameObject* t = GameContent::Template(TEMPLATE)) {
    // The template is inactive, so the copy wakes only once it is complete below.
    root = Instantiate(t);
    if (root) root->SetName(NAME);
  }
  if (!root) {
    Log::Error("The manager object is made without its template: no match templates, no echo sources");
    root = GameObject::Create(NAME);
    root->SetActive(false);
    root->AddComponent<ModManager>();
    root->AddComponent<GameManager>();
    root->AddComponent<GameEffects>();
  }
  OptionsPage::Build(root->transform());
  root->SetActive(true);
  // The touch controls come only when the stored touch-stick setting asks for them.
  if (TouchControlsPage::Wanted() && !InputCancasRoot::ins) {
    TouchControlsPage::Build();
    Log::Info("Touch controls are on (the touch-stick setting is stored)");
  }
  return root;
}

}  // namespace fp
