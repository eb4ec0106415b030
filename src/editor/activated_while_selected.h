#pragma once
#include <vector>

#include "editor/meo_assistant.h"
#include "editor/selectable_object.h"
#include "engine/object/component.h"

namespace fp {

// Its own object is active exactly while the editor object above it is selected; an editor-object
// assistant, so it removes itself outside the editor.
class ActivatedWhileSelected : public MeoAssistant, public ISelectedNotify {
 public:
  void OnSelected() override { gameObject()->SetActive(true); }
  void OnDeselected() override { gameObject()->SetActive(false); }
};

}  // namespace fp
