/*
 * Acts on the placed objects through references and skips those that no longer resolve, so one
 * object destroyed elsewhere does not keep the rest from being undone or redone.
 */
#include "editor/place_action.h"

#include "editor/selectable_object.h"

namespace fp {

PlaceAction::PlaceAction(const std::vector<SelectableObject*>& objects) {
  for (SelectableObject* o : objects) objects_.emplace_back(o);
}

void PlaceAction::Undo() {
  for (auto& r : objects_)
    if (SelectableObject* o = r.get()) o->Delete();
}

void PlaceAction::Redo() {
  for (auto& r : objects_)
    if (SelectableObject* o = r.get()) o->Undelete();
}

void PlaceAction::Discard() {
  for (auto& r : objects_)
    if (SelectableObject* o = r.get()) o->Destroy();
}

}  // namespace fp
