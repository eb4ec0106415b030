#include "engine/ui/component_stamp.h"

#include "engine/object/game_object.h"

namespace fp::detail {

bool ComponentStamp::Matches(const GameObject* go) const {
  if (!valid_ || !go) return false;
  const auto& comps = go->components();
  if (comps.size() != ids_.size()) return false;
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i]->GetInstanceID() != ids_[i]) return false;
  return true;
}

void ComponentStamp::Take(const GameObject* go) {
  ids_.clear();
  valid_ = go != nullptr;
  if (!go) return;
  for (const auto& c : go->components()) ids_.push_back(c->GetInstanceID());
}

}  // namespace fp::detail
