#pragma once
#include <vector>

#include "editor/property_provider.h"

namespace fp {

// The editable fields of an editor object's components, with the object's name first (order 1).
class MeoPropertyProvider : public PropertyProvider {
 protected:
  std::vector<PropertyBinding> CollectBindings() override;
};

}  // namespace fp
