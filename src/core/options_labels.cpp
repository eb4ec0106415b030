/*
 * Keeps small pieces of the options screen in step with its widgets. The two label classes and
 * VisibleOnDropdownValue poll in Update, DropdownExplanation reacts to the dropdown's change
 * event, and ObjectOptionsToggler reads its toggle once in Awake.
 */
#include "core/options_labels.h"

#include <charconv>
#include <cmath>

#include "core/options.h"
#include "engine/object/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace fp {

std::string FormatOptionNumber(float value) {
  if (value == 0.0f) value = 0.0f;  // no "-0"
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void SliderLabel::Awake() { text = GetComponent<Text>(); }

void SliderLabel::Update() {
  Text* t = text.get();
  Slider* s = slider.get();
  // A zero multiplier would divide by zero below, so the label keeps its present text.
  if (!t || !s || decimalMultiplier == 0.0f) return;
  // With multiplier 10, a value of 0.25 becomes 2.5, rounds to 2 and shows as "0.2".
  const float n = std::nearbyint(s->value() * decimalMultiplier);  // the default rounding: halves to even
  t->SetText(prefix + FormatOptionNumber(n / decimalMultiplier));
}

void MouseSensitivityLabel::Awake() {
  text = GetComponent<Text>();
  // Without a parent or an OptionSlider on it, id keeps the value it already had.
  if (Transform* parent = transform()->parent())
    if (OptionSlider* s = parent->gameObject()->GetComponent<OptionSlider>()) id = s->id;
}

void MouseSensitivityLabel::Update() {
  if (Text* t = text.get()) {
    const float n = std::nearbyint(Options::GetScaledMouseSensitivity(id) * 100.0f);
    t->SetText(FormatOptionNumber(n / 100.0f));
  }
}

void DropdownExplanation::Awake() {
  dropdown = GetComponentInParent<Dropdown>(true);
  if (Dropdown* d = dropdown.get()) {
    // The listener sits on the dropdown, so it can reactivate this object after Refresh has
    // switched it off.
    Ref<DropdownExplanation> self(this);
    listener_ = d->onValueChanged.AddListener([self](int) {
      if (DropdownExplanation* me = self.get()) me->Refresh();
    });
  }
  // The listener runs only on changes, so the starting state is set here.
  Refresh();
}

void DropdownExplanation::OnDestroy() {
  if (Dropdown* d = dropdown.get(); d && listener_ >= 0) d->onValueChanged.RemoveListener(listener_);
  // -1 means no listener is registered, so a repeated call removes nothing.
  listener_ = -1;
}

void DropdownExplanation::Refresh() {
  if (Dropdown* d = dropdown.get()) gameObject()->SetActive(d->value() == item);
}

void VisibleOnDropdownValue::Awake() { graphic = GetComponent<Graphic>(); }

void VisibleOnDropdownValue::Update() {
  Graphic* g = graphic.get();
  Dropdown* d = dropdown.get();
  if (g && d) g->SetEnabled(d->value() == value);
}

void ObjectOptionsToggler::Awake() {
  const bool on = Options::GetToggle(option);
  if (GameObject* t = trueObject.get()) t->SetActive(on);
  if (GameObject* f = falseObject.get()) f->SetActive(!on);
}

}  // namespace fp
