#pragma once
// The campaign's currencies and each team's stock and income of them. Resource arrays always have
// 16 slots indexed by ResourceType; the board uses only Gold and Research, the rest stay 0.
#include <array>
#include <vector>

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

// One team's resources. The arrays are lists so the save's reader can tell how many slots a file
// holds; they always have RESOURCES_MAX_COUNT entries once created or read.
class ConquestTeamResources {
 public:
  static constexpr int RESOURCES_MAX_COUNT = 16;
  static constexpr const char* TYPE_NAME = "ConquestTeamResources";

  ConquestTeamResources() : resourceGain(RESOURCES_MAX_COUNT, 0), availableResources(RESOURCES_MAX_COUNT, 0) {}

  void Clear() {
    resourceGain.assign(RESOURCES_MAX_COUNT, 0);
    availableResources.assign(RESOURCES_MAX_COUNT, 0);
  }

  std::vector<int> resourceGain;
  std::vector<int> availableResources;

  template <class V>
  void Reflect(V& v) {
    v("resourceGain", resourceGain);
    v("availableResources", availableResources);
  }
};

}  // namespace fp
