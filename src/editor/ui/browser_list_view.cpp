/*
 * Builds list items as child objects of the list and finds them again by their components, keeping
 * no item list of its own. Button and toggle items share AddItemRect, which lays out the
 * background, the optional picture and the label. The order of the children is the order of the
 * items, so sorting only moves siblings.
 */
#include "editor/ui/browser_list_view.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_build.h"

namespace fp {

namespace {
const Color ITEM_COLOR{0.22f, 0.24f, 0.27f, 1.0f};
}  // namespace

void BrowserListView::Awake() {
  // A layout group of any kind that is already there wins. The grid copies itemSize here, so a
  // later change of itemSize does not reach its cells.
  if (!gameObject()->GetComponent<LayoutGroup>()) {
    auto* grid = gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = itemSize;
    grid->spacing = Vector2(4, 4);
  }
}

void BrowserListView::Clear() {
  // Copied first, because destroying a child changes the parent's list. The items go at once, so
  // ones added right afterwards do not mix with the old.
  const std::vector<Transform*> children = transform()->children();
  for (Transform* child : children) Object::DestroyImmediate(child->gameObject());
}

RectTransform* BrowserListView::AddItemRect(const std::string& label) {
  RectTransform* rt = MakeTopLeftRect("Item", transform(), Vector2(0, 0), itemSize);
  AddImage(rt, ITEM_COLOR);
  Vector2 labelPos(8.0f, 0.0f);
  // A label line fits below the picture, or the picture goes left of the label.
  const bool beside = pictureSize > 0.0f && itemSize.y < pictureSize + 20.0f;
  if (pictureSize > 0.0f) {
    const Vector2 at = beside ? Vector2(8.0f, (itemSize.y - pictureSize) * 0.5f) : Vector2((itemSize.x - pictureSize) * 0.5f, 2.0f);
    RectTransform* picture = MakeTopLeftRect("Picture", rt, at, Vector2(pictureSize, pictureSize));
    picture->gameObject()->AddComponent<RawImage>()->raycastTarget = false;
    labelPos = beside ? Vector2(pictureSize + 14.0f, 0.0f) : Vector2(4.0f, pictureSize + 2.0f);
  }
  // The label fills the item below or beside the picture.
  RectTransform* text = MakeFillRect("Label", rt);
  text->SetOffsetMin(Vector2(labelPos.x, 0.0f));
  // Offsets count from the parent's edges, so negative values pull the right and top edges
  // inwards.
  text->SetOffsetMax(Vector2(-4.0f, -labelPos.y));
  const bool above = pictureSize > 0.0f && !beside;
  AddLabel(text, label, fontSize, above ? TextAnchor::UpperCenter : TextAnchor::MiddleLeft)->raycastTarget = false;
  return rt;
}

Button* BrowserListView::AddItem(const std::string& label) {
  RectTransform* rt = AddItemRect(label);
  auto* button = rt->gameObject()->AddComponent<Button>();
  button->targetGraphic = rt->gameObject()->GetComponent<Image>();
  return button;
}

Toggle* BrowserListView::AddToggleItem(const std::string& label) {
  // One group is shared by all toggle items and made only when the first is added; Clear leaves it
  // in place.
  if (!group_) group_ = gameObject()->AddComponent<ToggleGroup>();
  RectTransform* rt = AddItemRect(label);
  RectTransform* mark = MakeTopLeftRect("Checkmark", rt, Vector2(0, 0), Vector2(4.0f, itemSize.y));
  Image* markImage = AddImage(mark, Color(0.95f, 0.75f, 0.2f, 1.0f));
  markImage->raycastTarget = false;
  auto* toggle = rt->gameObject()->AddComponent<Toggle>();
  toggle->targetGraphic = rt->gameObject()->GetComponent<Image>();
  toggle->graphic = markImage;
  // Switched off before joining the group and without notifying, so a new item arrives unselected
  // and raises no change callback.
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetGroup(group_.get());
  return toggle;
}

std::vector<Toggle*> BrowserListView::ToggleItems() const {
  std::vector<Toggle*> items;
  for (Transform* child : transform()->children())
    if (auto* t = child->gameObject()->GetComponent<Toggle>()) items.push_back(t);
  return items;
}

std::vector<Button*> BrowserListView::Items() const {
  std::vector<Button*> items;
  for (Transform* child : transform()->children())
    if (auto* b = child->gameObject()->GetComponent<Button>()) items.push_back(b);
  return items;
}

// Higher priorities come first and equal ones keep their order: 3, 7, 3 becomes 7, 3, 3 with the
// earlier 3 ahead. Each priority is asked for once, before the sort.
void BrowserListView::SortByPriority(const std::function<int(Button*)>& priority) {
  std::vector<Button*> items = Items();
  std::vector<std::pair<int, Button*>> keyed;
  keyed.reserve(items.size());
  for (Button* b : items) keyed.emplace_back(priority(b), b);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // Indices are given out in rising order, so placing one item does not shift those already
  // placed.
  for (size_t i = 0; i < keyed.size(); ++i) keyed[i].second->transform()->SetSiblingIndex(static_cast<int>(i));
}

// Null for a null item and for one built without a picture, so callers must check.
RawImage* BrowserListView::PictureOf(const Component* item) {
  return item ? item->gameObject()->GetComponentInChildren<RawImage>(true) : nullptr;
}

Text* BrowserListView::LabelOf(const Component* item) {
  return item ? item->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
}

// Does nothing when the item has no picture.
void BrowserListView::SetPicture(const Component* item, std::shared_ptr<Texture> texture) {
  if (RawImage* picture = PictureOf(item)) picture->texture = std::move(texture);
}

}  // namespace fp
