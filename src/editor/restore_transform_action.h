#pragma once
// Undo records that put back one transform part of the selection; the position, rotation and
// scale actions stay here, each a few lines over the one template.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor/selection.h"
#include "editor/undoable_action.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace fp {

class SelectableObject;

// Restores world positions, world rotations or local scales of a selection. `before` is taken
// when the action is made; `after` when it is first undone, so a redo returns the objects to
// where they were at that moment.
template <class V>
class RestoreTransformAction : public UndoableAction {
 public:
  explicit RestoreTransformAction(const Selection& selection);
  void Undo() override;
  void Redo() override;
  void Discard() override {}
  int64_t SizeInBytes() const override {
    return static_cast<int64_t>(before_.capacity() + after_.capacity()) * 24 + static_cast<int64_t>(selection_.GetLength()) * 32;
  }

 protected:
  virtual V Read(SelectableObject* o) const = 0;
  virtual void Write(SelectableObject* o, const V& v) const = 0;
  void Init();
  void Apply(const std::vector<V>& values);
  Selection selection_;
  std::vector<V> before_, after_;
};

class RestorePositionAction : public RestoreTransformAction<Vector3> {
 public:
  explicit RestorePositionAction(const Selection& s) : RestoreTransformAction(s) { Init(); }

 protected:
  Vector3 Read(SelectableObject* o) const override;
  void Write(SelectableObject* o, const Vector3& v) const override;
};

class RestoreRotationAction : public RestoreTransformAction<Quaternion> {
 public:
  explicit RestoreRotationAction(const Selection& s) : RestoreTransformAction(s) { Init(); }

 protected:
  Quaternion Read(SelectableObject* o) const override;
  void Write(SelectableObject* o, const Quaternion& v) const override;
};

class RestoreScaleAction : public RestoreTransformAction<Vector3> {
 public:
  explicit RestoreScaleAction(const Selection& s) : RestoreTransformAction(s) { Init(); }

 protected:
  Vector3 Read(SelectableObject* o) const override;
  void Write(SelectableObject* o, const Vector3& v) const override;
};

}  // namespace fp
