#pragma once
// A material field: a description, the material's name and albedo picture, and a pick button that
// opens the material browser to choose another. The user's choice raises onMaterialChanged.
#include <memory>
#include <string>

#include "editor/map_editor_material.h"
#include "editor/ui/material_browser_ui.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp {

class MaterialPicker : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("textDescription", textDescription);
    v("textMaterialName", textMaterialName);
    v("imagePreview", imagePreview);
    v("buttonPick", buttonPick);
  }

  static constexpr const char* NO_MATERIAL_NAME = "(none)";

  Ref<Text> textDescription, textMaterialName;
  Ref<RawImage> imagePreview;
  Ref<Button> buttonPick;
  // The interface root's material browser, taken when the widget starts.
  Ref<MaterialBrowserUI> materialBrowser;
  std::shared_ptr<MapEditorMaterial> material;
  Event<std::shared_ptr<MapEditorMaterial>> onMaterialChanged;

  void SetDescription(const std::string& text);
  // Shows the material (none: "(none)" and the level's default albedo texture); silent.
  void SetMaterial(std::shared_ptr<MapEditorMaterial> m);
  // The picked material.
  std::shared_ptr<MapEditorMaterial> GetTexture() const { return material; }
  // Opens the browser in Select mode on the current material.
  void Pick();

  void Start() override;
};

}  // namespace fp
