/*
 * Keeps done actions in one list and undone ones in another, moving an action across on each Undo
 * or Redo. Add only records: it does not carry the action out, and it empties the redo list,
 * discarding what was there. Actions hold what they need to go both ways: transform actions store
 * values per object, delete and place actions hide and bring back the objects themselves, and
 * property actions keep two texts. Transform and property actions read the old value in their
 * constructor, so they must be made before the change.
 */
#include "editor/undo_history.h"

#include "editor/map_editor.h"
#include "editor/selectable_object.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

void ActionHistory::Add(std::shared_ptr<UndoableAction> action) {
  if (!action) return;
  undoList_.push_back(std::move(action));
  while (undoList_.size() > COUNT_LIMIT) undoList_.pop_front();
  // Dropped actions are let go as they are: they may still own objects a redo would need, but no
  // redo can reach them any more, and an undo never will.
  double total = static_cast<double>(SizeInBytes());
  // The oldest go first until the rest fits. A deletion is estimated at 262144 bytes per object,
  // so 3200 objects fill the limit exactly; a single action above the limit is itself dropped.
  if (total > static_cast<double>(BYTE_LIMIT)) {
    while (!undoList_.empty() && total > static_cast<double>(BYTE_LIMIT)) {
      total -= static_cast<double>(undoList_.front()->SizeInBytes());
      undoList_.pop_front();
    }
  }
  // The list is emptied before the first Discard runs, so the history no longer offers a redo
  // while objects are being destroyed.
  std::vector<std::shared_ptr<UndoableAction>> redo = std::move(redoList_);
  redoList_.clear();
  for (auto& a : redo) a->Discard();
}

void ActionHistory::Undo() {
  if (undoList_.empty()) return;
  std::shared_ptr<UndoableAction> a = undoList_.back();
  undoList_.pop_back();
  redoList_.push_back(a);
  a->Undo();
}

void ActionHistory::Redo() {
  if (redoList_.empty()) return;
  std::shared_ptr<UndoableAction> a = redoList_.back();
  redoList_.pop_back();
  undoList_.push_back(a);
  a->Redo();
}

// Counts the undo list alone; actions waiting for a redo do not weigh against BYTE_LIMIT.
int64_t ActionHistory::SizeInBytes() const {
  int64_t sum = 0;
  for (const auto& a : undoList_) sum += a->SizeInBytes();
  return sum;
}

template <class V>
RestoreTransformAction<V>::RestoreTransformAction(const Selection& selection) : selection_(selection) {
  before_.reserve(static_cast<size_t>(selection.GetLength()));
  after_.reserve(static_cast<size_t>(selection.GetLength()));
}

// Called from the constructors of the derived classes, because Read is still pure virtual while
// the base constructor runs. A null object gets a default value as a placeholder, so that values
// and objects keep matching indexes.
template <class V>
void RestoreTransformAction<V>::Init() {
  for (SelectableObject* o : selection_.GetObjects()) before_.push_back(o ? Read(o) : V());
}

template <class V>
void RestoreTransformAction<V>::Apply(const std::vector<V>& values) {
  const std::vector<SelectableObject*> objects = selection_.GetObjects();
  for (size_t i = 0; i < objects.size() && i < values.size(); ++i)
    if (objects[i]) Write(objects[i], values[i]);
}

// The current state is read before it is overwritten; Redo depends on it, and with no earlier Undo
// after_ is empty and Redo changes nothing.
template <class V>
void RestoreTransformAction<V>::Undo() {
  after_.clear();
  for (SelectableObject* o : selection_.GetObjects()) after_.push_back(o ? Read(o) : V());
  Apply(before_);
}

template <class V>
void RestoreTransformAction<V>::Redo() {
  Apply(after_);
}

// The member bodies are in this source file, so each value type used elsewhere needs its
// instantiation here.
template class RestoreTransformAction<Vector3>;
template class RestoreTransformAction<Quaternion>;

Vector3 RestorePositionAction::Read(SelectableObject* o) const { return o->transform()->position(); }
void RestorePositionAction::Write(SelectableObject* o, const Vector3& v) const { o->transform()->SetPosition(v); }
Quaternion RestoreRotationAction::Read(SelectableObject* o) const { return o->transform()->rotation(); }
void RestoreRotationAction::Write(SelectableObject* o, const Quaternion& v) const { o->transform()->SetRotation(v); }
Vector3 RestoreScaleAction::Read(SelectableObject* o) const { return o->transform()->localScale(); }
void RestoreScaleAction::Write(SelectableObject* o, const Vector3& v) const { o->transform()->SetLocalScale(v); }

void DeleteAction::Undo() {
  for (SelectableObject* o : selection_.GetObjects())
    if (o && !o->IsActionDisabled(MapEditorAction::Delete)) o->Undelete();
  if (MapEditor* e = editor_.get()) e->SetSelection(selection_);
}

void DeleteAction::Redo() {
  for (SelectableObject* o : selection_.GetObjects())
    if (o && !o->IsActionDisabled(MapEditorAction::Delete)) o->Delete();
  // Redo leaves destroyed objects out of the selection it sets, while Undo selects the whole
  // recorded selection again.
  if (MapEditor* e = editor_.get()) e->SetSelection(selection_.RemoveDestroyed());
}

// Discard reaches actions that were undone, whose objects are back in the scene; the IsDeleted
// test spares those and destroys what is still deleted.
void DeleteAction::Discard() {
  for (SelectableObject* o : selection_.GetObjects())
    if (o && o->IsDeleted()) o->Destroy();
}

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

// No IsDeleted test as in DeleteAction: a placement waiting for a redo has had its objects deleted
// by Undo.
void PlaceAction::Discard() {
  for (auto& r : objects_)
    if (SelectableObject* o = r.get()) o->Destroy();
}

void SetPropertyAction::Record(ActionHistory& history, std::shared_ptr<IPropertyBinding> property, const std::string& value) {
  if (!property) return;
  // Folding replaces just the new value, so a drag from 1 over 2 to 3 stays one step that undoes
  // to 1 and redoes to 3.
  if (auto top = history.TopOfUndoStack<SetPropertyAction>(); top && top->property()->Equals(*property)) {
    top->SetNewValue(value);
  } else {
    // Must come before the SetValue below, because the action's constructor reads the old value
    // from the property.
    history.Add(std::make_shared<SetPropertyAction>(property, value));
  }
  property->SetValue(value);
}

}  // namespace fp
