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

#include "scripting/script_console.h"

namespace fp {

template <class... Args>
class ScriptEvent {
 public:
  using Listener = std::function<void(Args...)>;

  explicit ScriptEvent(std::string name = "ScriptEvent") : name_(std::move(name)) {}

  int AddListener(Listener fn) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  const std::string& name() const { return name_; }

  // Called by a listener during a raise: the raiser will skip its own handling.
  void Consume() { isConsumed = true; }

  // Raises the event; returns isConsumed. Listeners added or removed meanwhile apply next time.
  bool Invoke(Args... args) {
    isConsumed = false;
    auto snapshot = listeners_;
    for (auto& entry : snapshot) {
      try {
        entry.second(args...);
      } catch (const std::exception& e) {
        ScriptConsole::LogException(e, "Listener of " + name_);
      } catch (...) {
        ScriptConsole::LogError("Listener of " + name_ + " failed with an unknown error");
      }
    }
    return isConsumed;
  }

  // Set when a listener consumed the event during the last raise.
  bool isConsumed = false;

 private:
  std::string name_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace fp
