#pragma once
// A billboard below an editor object that faces the rendering camera. It sits in the editor
// objects' rendering templates, so a rendering copy keeps it.
#include "editor/i_allow_in_prefab_renderer.h"
#include "engine/object/component.h"

namespace fp {

// Turns its object so that its forward axis points straight away from the rendering camera.
class FaceCurrentCamera : public MonoBehaviour, public IAllowInPrefabRenderer {
 public:
  void Update() override { Face(); }
  void LateUpdate() override { Face(); }
  void Face();
};

}  // namespace fp
