/*
 * Records and compares an object's component-list version; 0 stands for no record, so a null
 * object never matches.
 */
#include "engine/ui/component_stamp.h"

#include "engine/object/game_object.h"

namespace fp::detail {

bool ComponentStamp::Matches(const GameObject* go) const {
  return go && version_ != 0 && go->componentsVersion() == version_;
}

void ComponentStamp::Take(const GameObject* go) { version_ = go ? go->componentsVersion() : 0; }

}  // namespace fp::detail
