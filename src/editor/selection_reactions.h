#pragma once
// Small components below an editor object that react to its selection: lines that take the
// selection colour, an object shown only while selected, and a billboard that faces the camera.
// They sit in the editor objects' rendering templates, so a rendering copy keeps them.
#include <vector>

#include "editor/map_editor_object.h"
#include "editor/prefab_renderer.h"
#include "editor/selectable_object.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/line_renderer.h"

namespace fp {

// Marks an object the outline effect leaves alone.
class OutlineIgnore : public MonoBehaviour {};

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

// Its own object is active exactly while the editor object above it is selected; an editor-object
// assistant, so it removes itself outside the editor.
class ActivatedWhileSelected : public MeoAssistant, public ISelectedNotify {
 public:
  void OnSelected() override { gameObject()->SetActive(true); }
  void OnDeselected() override { gameObject()->SetActive(false); }
};

// Turns its object so that its forward axis points straight away from the rendering camera.
class FaceCurrentCamera : public MonoBehaviour, public IAllowInPrefabRenderer {
 public:
  void Update() override { Face(); }
  void LateUpdate() override { Face(); }
  void Face();
};

}  // namespace fp
