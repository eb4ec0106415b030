/*
 * Snapshots one transform part for each selected object and writes it back on undo or redo. The
 * derived constructors call Init to fill before_; Undo fills after_ from the live objects, then
 * applies before_, and Redo applies after_. Values and objects are paired by index.
 */
#include "editor/restore_transform_action.h"

#include "editor/selectable_object.h"
#include "engine/object/transform.h"

namespace fp {

template <class V>
RestoreTransformAction<V>::RestoreTransformAction(const Selection& selection) : selection_(selection) {
  before_.reserve(static_cast<size_t>(selection.GetLength()));
  after_.reserve(static_cast<size_t>(selection.GetLength()));
}

template <class V>
void RestoreTransformAction<V>::Init() {
  // A null object still takes a slot, which keeps the indexes aligned.
  for (SelectableObject* o : selection_.GetObjects()) before_.push_back(o ? Read(o) : V());
}

template <class V>
void RestoreTransformAction<V>::Apply(const std::vector<V>& values) {
  const std::vector<SelectableObject*> objects = selection_.GetObjects();
  for (size_t i = 0; i < objects.size() && i < values.size(); ++i)
    if (objects[i]) Write(objects[i], values[i]);
}

template <class V>
void RestoreTransformAction<V>::Undo() {
  // Must be read before Apply overwrites the objects. Until the first Undo after_ is empty, so
  // Redo changes nothing.
  after_.clear();
  for (SelectableObject* o : selection_.GetObjects()) after_.push_back(o ? Read(o) : V());
  Apply(before_);
}

template <class V>
void RestoreTransformAction<V>::Redo() {
  Apply(after_);
}

// The member bodies are in this file, so each value type in use needs an instantiation here to
// link.
template class RestoreTransformAction<Vector3>;
template class RestoreTransformAction<Quaternion>;

Vector3 RestorePositionAction::Read(SelectableObject* o) const { return o->transform()->position(); }
void RestorePositionAction::Write(SelectableObject* o, const Vector3& v) const { o->transform()->SetPosition(v); }
Quaternion RestoreRotationAction::Read(SelectableObject* o) const { return o->transform()->rotation(); }
void RestoreRotationAction::Write(SelectableObject* o, const Quaternion& v) const { o->transform()->SetRotation(v); }
Vector3 RestoreScaleAction::Read(SelectableObject* o) const { return o->transform()->localScale(); }
void RestoreScaleAction::Write(SelectableObject* o, const Vector3& v) const { o->transform()->SetLocalScale(v); }

}  // namespace fp
