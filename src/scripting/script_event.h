#pragma once
// A script-visible event with typed arguments. Raising it calls every listener in the order they
// were added; a listener may consume the event, and the raiser reads isConsumed right after the
// raise to skip its own handling. A listener that throws is reported to the script console and
// the remaining listeners still run.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/event.h"
#include "scripting/script_console.h"

namespace fp {

template <class... Args>
class ScriptEvent : public Event<Args...> {
 public:
  using Listener = typename Event<Args...>::Listener;

  explicit ScriptEvent(std::string name = "ScriptEvent") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  // Called by a listener during a raise: the raiser will skip its own handling.
  void Consume() { isConsumed = true; }

  // Raises the event; returns isConsumed. A listener added meanwhile is called from the next raise;
  // one removed meanwhile is not called again.
  bool Invoke(Args... args) {
    isConsumed = false;
    this->Raise([&](const Listener& fn) {
      try {
        fn(args...);
      } catch (const std::exception& e) {
        ScriptConsole::LogException(e, "Listener of " + name_);
      } catch (...) {
        ScriptConsole::LogError("Listener of " + name_ + " failed with an unknown error");
      }
    });
    return isConsumed;
  }

  // Set when a listener consumed the event during the last raise.
  bool isConsumed = false;

 private:
  std::string name_;
};

}  // namespace fp
