/*
 * Changes to an item end in Refresh, which recounts the children, picks the label to show, sets up
 * the expand button and then asks for layout. That request climbs the parent links and is stored
 * on the topmost item, so it is the root's Update that counts down and switches layout off again.
 * The expanded state has no field of its own; it is read back from the container.
 */
#include "editor/ui/tree_view.h"

#include <cctype>
#include <utility>

#include "editor/ui/utils_ui.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

namespace {

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void TreeView::Awake() {
  if (itemContainer) sizeFitter = itemContainer->gameObject()->GetComponent<ContentSizeFitter>();
  if (Button* b = expandButton.get()) b->onClick.AddListener([this] { Toggle(); });
}

void TreeView::Update() {
  if (layoutCountdown <= 0) return;
  // RequestLayout sets the count to 10, so the tenth Update after the last change freezes the
  // layout. A change in between starts the count again.
  if (--layoutCountdown == 0) {
    if (ContentSizeFitter* f = sizeFitter.get()) f->SetEnabled(false);
    UtilsUI::EnableLayoutGroups(*gameObject(), false);
  }
}

TreeView* TreeView::Add(const std::string& childText) {
  if (!itemPrefab || !itemContainer) {
    Log::Error("TreeView '" + gameObject()->name() + "' has no item template or container");
    return nullptr;
  }
  TreeView* templ = itemPrefab.get();
  const bool selfTemplate = templ->itemPrefab.get() == templ;
  GameObject* go = Instantiate(templ->gameObject(), itemContainer.get(), false);
  go->SetActive(true);
  TreeView* child = go->GetComponent<TreeView>();
  if (!child) return nullptr;
  // The copy's self-reference now points at the copy; every level keeps growing from the template.
  if (selfTemplate) child->itemPrefab = templ;
  // The parent must be set before the child's Refresh, whose layout request climbs these links;
  // without it the child would take itself for the root.
  child->parent = this;
  child->text = childText;
  child->Refresh();
  Refresh();
  return child;
}

void TreeView::Remove(TreeView* item) {
  if (!item || !itemContainer || item->transform()->parent() != itemContainer.get()) return;
  // ChildCount skips objects pending destruction, so the Refresh that follows already shows the
  // reduced number.
  Object::Destroy(item->gameObject());
  Refresh();
}

void TreeView::Clear() {
  if (itemContainer)
    for (int i = 0; i < itemContainer->childCount(); ++i) Object::Destroy(itemContainer->GetChild(i)->gameObject());
  Refresh();
}

void TreeView::Expand() {
  if (itemContainer) itemContainer->gameObject()->SetActive(true);
  Refresh();
}

void TreeView::Collapse() {
  if (itemContainer) itemContainer->gameObject()->SetActive(false);
  Refresh();
}

void TreeView::Toggle() {
  if (IsExpanded())
    Collapse();
  else
    Expand();
}

bool TreeView::IsExpanded() const { return itemContainer && itemContainer->gameObject()->activeSelf(); }

void TreeView::RenderAsCategory() {
  isCategory = true;
  Refresh();
}

void TreeView::SetText(const std::string& t) {
  text = t;
  Refresh();
}

int TreeView::ChildCount() const {
  if (!itemContainer) return 0;
  int n = 0;
  for (int i = 0; i < itemContainer->childCount(); ++i)
    if (!itemContainer->GetChild(i)->gameObject()->IsPendingDestroy()) ++n;
  return n;
}

std::vector<TreeView*> TreeView::GetAllItems() const {
  std::vector<TreeView*> out;
  for (TreeView* t : gameObject()->GetComponentsInChildren<TreeView>(false))
    if (t != this && !t->IsPendingDestroy()) out.push_back(t);
  return out;
}

void TreeView::RegisterOnClick(std::function<void()> action) {
  if (Button* b = interactButton.get()) b->onClick.AddListener(std::move(action));
}

std::string TreeView::ItemPath(const TreeView* item) {
  std::string path;
  // Each step up puts a text in front: "Desert" under "Maps" under a root without text gives
  // "Maps/Desert/". An empty text further down would also end the climb and drop the ancestors
  // above it.
  for (const TreeView* t = item; t && !t->text.empty(); t = t->parent.get()) path = t->text + "/" + path;
  return path;
}

void TreeView::Refresh() {
  const int children = ChildCount();
  const bool category = isCategory || children > 0;
  if (itemText && categoryText) {
    itemText->gameObject()->SetActive(!category);
    categoryText->gameObject()->SetActive(category);
  }
  if (Button* b = expandButton.get()) {
    b->gameObject()->SetActive(category);
    b->transform()->SetLocalScale(IsExpanded() ? Vector3(1, 1, 1) : Vector3(1, -1, 1));
  }
  if (Text* t = itemText.get()) t->SetText(text);
  // The count is of direct children: "props" with three of them reads "PROPS (3)".
  if (Text* t = categoryText.get()) t->SetText(Upper(text + " (" + std::to_string(children) + ")"));
  RequestLayout();
}

void TreeView::RequestLayout() {
  TreeView* root = this;
  while (root->parent) root = root->parent.get();
  UtilsUI::EnableLayoutGroups(*root->gameObject(), true);
  if (ContentSizeFitter* f = root->sizeFitter.get()) f->SetEnabled(true);
  root->layoutCountdown = LAYOUT_FRAMES;
}

}  // namespace fp
