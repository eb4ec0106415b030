#include "mods/mutator_configuration_menu.h"

#include <algorithm>

#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "mods/mutator_config_field.h"
#include "mods/mod_manager.h"
#include "mods/mutator_entry.h"

namespace fp {

void MutatorConfigurationMenu::SetMutator(MutatorEntry* mutator) {
  shownMutator = mutator;
  if (Text* t = title.get()) t->SetText(mutator ? "CONFIGURING " + mutator->name : std::string());
  ClearFieldRows();
  BuildFieldRows();
}

void MutatorConfigurationMenu::BuildFieldRows() {
  if (!ModManager::IsLoadedMutator(shownMutator)) return;
  std::vector<MutatorConfigurationSortableField*> fields = shownMutator->configuration.GetAllFields();
  std::stable_sort(fields.begin(), fields.end(),
                   [](const auto* a, const auto* b) { return a->orderPriority < b->orderPriority; });
  Transform* parent = container ? static_cast<Transform*>(container.get()) : transform();
  for (MutatorConfigurationSortableField* f : fields) {
    GameObject* go = entryPrefab ? Instantiate(entryPrefab.get(), parent) : nullptr;
    MutatorConfigField* row = go ? go->GetComponent<MutatorConfigField>() : nullptr;
    if (!row) {
      Log::Error("The mutator configuration menu has no usable row template");
      if (go) Object::Destroy(go);
      return;
    }
    if (!go->activeSelf()) go->SetActive(true);
    row->SetField(f);
  }
}

void MutatorConfigurationMenu::ClearFieldRows() {
  Transform* parent = container ? static_cast<Transform*>(container.get()) : nullptr;
  if (!parent) return;
  const std::vector<Transform*> children = parent->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    (*it)->gameObject()->SetActive(false);
    Object::Destroy((*it)->gameObject());
  }
}

}  // namespace fp
