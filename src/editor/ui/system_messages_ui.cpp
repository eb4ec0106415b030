/*
 * Creates notices by copying a template into a container, and empties that container on request.
 * Each copy then runs its own timer, so nothing here tracks a notice after Add returns.
 */
#include "editor/ui/system_messages_ui.h"

#include <vector>

#include "editor/map_editor.h"
#include "editor/ui/system_message.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fp {

void SystemMessagesUI::Clear() {
  if (!messageContainer) return;
  // The children are collected first, so the walk by index does not depend on a list that is being
  // emptied.
  std::vector<GameObject*> shown;
  for (int i = 0; i < messageContainer->childCount(); ++i) shown.push_back(messageContainer->GetChild(i)->gameObject());
  for (GameObject* go : shown) {
    // Deactivating hides the notice at once, whenever the destruction itself takes effect.
    go->SetActive(false);
    Object::Destroy(go);
  }
}

SystemMessage* SystemMessagesUI::Add(const std::string& text) {
  if (!messagePrefab || !messageContainer) {
    Log::Warning("Editor notice not shown (no notice template or container): " + text);
    return nullptr;
  }
  GameObject* go = Instantiate(messagePrefab->gameObject(), messageContainer.get(), false);
  if (!go) return nullptr;
  // The copy is switched on explicitly because the template may be kept inactive.
  go->SetActive(true);
  if (Text* label = go->GetComponentInChildren<Text>(true)) label->SetText(text);
  return go->GetComponent<SystemMessage>();
}

void SystemMessagesUI::ShowMessage(const std::string& text) {
  // Without an open editor interface the text goes to the log instead of being lost.
  if (MapEditor::instance && MapEditor::instance->editorUI) MapEditor::instance->editorUI->ShowSystemMessage(text);
  else Log::Info("Editor notice: " + text);
}

}  // namespace fp
