#pragma once
// The world tab: the water level, written into the level's water object at every change and when
// the tab hides.
#include "editor/ui/settings_slider.h"
#include "editor/ui/window_base.h"

namespace fp {

class BiomeContainer;

class WorldUI : public WindowBase {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("waterLevelSlider", waterLevelSlider);
    v("waterLevelInput", waterLevelInput);
  }
  Ref<Slider> waterLevelSlider;
  Ref<InputField> waterLevelInput;
  SettingsSlider waterLevel;

  void OnApply();

 protected:
  void OnInitialize() override;
  void OnShow() override;
  void OnHide() override;

 private:
  static BiomeContainer* Biome();
};

}  // namespace fp
