#pragma once
// One tile of the mutator browser: the mutator's picture, name and description, a toggle that
// switches it on and off, and a configure button (hidden when the mutator has no field at all).
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class Button;
class RawImage;
class Text;
class Toggle;
struct MutatorEntry;

class MutatorEntryPanel : public MonoBehaviour {
 public:
  Ref<Text> title, description;
  Ref<RawImage> image;
  Ref<Toggle> toggle;
  Ref<Button> configButton;
  template <class V>
  void Reflect(V& v) {
    v("title", title);
    v("description", description);
    v("image", image);
    v("toggle", toggle);
    v("configButton", configButton);
  }

  void SetMutator(MutatorEntry* mutator);
  // The toggle shows the mutator's state (without writing it back).
  void RefreshToggle();
  MutatorEntry* shownMutator = nullptr;

 protected:
  void OnEnable() override {
    if (shownMutator) RefreshToggle();
  }
};

}  // namespace fp
