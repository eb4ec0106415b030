/*
 * Shows one material and lets the user swap it through the shared browser window. Pick hands that
 * window a callback; a confirmed, different choice goes through SetMaterial before
 * onMaterialChanged is raised, so listeners already find the new material in the field.
 */
#include "editor/ui/material_picker.h"

#include "editor/map_editor.h"
#include "editor/material_list.h"
#include "editor/ui/map_editor_ui.h"

namespace fp {

void MaterialPicker::Start() {
  if (MapEditorUI* root = MapEditorUI::Instance(); root && root->materialBrowser)
    materialBrowser = Ref<MaterialBrowserUI>(root->materialBrowser);
  if (buttonPick)
    buttonPick->onClick.AddListener([self = Ref<MaterialPicker>(this)] {
      if (self) self->Pick();
    });
}

void MaterialPicker::SetDescription(const std::string& text) {
  if (textDescription) textDescription->SetText(text);
}

void MaterialPicker::SetMaterial(std::shared_ptr<MapEditorMaterial> m) {
  // The rest reads the field, as m is empty from here on.
  material = std::move(m);
  if (textMaterialName) textMaterialName->SetText(material ? material->name : NO_MATERIAL_NAME);
  if (!imagePreview) return;
  if (material) {
    imagePreview->texture = material->GetAlbedoTexture();
  } else {
    MaterialList* list = MapEditor::instance ? MapEditor::instance->materialList.get() : nullptr;
    imagePreview->texture = list ? LoadContentTexture(list->defaultAlbedoTexture) : nullptr;
  }
}

void MaterialPicker::Pick() {
  MaterialBrowserUI* browser = materialBrowser.get();
  if (!browser) return;
  // The mode goes before Show because OnShow picks the buttons by it; SelectMaterial goes after,
  // because OnShow rebuilds the entries and selects the first.
  browser->SetMode(MaterialBrowserUI::Mode::Select);
  browser->SetCallback([self = Ref<MaterialPicker>(this), b = Ref<MaterialBrowserUI>(browser)](MaterialBrowserUI::DialogResult r) {
    if (!self || !b || r != MaterialBrowserUI::DialogResult::Ok) return;
    std::shared_ptr<MapEditorMaterial> picked = b->GetSelectedMaterial();
    // Confirming the current material raises no event.
    if (picked == self->material) return;
    self->SetMaterial(picked);
    self->onMaterialChanged.Invoke(picked);
  });
  browser->Show();
  browser->SelectMaterial(material.get());
}

}  // namespace fp
