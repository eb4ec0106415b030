#pragma once
// One item of a collapsible tree, the root included. An item's children are made from its item
// template under its container; the container's active flag is the item's expanded state. After
// every change the root switches the tree's layout on for a few frames and then freezes it, so a
// large tree costs no layout while it stands still.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class ContentSizeFitter;
class RectTransform;
class Text;

class TreeView : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("itemContainer", itemContainer);
    v("itemPrefab", itemPrefab);
    v("itemText", itemText);
    v("categoryText", categoryText);
    v("interactButton", interactButton);
    v("expandButton", expandButton);
    v("isCategory", isCategory);
  }

  static constexpr int LAYOUT_FRAMES = 10;

  Ref<RectTransform> itemContainer;
  Ref<TreeView> itemPrefab;
  Ref<Text> itemText;       // label of a plain item (optional)
  Ref<Text> categoryText;   // label of a category or an item with children (optional)
  Ref<Button> interactButton;
  Ref<Button> expandButton;
  Ref<TreeView> parent;
  std::string text;
  bool isCategory = false;
  int layoutCountdown = 0;
  Ref<ContentSizeFitter> sizeFitter;

  void Awake() override;
  void Update() override;

  // A child item from the template with this item as its parent and the text. A template whose
  // item template is itself hands that same template on, so every level grows the same kind.
  TreeView* Add(const std::string& text);
  // Destroys a direct child and refreshes; anything else is left alone.
  void Remove(TreeView* item);
  void Clear();
  void Expand();
  void Collapse();
  void Toggle();
  bool IsExpanded() const;
  void RenderAsCategory();
  void SetText(const std::string& text);
  const std::string& GetText() const { return text; }
  TreeView* GetParent() const { return parent.get(); }
  // Every active item below this one, depth first (not this item itself).
  std::vector<TreeView*> GetAllItems() const;
  void RegisterOnClick(std::function<void()> action);
  // The children under the container that are not being destroyed.
  int ChildCount() const;
  // The item's texts from the root down, each followed by "/"; the root's empty text ends it.
  static std::string ItemPath(const TreeView* item);

 private:
  void Refresh();
  void RequestLayout();
};

}  // namespace fp
