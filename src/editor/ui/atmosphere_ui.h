#pragma once
// The atmosphere tab: the level's colour-grading preset and the day and night sky materials'
// exposure, thickness and sun size, written into the scene at every change and when the tab
// hides, then shown in the editor's current lighting.
#include "editor/ui/settings_slider.h"
#include "editor/ui/window_base.h"
#include "engine/ui/dropdown.h"

namespace fp {

class AtmosphereUI : public WindowBase {
 public:
  // One time of day's sky inputs: the slider controls and their values (the colours are kept as
  // read).
  struct SkyUIInputs {
    Ref<Slider> exposureSlider, thicknessSlider, sunSizeSlider;
    SettingsSlider exposure, thickness, sunSize;
    LevelSettings::SkyInputs values;
    void InitializeSliderRanges();
    void UpdateInputs(const Material* material);
    void Apply(Material* material);
  };

  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("gradingPresets", gradingPresets);
    v("dayExposureSlider", dayInputs.exposureSlider);
    v("dayThicknessSlider", dayInputs.thicknessSlider);
    v("daySunSizeSlider", dayInputs.sunSizeSlider);
    v("nightExposureSlider", nightInputs.exposureSlider);
    v("nightThicknessSlider", nightInputs.thicknessSlider);
    v("nightSunSizeSlider", nightInputs.sunSizeSlider);
  }
  Ref<Dropdown> gradingPresets;
  SkyUIInputs dayInputs, nightInputs;
  bool loading = false;

  void OnApply();

 protected:
  void OnInitialize() override;
  void OnShow() override;
  void OnHide() override;

 private:
  bool presetChosen_ = false;
};

}  // namespace fp
