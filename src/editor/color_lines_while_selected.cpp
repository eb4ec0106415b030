/*
 * Gives the lines of the owning editor object one colour on selection and restores their saved
 * gradients on deselection.
 */
#include "editor/color_lines_while_selected.h"

#include "editor/outline_ignore.h"
#include "engine/object/game_object.h"

namespace fp {

void ColorLinesWhileSelected::Initialize() {
  // Runs once, from the first Update or selection, so the gradients are saved before this
  // component recolours them and never overwritten later.
  if (initialized_) return;
  initialized_ = true;
  SelectableObject* owner = gameObject()->GetComponentInParent<SelectableObject>(true);
  GameObject* root = owner ? owner->gameObject() : gameObject();
  for (LineRenderer* line : root->GetComponentsInChildren<LineRenderer>(true)) {
    lines_.emplace_back(line);
    savedGradients_.push_back(line->colorGradient);
    line->gameObject()->GetOrAddComponent<OutlineIgnore>();
  }
  selectedGradient_.SetKeys({{selectedColor, 0.0f}}, {{1.0f, 0.0f}});
}

void ColorLinesWhileSelected::OnSelected() {
  Initialize();
  for (auto& l : lines_)
    if (LineRenderer* line = l.get()) line->colorGradient = selectedGradient_;
}

void ColorLinesWhileSelected::OnDeselected() {
  if (!initialized_) return;
  for (size_t i = 0; i < lines_.size(); ++i)
    if (LineRenderer* line = lines_[i].get()) line->colorGradient = savedGradients_[i];
}

}  // namespace fp
