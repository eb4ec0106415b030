#pragma once
// The undo step of a material taken out of the level's list: undo copies back what the material
// was when the step was made and puts it at the end of the list again; redo takes it out again.
#include <memory>

#include "editor/map_editor.h"
#include "editor/material_list.h"
#include "editor/undoable_action.h"

namespace fp {

class RemoveMaterialAction : public UndoableAction {
 public:
  RemoveMaterialAction(MaterialList* list, std::shared_ptr<MapEditorMaterial> material);
  void Undo() override;
  void Redo() override;
  void Discard() override {}
  int64_t SizeInBytes() const override { return 288; }

 private:
  Ref<MaterialList> list_;
  std::shared_ptr<MapEditorMaterial> material_;
  std::shared_ptr<MapEditorMaterial> snapshot_;
};

}  // namespace fp
