#pragma once
// Runs one step of a component that may come from mod content: an exception goes to the mod
// exception handler and the step is skipped.
#include <exception>
#include <string_view>

#include "mods/mod_manager.h"

namespace fp {

template <class F>
void RunModGuarded(std::string_view what, F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  } catch (...) {
    ModManager::HandleModException(what);
  }
}

}  // namespace fp
