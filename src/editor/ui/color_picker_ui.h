#pragma once
// The editor's colour dialog: red, green, blue and alpha sliders in 0..255, the colour's hex
// text, a preview, intensity steps, OK and Cancel. There is one, the interface root's
// colorPickerWindow; colour fields open it.
#include <functional>

#include "editor/ui/input_with_text.h"
#include "editor/ui/slider_with_input.h"
#include "editor/ui/window_base.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace fp {

class ColorPickerUI : public WindowBase {
 public:
  enum class DialogResult { Ok = 0, Cancel = 1 };
  using OnCloseCallback = std::function<void(DialogResult)>;

  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("sliderRed", sliderRed);
    v("sliderGreen", sliderGreen);
    v("sliderBlue", sliderBlue);
    v("sliderAlpha", sliderAlpha);
    v("textHex", textHex);
    v("imagePreview", imagePreview);
    v("buttonOk", buttonOk);
    v("buttonCancel", buttonCancel);
    v("buttonBrighter", buttonBrighter);
    v("buttonDarker", buttonDarker);
  }

  Ref<SliderWithInput> sliderRed, sliderGreen, sliderBlue, sliderAlpha;
  Ref<InputWithText> textHex;
  Ref<Image> imagePreview;
  Ref<Button> buttonOk, buttonCancel;
  // The two intensity steps.
  Ref<Button> buttonBrighter, buttonDarker;
  DialogResult dialogResult = DialogResult::Cancel;
  OnCloseCallback onCloseCallback;
  Color color{1, 0, 1, 1};

  void SetColor(const Color& c);
  Color GetColor() const { return color; }
  DialogResult GetDialogResult() const { return dialogResult; }
  void SetCallback(OnCloseCallback cb) { onCloseCallback = std::move(cb); }
  void IncreaseIntensity() { ScaleIntensity(1.1f); }
  void DecreaseIntensity() { ScaleIntensity(0.9f); }
  // What the end of an edit of the hex text does.
  void OnHexEdited(const std::string& text);
  void OnSliderChanged();

 protected:
  void OnInitialize() override;

 private:
  void ShowColor(const Color& c);
  Color SliderColor();
  void ScaleIntensity(float factor);
  void Close(DialogResult result);
};

}  // namespace fp
