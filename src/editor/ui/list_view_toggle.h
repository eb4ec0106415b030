#pragma once
// A list of toggles made from a template under a container, optionally in one exclusive group,
// each reporting when it is turned on.
#include <functional>
#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class RectTransform;
class Toggle;
class ToggleGroup;

class ListViewToggle : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("itemContainer", itemContainer);
    v("itemPrefab", itemPrefab);
    v("group", group);
  }

  Ref<RectTransform> itemContainer;
  Ref<Toggle> itemPrefab;
  Ref<ToggleGroup> group;

  // A new toggle from the template, its object named `text`, off, labelled `text`; `onSelect`
  // (when given) runs each time it turns on, never at creation. It joins `group` when set.
  Toggle* Add(const std::string& text, std::function<void()> onSelect = nullptr);
  // Destroys every item.
  void Clear();
};

}  // namespace fp
