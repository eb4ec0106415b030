#include "mods/mutator_entry_panel.h"

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "mods/mutator_browser.h"
#include "mods/mod_manager.h"
#include "mods/mutator_entry.h"

namespace fp {

void MutatorEntryPanel::SetMutator(MutatorEntry* mutator) {
  shownMutator = mutator;
  if (!mutator) return;
  if (Text* t = title.get()) t->SetText(mutator->name);
  if (Text* d = description.get()) d->SetText(mutator->description);
  if (RawImage* i = image.get()) i->texture = mutator->menuImage;
  RefreshToggle();
  Ref<MutatorEntryPanel> self(this);
  if (Toggle* t = toggle.get()) {
    t->onValueChanged.RemoveAllListeners();
    t->onValueChanged.AddListener([self](bool on) {
      if (MutatorEntryPanel* p = self.get())
        if (ModManager::IsLoadedMutator(p->shownMutator)) p->shownMutator->isEnabled = on;
    });
  }
  if (Button* b = configButton.get()) {
    const bool hasFields = mutator->configuration.HasAnyFields();
    b->gameObject()->SetActive(hasFields);
    b->onClick.RemoveAllListeners();
    if (hasFields)
      b->onClick.AddListener([self] {
        if (MutatorEntryPanel* p = self.get())
          if (ModManager::IsLoadedMutator(p->shownMutator)) MutatorBrowser::OpenMutatorConfig(*p->shownMutator);
      });
  }
}

void MutatorEntryPanel::RefreshToggle() {
  if (Toggle* t = toggle.get())
    if (ModManager::IsLoadedMutator(shownMutator)) t->SetIsOnWithoutNotify(shownMutator->isEnabled);
}

}  // namespace fp
