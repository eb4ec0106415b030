#pragma once
// The window of the level's materials: lists them with their albedo pictures, renames and
// re-textures the selected one, adds a default material and removes one (never a material the
// terrain uses; one that shapes use only after the user agrees), with an undo step for removal.
// In Select mode it returns the chosen material to the caller through the close callback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "editor/map_editor_material.h"
#include "editor/ui/window_base.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class InputField;
class ListViewToggle;
class MaterialList;
class Texture;
class TextureSlot;
class Toggle;

// The newest window is the instance (set on creation, before OnCreate runs); it is forgotten
// when that one goes.
class MaterialBrowserUI : public SingletonComponent<MaterialBrowserUI, SingletonRule::LastWins, WindowBase> {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("listView", listView);
    v("inputName", inputName);
    v("albedoPicker", albedoPicker);
    v("normalPicker", normalPicker);
    v("buttonClose", buttonClose);
    v("buttonAdd", buttonAdd);
    v("buttonSelect", buttonSelect);
    v("buttonCancel", buttonCancel);
    v("buttonRemove", buttonRemove);
  }
  enum class Mode { Browse = 0, Select = 1 };
  enum class DialogResult { Ok = 0, Cancel = 1 };
  using OnCloseCallback = std::function<void(DialogResult)>;

  static constexpr const char* REMOVE_TITLE = "Remove material";
  static constexpr const char* USED_ON_TERRAIN = "This material cannot be removed. It is used on the terrain.";
  static constexpr const char* USED_BY_OBJECTS =
      "This material is used by objects in this level. Removing it will leave these object with a missing (pink) "
      "material.\r\n\r\nAre you sure you want to remove this material?";

  struct Entry {
    std::shared_ptr<MapEditorMaterial> material;
    Ref<Toggle> item;
    std::shared_ptr<Texture> preview;
  };


  Ref<ListViewToggle> listView;
  Ref<InputField> inputName;
  Ref<TextureSlot> albedoPicker, normalPicker;
  Ref<Button> buttonClose, buttonAdd, buttonSelect, buttonCancel, buttonRemove;

  Mode mode = Mode::Browse;
  DialogResult dialogResult = DialogResult::Cancel;
  OnCloseCallback onCloseCallback;
  std::shared_ptr<Entry> selected;
  Ref<MaterialList> materialList;
  std::vector<std::shared_ptr<Entry>> materials;

  void OnDestroy() override;

  void SetMode(Mode m) { mode = m; }
  void SetCallback(OnCloseCallback callback) { onCloseCallback = std::move(callback); }
  void SelectMaterial(const MapEditorMaterial* material);
  std::shared_ptr<MapEditorMaterial> GetSelectedMaterial() const { return selected ? selected->material : nullptr; }
  DialogResult GetDialogResult() const { return dialogResult; }

  void Add();
  void Remove();
  void Rename(const std::string& name);
  void SetAlbedo(const TextureAsset& texture);
  void SetNormal(const TextureAsset& texture);

  // Whether a layer of the editor terrain's alphamap has the material.
  static bool IsUsedOnTerrain(const MapEditorMaterial* material);

 protected:
  // Connects the controls once, when the window is made.
  void OnCreate() override;
  // Rebuilt on every opening.
  void OnShow() override;

 private:
  void Rebuild();
  std::shared_ptr<Entry> AddEntry(const std::shared_ptr<MapEditorMaterial>& material);
  void Select(const std::shared_ptr<Entry>& entry);
  void RemoveNow(const std::shared_ptr<MapEditorMaterial>& material);
  void Close(DialogResult result);
};

}  // namespace fp
