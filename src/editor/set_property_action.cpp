/*
 * Sets a property and records the change, merging repeated edits into one undo step.
 */
#include "editor/set_property_action.h"

#include "editor/action_history.h"

namespace fp {

void SetPropertyAction::Record(ActionHistory& history, std::shared_ptr<IPropertyBinding> property, const std::string& value) {
  if (!property) return;
  if (auto top = history.TopOfUndoStack<SetPropertyAction>(); top && top->property()->Equals(*property)) {
    top->SetNewValue(value);
  } else {
    // Must precede SetValue below, because the constructor reads the old value.
    history.Add(std::make_shared<SetPropertyAction>(property, value));
  }
  property->SetValue(value);
}

}  // namespace fp
