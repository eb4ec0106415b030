#pragma once
// The generator scene's first screen: load an existing level, generate a new one or go back to
// the main menu.
#include "engine/object/component.h"
#include "editor/ui/generate_map_ui.h"
#include "editor/ui/load_map_ui.h"
#include "engine/object/object.h"
#include "engine/ui/selectable.h"

namespace fp {

class GameObject;

class GenerateOrLoadUI : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("generateDialog", generateDialog);
    v("loadDialog", loadDialog);
    v("buttonLoad", buttonLoad);
    v("buttonGenerate", buttonGenerate);
    v("buttonExit", buttonExit);
  }

  Ref<GenerateMapUI> generateDialog;
  Ref<LoadMapUI> loadDialog;
  Ref<Button> buttonLoad, buttonGenerate, buttonExit;

  void Start() override;
  void OnGenerate();
  void OnLoad();
  void OnExit();
  // The generator window was cancelled: back to this screen.
  void OnGenerateCancelled();

 private:
  bool bound_ = false;
};

}  // namespace fp
