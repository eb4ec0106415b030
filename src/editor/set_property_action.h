#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor/action_history.h"
#include "editor/undoable_action.h"

namespace fp {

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
