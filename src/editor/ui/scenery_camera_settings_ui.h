#pragma once
// The scenery-camera tab: the level's preview picture, and a button that selects the scenery
// camera and hands it to the move tool (which closes the level-details window).
#include <functional>

#include "editor/ui/window_base.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace fp {

class MeoSceneryCamera;

class SceneryCameraSettingsUI : public WindowBase {
 public:
  template <class V>
  void Reflect(V& v) {
    WindowBase::Reflect(v);
    v("previewImage", previewImage);
    v("buttonSelect", buttonSelect);
  }
  Ref<RawImage> previewImage;
  Ref<Button> buttonSelect;
  Ref<MeoSceneryCamera> sceneryCamera;
  // Makes the move tool current (the tool manager sets it).
  static inline std::function<void()> switchToTranslateTool;

  void Select();

 protected:
  void OnInitialize() override;
  void OnShow() override;
};

}  // namespace fp
