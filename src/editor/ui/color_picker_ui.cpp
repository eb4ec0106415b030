/*
 * The dialog keeps one colour in step across sliders, hex text and preview. Slider moves, hex
 * edits and intensity steps all end in ShowColor, which stores the colour and refreshes the
 * controls. OK and Cancel go through Close, which hides the window and reports the result to
 * whoever set the callback.
 */
#include "editor/ui/color_picker_ui.h"

#include <cmath>

#include "editor/utils.h"
#include "engine/object/game_object.h"

namespace fp {

void ColorPickerUI::OnInitialize() {
  WindowBase::OnInitialize();
  for (Ref<SliderWithInput>* s : {&sliderRed, &sliderGreen, &sliderBlue, &sliderAlpha}) {
    if (!*s) continue;
    (*s)->SetRange(0.0f, 255.0f);
    (*s)->valueFormat = "0";
    (*s)->onValueChanged.AddListener([self = Ref<ColorPickerUI>(this)](float) {
      if (self) self->OnSliderChanged();
    });
  }
  if (textHex)
    textHex->onEndEdit.AddListener([self = Ref<ColorPickerUI>(this)](const std::string& text) {
      if (self) self->OnHexEdited(text);
    });
  auto hook = [this](Ref<Button>& b, std::function<void(ColorPickerUI&)> fn) {
    if (b) b->onClick.AddListener([self = Ref<ColorPickerUI>(this), fn] {
      if (self) fn(*self);
    });
  };
  hook(buttonOk, [](ColorPickerUI& w) { w.Close(DialogResult::Ok); });
  hook(buttonCancel, [](ColorPickerUI& w) { w.Close(DialogResult::Cancel); });
  hook(buttonBrighter, [](ColorPickerUI& w) { w.IncreaseIntensity(); });
  hook(buttonDarker, [](ColorPickerUI& w) { w.DecreaseIntensity(); });
  ShowColor(color);
}

void ColorPickerUI::SetColor(const Color& c) {
  // Stored before Initialize because OnInitialize ends by showing this member.
  color = c;
  Initialize();
  ShowColor(c);
}

void ColorPickerUI::ShowColor(const Color& c) {
  color = c;
  if (imagePreview) imagePreview->SetColor(Color(c.r, c.g, c.b, 1.0f));
  auto set = [](Ref<SliderWithInput>& s, float component) {
    // Sliders hold whole steps: a component of 0.5 gives 127.5 and is shown as 128.
    if (s) s->SetValue(std::round(component * 255.0f));
  };
  set(sliderRed, c.r);
  set(sliderGreen, c.g);
  set(sliderBlue, c.b);
  set(sliderAlpha, c.a);
  // The field shows the hex string without its first character, and is filled silently so that
  // this refresh does not count as an edit.
  if (textHex && textHex->input) textHex->input->SetTextWithoutNotify(Utils::ColorToHex(c).substr(1));
}

// A slider that is not assigned reads as 0, alpha included.
Color ColorPickerUI::SliderColor() {
  auto get = [](Ref<SliderWithInput>& s) { return s ? s->GetValue() / 255.0f : 0.0f; };
  return Color(get(sliderRed), get(sliderGreen), get(sliderBlue), get(sliderAlpha));
}

void ColorPickerUI::OnSliderChanged() { ShowColor(SliderColor()); }

void ColorPickerUI::OnHexEdited(const std::string& text) { ShowColor(Utils::HexToColor(text)); }

// Works from the slider values and leaves alpha alone. The two steps are not inverses: red 200
// goes up to 220, then down to 198.
void ColorPickerUI::ScaleIntensity(float factor) {
  Color c = SliderColor();
  ShowColor(Color(c.r * factor, c.g * factor, c.b * factor, c.a));
}

void ColorPickerUI::Close(DialogResult result) {
  dialogResult = result;
  Hide();
  if (onCloseCallback) {
    // The callback is moved out and cleared before it runs, so it fires once per opening and may
    // itself set a new callback without that being wiped afterwards.
    OnCloseCallback cb = std::move(onCloseCallback);
    onCloseCallback = nullptr;
    cb(result);
  }
}

}  // namespace fp
