#pragma once
// A list of listeners called in the order they were added. Listeners may add or remove
// listeners while it is being raised: one added then is first called by the next raise, and one
// removed then is not called again, not even later in the same raise.
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/runtime/std_function.h"

namespace fp {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // A copy has the same listeners, each its own entry: removing one from the copy leaves the original's.
  Event(const Event& o) : nextId_(o.nextId_) { CopyFrom(o); }
  Event& operator=(const Event& o) {
    if (this != &o) {
      RemoveAllListeners();
      nextId_ = o.nextId_;
      CopyFrom(o);
    }
    return *this;
  }

  int AddListener(Listener fn) {
    int id = nextId_++;
    listeners_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), false}));
    return id;
  }
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;  // a raise in progress holds the entry and skips it from now on
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() {
    for (auto& e : listeners_) e->removed = true;
    listeners_.clear();
  }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    Raise([&](const Listener& fn) { fn(args...); });
  }

  // Like Invoke, but a listener that throws is handed to onError(std::exception_ptr) and the
  // remaining listeners still run.
  template <class OnError>
  void InvokeGuarded(OnError&& onError, Args... args) const {
    Raise([&](const Listener& fn) {
      try {
        fn(args...);
      } catch (...) {
        onError(std::current_exception());
      }
    });
  }

 protected:
  // Calls call(listener) for each listener there was when the raise began and that has not been
  // removed since, for raisers that wrap each call (ScriptEvent guards them).
  template <class Call>
  void Raise(Call&& call) const {
    auto snapshot = listeners_;
    for (auto& e : snapshot)
      if (!e->removed) call(e->fn);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool removed;
  };
  void CopyFrom(const Event& o) {
    for (auto& e : o.listeners_) listeners_.push_back(std::make_shared<Entry>(Entry{e->id, e->fn, false}));
  }
  std::vector<std::shared_ptr<Entry>> listeners_;
  int nextId_ = 1;
};

}  // namespace fp
