#pragma once
// Lines below an editor object that take the selection colour while it is selected. It sits in
// the editor objects' rendering templates, so a rendering copy keeps it.
#include <vector>

#include "editor/i_allow_in_prefab_renderer.h"
#include "editor/selectable_object.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/line_renderer.h"

namespace fp {

class ColorLinesWhileSelected : public MonoBehaviour, public ISelectedNotify, public IAllowInPrefabRenderer {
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
