#pragma once
// One mod's panel on the mods page: its icon, title and description, the switch that disables or
// enables it (with its hover colours held while disabled), a spinner while a workshop item
// downloads, the workshop link and the error state of a folder that could not be scanned.
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class Button;
class ButtonHoverTransition;
class ModPage;
class RawImage;
class Text;
class Texture2D;

class ModPanel : public MonoBehaviour {
 public:
  Ref<Text> title, description, disableText;
  Ref<RawImage> image;
  Ref<Button> disableButton;
  Ref<GameObject> spinner;
  Ref<Button> workshopLinkButton;
  template <class V>
  void Reflect(V& v) {
    v("title", title);
    v("description", description);
    v("disableText", disableText);
    v("image", image);
    v("disableButton", disableButton);
    v("spinner", spinner);
    v("workshopLinkButton", workshopLinkButton);
  }

  // Takes the first and second hover transitions of the disable button and finds the page.
  void Awake() override;
  void OnClickToggleEnabled();
  void ShowEnabled();
  void ShowDisabled();
  void SetupWorkshopMod(uint64_t id);
  void SetupStagedMod();
  void OpenWorkshopPage() {}
  void ShowError(const std::string& text);
  void ShowLoading();
  void EndLoading();
  void SetIconTexture(const std::shared_ptr<Texture2D>& texture);
  void SetText(const std::string& newTitle, const std::string& newDescription);

  Ref<ModPage> modPage;
  Ref<ButtonHoverTransition> primaryHover, overlayHover;
};

}  // namespace fp
