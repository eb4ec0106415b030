#pragma once
// A list of listeners called in the order they were added. Listeners may add or remove
// listeners while it is being raised; those changes apply from the next Invoke.
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace fp {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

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

  void Invoke(Args... args) const {
    auto snapshot = listeners_;
    for (auto& [id, fn] : snapshot) fn(args...);
  }

  // Like Invoke, but a listener that throws is handed to onError(std::exception_ptr) and the
  // remaining listeners still run.
  template <class OnError>
  void InvokeGuarded(OnError&& onError, Args... args) const {
    auto snapshot = listeners_;
    for (auto& [id, fn] : snapshot) {
      try {
        fn(args...);
      } catch (...) {
        onError(std::current_exception());
      }
    }
  }

 protected:
  // The listeners as they are now, for raisers that wrap each call (ScriptEvent guards them).
  std::vector<std::pair<int, Listener>> Snapshot() const { return listeners_; }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace fp
