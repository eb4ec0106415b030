#pragma once
// The configuration reads of the "Mutator" script type: each searches only its own kind of
// field, in order, for the first whose id equals the given id exactly (letter case counts). A
// missing id is an error line on the script console ("No configuration found with id " and the
// id) and gives 0, the empty text or false.
#include <string>

namespace fp {

struct MutatorEntry;

class WMutatorEntry {
 public:
  static constexpr const char* NOT_FOUND = "No configuration found with id ";

  // The integer as a single-precision number: values past 2^24 lose their lowest bits.
  static float GetConfigurationInt(const MutatorEntry& mutator, const std::string& id);
  static float GetConfigurationFloat(const MutatorEntry& mutator, const std::string& id);
  static float GetConfigurationRange(const MutatorEntry& mutator, const std::string& id);
  static std::string GetConfigurationString(const MutatorEntry& mutator, const std::string& id);
  static bool GetConfigurationBool(const MutatorEntry& mutator, const std::string& id);
  // The selected label's index.
  static int GetConfigurationDropdown(const MutatorEntry& mutator, const std::string& id);
};

}  // namespace fp
