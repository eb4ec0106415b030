#pragma once
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace fp {

// Keeps its rectangle on the screen point of a world object under the main camera; the optional
// marker shows only while the object is in front of the camera.
class UiElementTracker : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("activateWhenInFrontOfCamera", activateWhenInFrontOfCamera);
  }
  void Awake() override;
  void LateUpdate() override;

  Ref<Transform> target;
  Ref<GameObject> activateWhenInFrontOfCamera;
  Ref<Canvas> canvas;
  Ref<RectTransform> rectTransform;
};

}  // namespace fp
