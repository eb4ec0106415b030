/*
 * Searches the recorded radio events for an exact, case-sensitive name.
 */
#include "specialmodes/specops/spec_ops_dialog.h"

#include <algorithm>

namespace fp {

bool SpecOpsDialog::Heard(const std::string& event) const {
  return std::find(events.begin(), events.end(), event) != events.end();
}

}  // namespace fp
