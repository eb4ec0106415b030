#pragma once
// Small components below an editor object that react to its selection: lines that take the
// selection colour, an object shown only while selected, and a billboard that faces the camera.
#include <vector>

#include "engine/object/component.h"

namespace fp {

// Turns its object so that its forward axis points straight away from the rendering camera.
class FaceCurrentCamera : public MonoBehaviour {
 public:
  void Update() override { Face(); }
  void LateUpdate() override { Face(); }
  void Face();
};

}  // namespace fp
