#pragma once
// The technology ids one campaign team has unlocked. Kept as a sorted list without repeats, so the
// save writes one "string" element per id.
#include <algorithm>
#include <string>
#include <vector>

namespace fp {

class TechStatus {
 public:
  static constexpr const char* TYPE_NAME = "TechStatus";

  void AddTechId(const std::string& id) {
    auto it = std::lower_bound(unlockedTechIds.begin(), unlockedTechIds.end(), id);
    if (it == unlockedTechIds.end() || *it != id) unlockedTechIds.insert(it, id);
  }
  // An empty id counts as owned.
  bool HasTechId(const std::string& id) const {
    return id.empty() || std::binary_search(unlockedTechIds.begin(), unlockedTechIds.end(), id);
  }
  // Sorts and drops repeats (after reading a file, which may list ids in any order).
  void Normalize() {
    std::sort(unlockedTechIds.begin(), unlockedTechIds.end());
    unlockedTechIds.erase(std::unique(unlockedTechIds.begin(), unlockedTechIds.end()), unlockedTechIds.end());
  }

  std::vector<std::string> unlockedTechIds;

  template <class V>
  void Reflect(V& v) {
    v("unlockedTechIds", unlockedTechIds);
  }
};

}  // namespace fp
