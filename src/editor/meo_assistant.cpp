#include "editor/meo_assistant.h"

#include "editor/map_editor.h"

namespace fp {

void MeoAssistant::Start() {
  if (MapEditor::IsAvailable()) return;
  // Switched off at once; the component itself goes a moment later, so whatever reads its object
  // in the same frame still finds it as the template made it.
  SetEnabled(false);
  Object::Destroy(this, REMOVE_DELAY);
}

}  // namespace fp
