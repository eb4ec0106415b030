#pragma once
// A vertical list of buttons made from a template under a container, in child order. The
// editor's windows fill their lists of maps, tabs and entries with it.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class RectTransform;

class ListView : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("itemContainer", itemContainer);
    v("itemPrefab", itemPrefab);
  }

  Ref<RectTransform> itemContainer;
  Ref<Button> itemPrefab;

  // A new button from the template at the end of the list: its object named `text`, its label
  // `text`, `onClick` (when given) added to its click.
  Button* Add(const std::string& text, std::function<void()> onClick = nullptr);
  // Destroys every item.
  void Clear();
  // The items in child order: each child's first button, on it or below it. Items being
  // destroyed are no longer listed.
  std::vector<Button*> Items() const;
  int Count() const { return static_cast<int>(Items().size()); }
  // Reorders the items by descending priority; items of equal priority keep their order.
  void SortItems(const std::function<float(Button*)>& priority);
};

}  // namespace fp
