/*
 * Builds a list of buttons by cloning a template under a container, whose children are the list
 * itself; no separate record is kept. Add appends a clone, Items reads the children back, and
 * SortItems reorders what Items returns. Destroyed children can linger for a while, so Items skips
 * those that Clear has marked.
 */
#include "editor/ui/list_view.h"

#include <algorithm>
#include <utility>

#include "editor/ui/ui_extensions.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace fp {

Button* ListView::Add(const std::string& text, std::function<void()> onClick) {
  if (!itemPrefab || !itemContainer) {
    Log::Error("ListView '" + gameObject()->name() + "' has no item template or container");
    return nullptr;
  }
  GameObject* go = Instantiate(itemPrefab->gameObject(), itemContainer.get(), false);
  go->SetName(text);
  // Switched on explicitly, so an inactive template still gives an active item.
  go->SetActive(true);
  Button* button = go->GetComponent<Button>();
  if (!button) button = go->GetComponentInChildren<Button>(true);
  if (!button) return nullptr;
  UIExtensions::SetText(button, text);
  if (onClick) button->onClick.AddListener(std::move(onClick));
  return button;
}

void ListView::Clear() {
  if (!itemContainer) return;
  // Counting upwards relies on Destroy leaving the children in place for now; if they went at
  // once, the indices would shift and items be skipped.
  for (int i = 0; i < itemContainer->childCount(); ++i) Object::Destroy(itemContainer->GetChild(i)->gameObject());
}

std::vector<Button*> ListView::Items() const {
  std::vector<Button*> out;
  if (!itemContainer) return out;
  for (int i = 0; i < itemContainer->childCount(); ++i) {
    GameObject* child = itemContainer->GetChild(i)->gameObject();
    if (child->IsPendingDestroy()) continue;
    if (Button* b = child->GetComponentInChildren<Button>(true)) out.push_back(b);
  }
  return out;
}

void ListView::SortItems(const std::function<float(Button*)>& priority) {
  if (!itemContainer) return;
  std::vector<std::pair<Button*, float>> items;
  // Each priority is computed once, before the sort, so the comparisons stay consistent whatever
  // the callback does.
  for (Button* b : Items()) items.emplace_back(b, priority(b));
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  // The item's top object under the container is what moves.
  auto topOf = [this](Button* b) {
    Transform* t = b->transform();
    while (t->parent() && t->parent() != itemContainer.get()) t = t->parent();
    return t;
  };
  std::vector<std::pair<Transform*, bool>> taken;
  for (auto& [button, p] : items) {
    Transform* t = topOf(button);
    // Saved before the switch-off, so that an item that was hidden is still hidden after the move.
    const bool active = t->gameObject()->activeSelf();
    t->gameObject()->SetActive(false);
    t->SetParent(nullptr, false);
    taken.emplace_back(t, active);
  }
  for (auto& [t, active] : taken) {
    t->SetParent(itemContainer.get(), false);
    t->gameObject()->SetActive(active);
  }
}

}  // namespace fp
