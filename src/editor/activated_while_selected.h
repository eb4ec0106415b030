#pragma once
// Small components below an editor object that react to its selection: lines that take the
// selection colour, an object shown only while selected, and a billboard that faces the camera.
#include <vector>

#include "editor/selectable_object.h"
#include "engine/object/component.h"

namespace fp {

// Its own object is active exactly while the editor object above it is selected.
class ActivatedWhileSelected : public MonoBehaviour, public ISelectedNotify {
 public:
  void OnSelected() override { gameObject()->SetActive(true); }
  void OnDeselected() override { gameObject()->SetActive(false); }
};

}  // namespace fp
