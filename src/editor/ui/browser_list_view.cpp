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
#include "engine/ui/ui_build.h"

namespace fp {

namespace {
const Color ITEM_COLOR{0.22f, 0.24f, 0.27f, 1.0f};
}  // namespace

void BrowserListView::Awake() {
  if (!gameObject()->GetComponent<LayoutGroup>()) {
    auto* grid = gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = itemSize;
    grid->spacing = Vector2(4, 4);
  }
}

void BrowserListView::Clear() {
  const std::vector<Transform*> children = transform()->children();
  for (Transform* child : children) Object::DestroyImmediate(child->gameObject());
}

Button* BrowserListView::AddItem(const std::string& label) {
  RectTransform* rt = MakeTopLeftRect("Item", transform(), Vector2(0, 0), itemSize);
  Image* background = AddImage(rt, ITEM_COLOR);
  auto* button = rt->gameObject()->AddComponent<Button>();
  button->targetGraphic = background;
  float labelTop = 0.0f;
  if (pictureSize > 0.0f) {
    RectTransform* picture = MakeTopLeftRect("Picture", rt, Vector2((itemSize.x - pictureSize) * 0.5f, 2.0f),
                                             Vector2(pictureSize, pictureSize));
    picture->gameObject()->AddComponent<RawImage>()->raycastTarget = false;
    labelTop = pictureSize + 2.0f;
  }
  RectTransform* text = MakeTopLeftRect("Label", rt, Vector2(4.0f, labelTop), Vector2(itemSize.x - 8.0f, itemSize.y - labelTop));
  AddLabel(text, label, fontSize, pictureSize > 0.0f ? TextAnchor::UpperCenter : TextAnchor::MiddleLeft)->raycastTarget = false;
  return button;
}

std::vector<Button*> BrowserListView::Items() const {
  std::vector<Button*> items;
  for (Transform* child : transform()->children())
    if (auto* b = child->gameObject()->GetComponent<Button>()) items.push_back(b);
  return items;
}

void BrowserListView::SortByPriority(const std::function<int(Button*)>& priority) {
  std::vector<Button*> items = Items();
  std::vector<std::pair<int, Button*>> keyed;
  keyed.reserve(items.size());
  for (Button* b : items) keyed.emplace_back(priority(b), b);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) keyed[i].second->transform()->SetSiblingIndex(static_cast<int>(i));
}

RawImage* BrowserListView::PictureOf(const Button* item) {
  return item ? item->gameObject()->GetComponentInChildren<RawImage>(true) : nullptr;
}

Text* BrowserListView::LabelOf(const Button* item) {
  return item ? item->gameObject()->GetComponentInChildren<Text>(true) : nullptr;
}

void BrowserListView::SetPicture(const Button* item, std::shared_ptr<Texture> texture) {
  if (RawImage* picture = PictureOf(item)) picture->texture = std::move(texture);
}

}  // namespace fp
