#pragma once
#include <vector>

namespace fp {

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
