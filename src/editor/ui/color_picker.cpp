/*
 * A colour field hands its colour to the shared dialog and takes the result back through a
 * callback. Start finds that dialog through the interface root, and Show is the one place that
 * stores a colour and updates the swatch and hex text. Only an OK result notifies.
 */
#include "editor/ui/color_picker.h"

#include "editor/ui/map_editor_ui.h"
#include "editor/utils.h"

namespace fp {

void ColorPicker::Start() {
  if (MapEditorUI* root = MapEditorUI::Instance()) dialog = root->colorPickerWindow;
  if (buttonPick)
    buttonPick->onClick.AddListener([self = Ref<ColorPicker>(this)] {
      if (self) self->OpenDialog();
    });
}

void ColorPicker::SetDescription(const std::string& text) {
  if (textDescription) textDescription->SetText(text);
}

void ColorPicker::OpenDialog() {
  if (!dialog) return;
  dialog->SetColor(color);
  // Set at each opening, because one dialog serves all colour fields and must report to the field
  // that opened it last.
  dialog->SetCallback([self = Ref<ColorPicker>(this)](ColorPickerUI::DialogResult r) {
    if (self && self->dialog && r == ColorPickerUI::DialogResult::Ok) self->Show(self->dialog->GetColor(), true);
  });
  dialog->Show();
}

void ColorPicker::Show(const Color& c, bool notify) {
  color = c;
  // Alpha is forced to 1 so that a transparent colour still shows in the swatch; the stored colour
  // keeps its own alpha.
  if (imagePreview) imagePreview->SetColor(Color(c.r, c.g, c.b, 1.0f));
  if (textColorValue) textColorValue->SetText(Utils::ColorToHex(c));
  if (notify) onColorChanged.Invoke(c);
}

void ColorPicker::RegisterOnValueChangeCallback(const DelOnValueChangedCallback& callback) {
  onColorChanged.AddListener([callback](Color) {
    if (callback) callback();
  });
}

}  // namespace fp
