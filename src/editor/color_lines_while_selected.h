#pragma once
// Small components below an editor object that react to its selection: lines that take the
// selection colour, an object shown only while selected, and a billboard that faces the camera.
#include <vector>

#include "editor/selectable_object.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/line_renderer.h"

namespace fp {

class ColorLinesWhileSelected : public MonoBehaviour, public ISelectedNotify {
 public:
  template <class V>
  void Reflect(V& v) {
    v("selectedColor", selectedColor);
  }
  void Update() override { Initialize(); }
  void OnSelected() override;
  void OnDeselected() override;
  bool isInitialized() const { return initialized_; }

  Color selectedColor{1.0f, 0.73f, 0.0f, 1.0f};

 private:
  void Initialize();
  bool initialized_ = false;
  Gradient selectedGradient_;
  std::vector<Ref<LineRenderer>> lines_;
  std::vector<Gradient> savedGradients_;
};

}  // namespace fp
