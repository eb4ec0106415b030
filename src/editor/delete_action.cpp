/*
 * Deletes a selection reversibly, so that Undo can bring its objects back, and destroys them for
 * good only when the action is discarded.
 */
#include "editor/delete_action.h"

#include "editor/map_editor.h"
#include "editor/selectable_object.h"

namespace fp {

void DeleteAction::Undo() {
  for (SelectableObject* o : selection_.GetObjects())
    if (o && !o->IsActionDisabled(MapEditorAction::Delete)) o->Undelete();
  if (MapEditor* e = editor_.get()) e->SetSelection(selection_);
}

void DeleteAction::Redo() {
  for (SelectableObject* o : selection_.GetObjects())
    if (o && !o->IsActionDisabled(MapEditorAction::Delete)) o->Delete();
  if (MapEditor* e = editor_.get()) e->SetSelection(selection_.RemoveDestroyed());
}

void DeleteAction::Discard() {
  // Objects that Undo has restored no longer count as deleted and survive.
  for (SelectableObject* o : selection_.GetObjects())
    if (o && o->IsDeleted()) o->Destroy();
}

}  // namespace fp
