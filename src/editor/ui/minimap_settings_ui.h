#pragma once
// The minimap-camera tab: the level's minimap camera moved by four held buttons (30 units a
// second along world +z, +x, -z, -x), its field of view, and framing it on the terrain, the
// capture points or both; the picture is rendered again after every change.
#include "editor/ui/settings_slider.h"
#include "editor/ui/window_base.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace fp {

class MinimapCamera;

class MinimapSettingsUI : public WindowBase {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("minimapImage", minimapImage);
    v("buttonN", buttonN);
    v("buttonE", buttonE);
    v("buttonS", buttonS);
    v("buttonW", buttonW);
    v("fovSlider", fovSlider);
    v("buttonCenter", buttonCenter);
    v("buttonCenterTerrain", buttonCenterTerrain);
    v("buttonCenterObjects", buttonCenterObjects);
  }
  Ref<RawImage> minimapImage;
  Ref<Button> buttonN, buttonE, buttonS, buttonW;
  Ref<Slider> fovSlider;
  Ref<Button> buttonCenter, buttonCenterTerrain, buttonCenterObjects;
  SettingsSlider sliderFov;
  Ref<MinimapCamera> minimapCamera;
  bool renderPending = false;

  // Frames the camera on the terrain and/or the capture points to be saved.
  void Center(bool terrain, bool capturePoints);
  void Update() override;

 protected:
  void OnInitialize() override;
  void OnShow() override;
};

}  // namespace fp
