#pragma once
// The editor's undo history and the actions of the selection, transform, placement and property
// edits. The history is bounded by a count and by an estimate of the bytes its actions hold;
// an action that can never be redone again is told so (Discard) and frees what only it kept.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor/selection.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"

namespace fp {

class MapEditor;
class SelectableObject;

class UndoableAction {
 public:
  virtual ~UndoableAction() = default;
  virtual void Undo() = 0;
  virtual void Redo() = 0;
  virtual void Discard() = 0;
  virtual int64_t SizeInBytes() const = 0;
};

class ActionHistory {
 public:
  static constexpr int64_t BYTE_LIMIT = 838860800;  // 800 MiB by the actions' estimates
  static constexpr size_t COUNT_LIMIT = 800;

  void Add(std::shared_ptr<UndoableAction> action);
  bool CanUndo() const { return !undoList_.empty(); }
  bool CanRedo() const { return !redoList_.empty(); }
  void Undo();
  void Redo();
  int64_t SizeInBytes() const;
  size_t UndoCount() const { return undoList_.size(); }
  size_t RedoCount() const { return redoList_.size(); }

  // The newest undo action when it is a T, else null.
  template <class T>
  std::shared_ptr<T> TopOfUndoStack() const {
    if (undoList_.empty()) return nullptr;
    return std::dynamic_pointer_cast<T>(undoList_.back());
  }

 private:
  std::deque<std::shared_ptr<UndoableAction>> undoList_;  // oldest first
  std::vector<std::shared_ptr<UndoableAction>> redoList_;
};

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

class DeleteAction : public UndoableAction {
 public:
  DeleteAction(MapEditor* editor, const Selection& selection) : editor_(editor), selection_(selection) {}
  void Undo() override;
  void Redo() override;
  void Discard() override;
  int64_t SizeInBytes() const override { return static_cast<int64_t>(selection_.GetLength()) * 262144; }

 private:
  Ref<MapEditor> editor_;
  Selection selection_;
};

// Placed objects: undo deletes them, redo brings them back, a discard (the placement can no
// longer be redone) destroys them. Objects are held by their selectable component.
class PlaceAction : public UndoableAction {
 public:
  explicit PlaceAction(const std::vector<SelectableObject*>& objects);
  void Undo() override;
  void Redo() override;
  void Discard() override;
  int64_t SizeInBytes() const override { return static_cast<int64_t>(objects_.size()) * 262144; }

 private:
  std::vector<Ref<SelectableObject>> objects_;
};

// One editable property of one or more objects, as the properties sidebar binds it. Values pass
// as their text form (the map file's value texts), so one action type serves every value type.
class IPropertyBinding {
 public:
  virtual ~IPropertyBinding() = default;
  virtual std::string GetValue() const = 0;
  virtual void SetValue(const std::string& value) = 0;
  // The same property of the same objects.
  virtual bool Equals(const IPropertyBinding& other) const = 0;
};

class SetPropertyAction : public UndoableAction {
 public:
  SetPropertyAction(std::shared_ptr<IPropertyBinding> property, std::string newValue)
      : property_(std::move(property)), newValue_(std::move(newValue)), oldValue_(property_->GetValue()) {}
  void Undo() override { property_->SetValue(oldValue_); }
  void Redo() override { property_->SetValue(newValue_); }
  void Discard() override {}
  int64_t SizeInBytes() const override { return 100; }
  void SetNewValue(std::string v) { newValue_ = std::move(v); }
  const std::shared_ptr<IPropertyBinding>& property() const { return property_; }
  const std::string& newValue() const { return newValue_; }
  const std::string& oldValue() const { return oldValue_; }

  // A change made in the interface: sets the value and records it, folding it into the newest
  // undo step when that is a change of an equal binding (so one slider drag is one step).
  static void Record(ActionHistory& history, std::shared_ptr<IPropertyBinding> property, const std::string& value);

 private:
  std::shared_ptr<IPropertyBinding> property_;
  std::string newValue_, oldValue_;
};

}  // namespace fp
