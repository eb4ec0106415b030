#pragma once
#include "engine/math/rect.h"
#include "engine/object/component.h"

namespace fp {

class AiActorController;
class RawImage;

class DetectionIndicator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("mask", mask);
  }
  void Activate(AiActorController* bot);
  // Fills the mask with the bot's progress and turns towards it; hides when there is nothing
  // left to show.
  void LateUpdate() override;
  // The mask's texture rectangle for a progress (clamped to 0.01..1): progress 1 shows it whole.
  static Rect MaskRect(float progress);

  Ref<RawImage> mask;
  Ref<AiActorController> target;
};

}  // namespace fp
