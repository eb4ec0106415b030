/*
 * Passes failed steps to ModManager here, so the template's header need not include it.
 */
#include "vehicles/mod_guard.h"

#include "mods/mod_manager.h"

namespace fp {

void ReportModStepException(const std::exception& e) noexcept { ModManager::HandleModException(e); }

void ReportModStepFailure(std::string_view what) noexcept { ModManager::HandleModException(what); }

}  // namespace fp
