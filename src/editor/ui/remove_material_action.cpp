/*
 * Undo and redo act on the same shared material object, so its other holders see the restored
 * values too.
 */
#include "editor/ui/remove_material_action.h"

namespace fp {

RemoveMaterialAction::RemoveMaterialAction(MaterialList* list, std::shared_ptr<MapEditorMaterial> material)
    : list_(list), material_(std::move(material)), snapshot_(material_ ? material_->ShallowCopy() : nullptr) {}

void RemoveMaterialAction::Undo() {
  if (!material_) return;
  // Restored in place before it is listed again.
  material_->CopyFrom(*snapshot_);
  if (MaterialList* list = list_.get()) list->Add(material_);
}

void RemoveMaterialAction::Redo() {
  if (MaterialList* list = list_.get(); list && material_) list->Remove(material_);
}

}  // namespace fp
