#include "scripting/vornscript_manager.h"

#include <memory>

namespace fp {

namespace {
std::unique_ptr<VornscriptEvents>& Events() {
  static std::unique_ptr<VornscriptEvents> events = std::make_unique<VornscriptEvents>();
  return events;
}
}  // namespace

VornscriptEvents& VornscriptManager::events() { return *Events(); }

void VornscriptManager::ResetEvents() { Events() = std::make_unique<VornscriptEvents>(); }

}  // namespace fp
