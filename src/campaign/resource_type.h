#pragma once
// The campaign's currencies and an amount of one. A team's resource arrays (ConquestTeamResources)
// have 16 slots indexed by ResourceType; the board uses only Gold and Research, the rest stay 0.
#include <array>

#include "engine/object/reflect.h"

namespace fp {

enum class ResourceType { Gold = 0, Research = 1 };
FP_REFLECT_ENUM(ResourceType, Gold, Research)

struct ResourceAmount {
  ResourceAmount() = default;
  ResourceAmount(ResourceType type, int amount) : type(type), amount(amount) {}

  ResourceType type = ResourceType::Gold;
  int amount = 0;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("amount", amount);
  }
};

}  // namespace fp
