#pragma once
// The sky tab: the sun's and moon's angles and the day and night fog densities (edited as a
// fraction of 0.05), written into the time of day at every change and when the tab hides, then
// shown in the editor's current lighting.
#include "editor/ui/settings_slider.h"
#include "editor/ui/window_base.h"

namespace fp {

class SkyboxUI : public WindowBase {
 public:
  static constexpr float FOG_DENSITY_SCALE = LevelSettings::FOG_DENSITY_SCALE;

  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("sunDirectionSlider", sunDirectionSlider);
    v("sunPitchSlider", sunPitchSlider);
    v("moonDirectionSlider", moonDirectionSlider);
    v("moonPitchSlider", moonPitchSlider);
    v("dayFogDensitySlider", dayFogDensitySlider);
    v("nightFogDensitySlider", nightFogDensitySlider);
  }
  Ref<Slider> sunDirectionSlider, sunPitchSlider, moonDirectionSlider, moonPitchSlider;
  Ref<Slider> dayFogDensitySlider, nightFogDensitySlider;
  SettingsSlider sunDirection, sunPitch, moonDirection, moonPitch, dayFogDensity, nightFogDensity;
  bool loading = false;

  void OnApply();

 protected:
  void OnInitialize() override;
  void OnShow() override;
  void OnHide() override;
};

}  // namespace fp
