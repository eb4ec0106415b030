/*
 * Keeps the options and the chosen index, mirrors the choice into the caption, and builds the open
 * list from copies of the template. Changes of value go through Set, which clamps, refreshes the
 * caption and optionally notifies. Show makes one toggle per option, and each toggle's listener
 * feeds its index back through SetValue and then Hide.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/runtime/log.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace fp {

// The copy starts closed, with no list or items of its own and no onValueChanged listeners.
Dropdown::Dropdown(const Dropdown& o)
    : Selectable(o),
      captionText(o.captionText),
      captionImage(o.captionImage),
      itemText(o.itemText),
      itemImage(o.itemImage),
      templateRect(o.templateRect),
      options_(o.options_),
      value_(o.value_) {}

Dropdown::~Dropdown() = default;

void Dropdown::SetOptions(std::vector<OptionData> o) {
  options_ = std::move(o);
  RefreshShownValue();
}

// With 3 options, 7 becomes 2 and -1 becomes 0; with no options the index is 0. Because of the
// clamp, options must be set before the value.
void Dropdown::Set(int v, bool notify) {
  int n = static_cast<int>(options_.size());
  int nv = n == 0 ? 0 : std::clamp(v, 0, n - 1);
  if (nv == value_) return;
  value_ = nv;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options_.push_back({t, nullptr});
  RefreshShownValue();
}
void Dropdown::AddOptions(const std::vector<OptionData>& opts) {
  options_.insert(options_.end(), opts.begin(), opts.end());
  RefreshShownValue();
}
void Dropdown::ClearOptions() {
  options_.clear();
  // Reset directly, so clearing the options does not fire onValueChanged.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // An index without an option blanks the caption text and disables the caption image.
  const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
  if (Text* t = captionText.get()) t->SetText(o ? o->text : "");
  if (Image* i = captionImage.get()) {
    i->sprite = o ? o->image : nullptr;
    i->SetEnabled(i->sprite != nullptr);
  }
}

void Dropdown::DestroyList() {
  if (GameObject* l = list_.get()) Object::Destroy(l);
  list_ = nullptr;
  items_.clear();
}

void Dropdown::Show() {
  if (!IsActive() || !IsInteractable() || expanded_) return;
  expanded_ = true;
  RectTransform* tpl = templateRect.get();
  if (!tpl) return;
  GameObject* list = Instantiate(tpl->gameObject(), transform(), false);
  list->SetName("Dropdown List");
  list_ = list;
  list->SetActive(true);
  // The first toggle in the copied list, not in the template itself, is the prototype, so the
  // template stays unchanged for the next Show.
  Toggle* proto = list->GetComponentInChildren<Toggle>(true);
  if (!proto) {
    Log::Warning("Dropdown '" + gameObject()->name() + "': the template has no Toggle item");
    return;
  }
  GameObject* protoGo = proto->gameObject();
  Transform* itemParent = protoGo->transform()->parent();
  // The listeners may outlive the dropdown, so they hold a Ref and check it rather than capture
  // `this`.
  Ref<Dropdown> self(this);
  for (size_t i = 0; i < options_.size(); ++i) {
    GameObject* item = Instantiate(protoGo, itemParent, false);
    item->SetName("Item " + std::to_string(i) + ": " + options_[i].text);
    item->SetActive(true);
    if (Text* t = item->GetComponentInChildren<Text>(true)) t->SetText(options_[i].text);
    // The option's image goes to the first Image below the item, skipping one on the item object
    // itself.
    if (Image* im = nullptr; options_[i].image)
      for (Image* img : item->GetComponentsInChildren<Image>(true))
        if (img->gameObject() != item) {
          im = img;
          im->sprite = options_[i].image;
          break;
        }
    Toggle* tg = item->GetComponent<Toggle>();
    // Marked without notifying, so building the list doesn't count as a choice.
    tg->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
    int index = static_cast<int>(i);
    tg->onValueChanged.AddListener([self, index](bool on) {
      Dropdown* d = self.get();
      if (!d) return;
      // A click on the option already chosen switches its item off: that choice stands and the
      // list closes, as it does for any other option.
      if (!on && index != d->value()) return;
      d->SetValue(index);
      d->Hide();
    });
    items_.push_back(item);
  }
  // Hidden only after the loop, leaving just the options' items visible.
  protoGo->SetActive(false);
}

void Dropdown::Hide() {
  if (!expanded_) return;
  expanded_ = false;
  DestroyList();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (expanded_) Hide();
  else Show();
}

}  // namespace fp
