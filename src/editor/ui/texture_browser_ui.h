#pragma once
// The window that picks a texture of the asset table: "(none)" and every texture by name, each
// with its picture, filtered by a fuzzy search. Clicking an item chooses it and closes the window
// with Ok; Cancel closes it with Cancel. The close callback serves one opening.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/singleton_component.h"
#include "editor/asset_table.h"
#include "editor/ui/window_base.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class InputField;
class ListView;
class Scrollbar;

// The newest window is the instance (set on creation, before OnCreate runs); it is forgotten
// when that one goes.
class TextureBrowserUI : public SingletonComponent<TextureBrowserUI, SingletonRule::LastWins, WindowBase> {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("listView", listView);
    v("buttonOK", buttonOK);
    v("buttonCancel", buttonCancel);
    v("inputSearch", inputSearch);
    v("scrollBar", scrollBar);
  }
  enum class DialogResult { Ok = 0, Cancel = 1 };
  using OnCloseCallback = std::function<void(DialogResult)>;
  static constexpr const char* NONE_LABEL = "(none)";


  Ref<ListView> listView;
  Ref<Button> buttonOK, buttonCancel;
  Ref<InputField> inputSearch;
  Ref<Scrollbar> scrollBar;

  DialogResult dialogResult = DialogResult::Cancel;
  TextureAsset selectedTexture;
  OnCloseCallback onCloseCallback;
  // The list's items in list order, with the texture each stands for.
  std::vector<std::pair<Ref<Button>, TextureAsset>> items;

  void OnDestroy() override;

  void SetCallback(OnCloseCallback callback) { onCloseCallback = std::move(callback); }
  const TextureAsset& GetSelectedTexture() const { return selectedTexture; }
  DialogResult GetDialogResult() const { return dialogResult; }

  // A texture's name: the last part of its table path, else its file's name without extension.
  static std::string TextureName(const TextureAsset& texture);
  void Rebuild();
  void OnSearchTextChanged(const std::string& text);

 protected:
  // Connects the controls once, when the window is made.
  void OnCreate() override;
  // Rebuilt on every opening.
  void OnShow() override;

 private:
  void Close(DialogResult result);
  int searchListener_ = -1;
};

}  // namespace fp
