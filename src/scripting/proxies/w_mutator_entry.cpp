/*
 * Looks up one configuration value of a mutator by id and returns it in the plain type the script
 * reads. Each getter picks the list of its own kind, leaves the search and the error report to
 * FindField, and turns a missing field into a default. An id held only under another kind is
 * therefore reported as missing.
 */
#include "scripting/proxies/w_mutator_entry.h"

#include <vector>

#include "mods/mutator_entry.h"
#include "scripting/script_console.h"

namespace fp {

namespace {

// The result points into the given list, so it holds only while that list is unchanged; the
// getters read it at once. Null means no match, with the report already attempted.
template <class F>
const F* FindField(const std::vector<F>& fields, const std::string& id) {
  for (const F& f : fields)
    if (f.id == id) return &f;
  try {
    ScriptConsole::LogError(WMutatorEntry::NOT_FOUND + id);
  } catch (...) {
    // A report never fails the script's read.
  }
  return nullptr;
}

}  // namespace

float WMutatorEntry::GetConfigurationInt(const MutatorEntry& mutator, const std::string& id) {
  const auto* f = FindField(mutator.configuration.integers, id);
  return f ? static_cast<float>(f->value) : 0.0f;
}

float WMutatorEntry::GetConfigurationFloat(const MutatorEntry& mutator, const std::string& id) {
  const auto* f = FindField(mutator.configuration.floats, id);
  return f ? f->value : 0.0f;
}

float WMutatorEntry::GetConfigurationRange(const MutatorEntry& mutator, const std::string& id) {
  const auto* f = FindField(mutator.configuration.ranges, id);
  return f ? f->value.value : 0.0f;
}

std::string WMutatorEntry::GetConfigurationString(const MutatorEntry& mutator, const std::string& id) {
  const auto* f = FindField(mutator.configuration.strings, id);
  return f ? f->value : std::string();
}

bool WMutatorEntry::GetConfigurationBool(const MutatorEntry& mutator, const std::string& id) {
  const auto* f = FindField(mutator.configuration.bools, id);
  return f ? f->value : false;
}

int WMutatorEntry::GetConfigurationDropdown(const MutatorEntry& mutator, const std::string& id) {
  const auto* f = FindField(mutator.configuration.dropdowns, id);
  return f ? f->value.index : 0;
}

}  // namespace fp
