#pragma once
// Dropdown: a list of options with a selected index shown in a caption. Show() opens the list
// (built from the template's first toggle when a template is set), choosing an item closes it.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/event.h"
#include "engine/ui/selectable.h"

namespace fp {

class Text;
class Image;
class RectTransform;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;  // an asset that code hands over
    template <class V>
    void Reflect(V& v) {
      v("text", text);
    }
    bool operator==(const OptionData& o) const { return text == o.text && image == o.image; }
  };

  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("captionText", captionText);
    v("captionImage", captionImage);
    v("itemText", itemText);
    v("itemImage", itemImage);
    v("templateRect", templateRect);
    ReflectProperty(v, "options", options_, [this](const std::vector<OptionData>& o) { SetOptions(o); });
    ReflectProperty(v, "value", value_, [this](int x) { SetValueWithoutNotify(x); });
  }

  Dropdown() = default;
  Dropdown(const Dropdown& other);
  ~Dropdown() override;

  Event<int> onValueChanged;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<Text> itemText;
  Ref<Image> itemImage;
  // The inactive list template: a rect with a Toggle somewhere below it (an item with itemText).
  Ref<RectTransform> templateRect;

  const std::vector<OptionData>& options() const { return options_; }
  void SetOptions(std::vector<OptionData> o);
  int value() const { return value_; }
  // Clamps to the options; fires onValueChanged when the index changed.
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }

  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& opts);
  void ClearOptions();
  // Writes the selected option's text and image into the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return expanded_; }
  // The open list's items, one per option (empty when closed or without a template).
  const std::vector<Ref<GameObject>>& items() const { return items_; }

  void OnPointerClick(PointerEventData& e) override;

 private:
  void Set(int v, bool notify);
  void DestroyList();
  std::vector<OptionData> options_;
  int value_ = 0;
  bool expanded_ = false;
  Ref<GameObject> list_;
  std::vector<Ref<GameObject>> items_;
};

}  // namespace fp
