#pragma once
// A texture field of the material browser: shows the chosen texture's picture and name, and on a
// click opens the texture browser; choosing there (Ok) sets the value and raises onValueChanged.
#include <string>

#include "editor/asset_table.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/object.h"

namespace fp {

class Button;
class RawImage;
class Text;
class TextureBrowserUI;

class TextureSlot : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("button", button);
    v("picture", picture);
    v("label", label);
    v("browser", browser);
  }
  Ref<Button> button;
  Ref<RawImage> picture;
  Ref<Text> label;
  // The texture browser it opens (TextureBrowserUI::instance when unset).
  Ref<TextureBrowserUI> browser;

  Event<const TextureAsset&> onValueChanged;

  void Awake() override;
  // Listens to its button from the first time it is shown.
  void OnEnable() override;
  const TextureAsset& value() const { return value_; }
  void SetValue(const TextureAsset& v);
  void SetValueWithoutNotify(const TextureAsset& v);
  // Opens the texture browser for this slot (nothing without one).
  void Pick();

 private:
  void Refresh();
  TextureAsset value_;
  bool subscribed_ = false;
};

}  // namespace fp
