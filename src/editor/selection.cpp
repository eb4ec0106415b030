/*
 * Implements the selection as a value over a shared, unchanging list of references. Operations
 * copy the list, edit the copy and wrap it in a new Selection, or return the same value when
 * nothing changes. A null list stands for the empty selection, and the constructor keeps to that
 * form for every result.
 */
#include "editor/selection.h"

#include <algorithm>

#include "editor/selectable_object.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace fp {

const Selection Selection::empty;

Selection::Selection(std::vector<SelectableObject*> objects) {
  // Leaves the list null, so removing the last object gives a selection equal to Selection::empty.
  if (objects.empty()) return;
  auto list = std::make_shared<std::vector<Ref<SelectableObject>>>();
  list->reserve(objects.size());
  for (SelectableObject* o : objects) list->emplace_back(o);
  objects_ = std::move(list);
}

std::vector<SelectableObject*> Selection::GetObjects() const {
  std::vector<SelectableObject*> out;
  if (!objects_) return out;
  out.reserve(objects_->size());
  for (const auto& r : *objects_) out.push_back(r.get());
  return out;
}

bool Selection::Contains(const SelectableObject* o) const {
  if (!objects_ || !o) return false;
  return std::any_of(objects_->begin(), objects_->end(), [o](const Ref<SelectableObject>& r) { return r.get() == o; });
}

Selection Selection::AddRange(const std::vector<SelectableObject*>& objects) const {
  std::vector<SelectableObject*> out = GetObjects();
  // Skips nulls and objects already present: [a, b] with [b, null, c] gives [a, b, c].
  for (SelectableObject* o : objects)
    if (o && std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
  return Selection(std::move(out));
}

Selection Selection::Remove(const SelectableObject* o) const {
  if (!Contains(o)) return *this;
  std::vector<SelectableObject*> out = GetObjects();
  out.erase(std::remove(out.begin(), out.end(), o), out.end());
  return Selection(std::move(out));
}

Vector3 Selection::GetPivot() const {
  if (!objects_) return Vector3::zero();
  Vector3 sum = Vector3::zero();
  int n = 0;
  for (const auto& r : *objects_)
    if (SelectableObject* o = r.get()) {
      sum = sum + o->transform()->position();
      ++n;
    }
  // Destroyed objects add to neither sum nor count: live objects at x = 2 and x = 6 give 4,
  // whatever else is listed.
  return n ? sum / static_cast<float>(n) : Vector3::zero();
}

Selection Selection::RemoveDestroyed(bool& removed) const {
  removed = false;
  if (!objects_) return *this;
  std::vector<SelectableObject*> kept;
  for (const auto& r : *objects_) {
    SelectableObject* o = r.get();
    // The null test must come first, as the others dereference the object. Deactivated objects
    // count as deleted and go too.
    if (!o || o->IsPendingDestroy() || !o->gameObject() || o->gameObject()->IsPendingDestroy() || o->IsDeleted())
      removed = true;
    else
      kept.push_back(o);
  }
  if (!removed) return *this;
  return Selection(std::move(kept));
}

bool Selection::IsActionDisabled(MapEditorAction action) const {
  if (!objects_) return false;
  // One object that forbids the action forbids it for the whole selection.
  return std::any_of(objects_->begin(), objects_->end(),
                     [action](const Ref<SelectableObject>& r) { return r && r->IsActionDisabled(action); });
}

bool Selection::operator==(const Selection& o) const {
  if (!objects_ || !o.objects_) return !objects_ && !o.objects_;
  // Order counts: [a, b] differs from [b, a].
  return GetObjects() == o.GetObjects();
}

}  // namespace fp
