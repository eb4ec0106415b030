#pragma once
// The editor settings window: the grid size and the autosave interval (edited in minutes, kept in
// seconds), taken over by OK and dropped by Cancel.
#include "editor/ui/settings_slider.h"
#include "editor/ui/window_base.h"
#include "engine/ui/selectable.h"

namespace fp {

class EditorSettingsUI : public WindowBase {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("gridSizeSlider", gridSizeSlider);
    v("gridSizeInput", gridSizeInput);
    v("autosaveIntervalSlider", autosaveIntervalSlider);
    v("autosaveIntervalInput", autosaveIntervalInput);
    v("buttonOk", buttonOk);
    v("buttonCancel", buttonCancel);
  }
  Ref<Slider> gridSizeSlider, autosaveIntervalSlider;
  Ref<InputField> gridSizeInput, autosaveIntervalInput;
  Ref<Button> buttonOk, buttonCancel;
  SettingsSlider sliderGridSize, sliderAutosaveInterval;

  void OkClicked();

 protected:
  void OnInitialize() override;
  void OnShow() override;
};

}  // namespace fp
