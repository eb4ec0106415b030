/*
 * Builds a list of toggles by cloning a template under a container. Add sets each clone up in a
 * fixed order: off, labelled, callback attached, then joined to the group if there is one. A
 * missing template or container is logged and gives null.
 */
#include "editor/ui/list_view_toggle.h"

#include <utility>

#include "editor/ui/ui_extensions.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace fp {

Toggle* ListViewToggle::Add(const std::string& text, std::function<void()> onSelect) {
  if (!itemPrefab || !itemContainer) {
    Log::Error("ListViewToggle '" + gameObject()->name() + "' has no item template or container");
    return nullptr;
  }
  GameObject* go = Instantiate(itemPrefab->gameObject(), itemContainer.get(), false);
  go->SetName(text);
  go->SetActive(true);
  Toggle* toggle = go->GetComponent<Toggle>();
  if (!toggle) toggle = go->GetComponentInChildren<Toggle>(true);
  if (!toggle) return nullptr;
  // Off before any listener is added, so the new toggle reports nothing at creation.
  toggle->SetIsOnWithoutNotify(false);
  UIExtensions::SetText(toggle, text);
  if (onSelect)
    toggle->onValueChanged.AddListener([fn = std::move(onSelect)](bool on) {
      // Turning off is ignored, so switching between two toggles of the group runs only the
      // callback of the one now on.
      if (on) fn();
    });
  if (group) toggle->SetGroup(group.get());
  return toggle;
}

void ListViewToggle::Clear() {
  if (!itemContainer) return;
  for (int i = 0; i < itemContainer->childCount(); ++i) Object::Destroy(itemContainer->GetChild(i)->gameObject());
}

}  // namespace fp
