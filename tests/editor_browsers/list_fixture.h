#pragma once
// List views for the browser tests, as the editor scene makes them: an item template in the
// template store (a button or a toggle with a "Text" label and, when asked, a picture) and a list
// object whose own rect holds the items in a grid of item-sized cells.
#include <string>
#include <vector>

#include "editor/ui/ui_extensions.h"
#include "editor/ui/list_view.h"
#include "editor/ui/list_view_toggle.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace fp::test {

template <class T>
T* ItemTemplate(const std::string& name, Vector2 size, bool picture) {
  Scene* store = SceneManager::TemplateStore();
  GameObject* root = GameObject::CreateWith<RectTransform>(name, store);
  static_cast<RectTransform*>(root->transform())->SetSizeDelta(size);
  root->AddComponent<Image>();
  if (picture) {
    GameObject* p = GameObject::CreateWith<RectTransform>("Picture", store);
    p->transform()->SetParent(root->transform(), false);
    p->AddComponent<RawImage>();
  }
  GameObject* label = GameObject::CreateWith<RectTransform>("Text", store);
  label->transform()->SetParent(root->transform(), false);
  label->AddComponent<Text>();
  return root->AddComponent<T>();
}

template <class List, class Item>
List* MakeList(GameObject* parent, const std::string& name, Item* itemTemplate, Vector2 cell) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* grid = go->AddComponent<GridLayoutGroup>();
  grid->cellSize = cell;
  List* list = go->AddComponent<List>();
  list->itemContainer = static_cast<RectTransform*>(go->transform());
  list->itemPrefab = itemTemplate;
  return list;
}

// The toggles of a toggle list in list order, without those being removed.
inline std::vector<Toggle*> Toggles(const ListViewToggle& list) {
  std::vector<Toggle*> out;
  RectTransform* c = list.itemContainer.get();
  for (int i = 0; c && i < c->childCount(); ++i) {
    GameObject* child = c->GetChild(i)->gameObject();
    if (child->IsPendingDestroy()) continue;
    if (Toggle* t = child->GetComponentInChildren<Toggle>(true)) out.push_back(t);
  }
  return out;
}

}  // namespace fp::test
