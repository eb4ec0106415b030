#pragma once
// A colour field in a window: a description, a swatch, the colour's hex text and a pick button
// that opens the shared colour dialog. The user's changes raise onColorChanged.
#include <string>

#include "editor/ui/color_picker_ui.h"
#include "editor/ui/window_base.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

class ColorPicker : public MonoBehaviour, public IValueChangeCallbackProvider {
 public:
  template <class V>
  void Reflect(V& v) {
    v("textDescription", textDescription);
    v("textColorValue", textColorValue);
    v("imagePreview", imagePreview);
    v("buttonPick", buttonPick);
  }

  Ref<Text> textDescription, textColorValue;
  Ref<Image> imagePreview;
  Ref<Button> buttonPick;
  Event<Color> onColorChanged;
  Ref<ColorPickerUI> dialog;
  Color color = Color::white();

  // Shows the colour without notifying.
  void SetColor(const Color& c) { Show(c, false); }
  Color GetColor() const { return color; }
  void SetDescription(const std::string& text);
  void OpenDialog();
  void RegisterOnValueChangeCallback(const DelOnValueChangedCallback& callback) override;

  void Start() override;

 private:
  void Show(const Color& c, bool notify);
};

}  // namespace fp
