#pragma once
// Runs one step of a component that may come from mod content: an exception goes to the mod
// exception handler and the step is skipped.
#include <exception>
#include <string_view>

namespace fp {

// Hand a failed step to the mod exception handler (mod_guard.cpp).
void ReportModStepException(const std::exception& e) noexcept;
void ReportModStepFailure(std::string_view what) noexcept;

template <class F>
void RunModGuarded(std::string_view what, F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    ReportModStepException(e);
  } catch (...) {
    ReportModStepFailure(what);
  }
}

}  // namespace fp
