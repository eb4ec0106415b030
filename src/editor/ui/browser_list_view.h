#pragma once
// The item list of the editor's browsers: buttons under a content rect, each with a picture and a
// label, laid out by the content's layout group. Items keep the order they were added in until
// sorted; sorting is stable and puts the highest priority first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class RawImage;
class RectTransform;
class Text;
class Texture;
class Toggle;
class ToggleGroup;

class BrowserListView : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("itemSize", itemSize);
    v("pictureSize", pictureSize);
    v("fontSize", fontSize);
  }
  // The size of an item, and of its picture (0 = an item without a picture): above the label when
  // a line of text fits below it, else left of the label.
  Vector2 itemSize{200, 24};
  float pictureSize = 0.0f;
  int fontSize = 14;

  // Without a layout group in the scene, the items go in a grid of item-sized cells.
  void Awake() override;
  // Items are removed at once, so a rebuilt list never shows the old ones.
  void Clear();
  Button* AddItem(const std::string& label);
  // An item that stays on once chosen, one of the list's group (made on first use).
  Toggle* AddToggleItem(const std::string& label);
  // The items in list order (sibling order).
  std::vector<Button*> Items() const;
  std::vector<Toggle*> ToggleItems() const;
  void SortByPriority(const std::function<int(Button*)>& priority);

  static RawImage* PictureOf(const Component* item);
  static Text* LabelOf(const Component* item);
  static void SetPicture(const Component* item, std::shared_ptr<Texture> texture);

 private:
  RectTransform* AddItemRect(const std::string& label);
  Ref<ToggleGroup> group_;
};

}  // namespace fp
