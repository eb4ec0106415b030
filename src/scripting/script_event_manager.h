#pragma once
// Script events that mirror engine events of components (a weapon's fire event, for example).
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/game_object.h"
#include "core/script_event.h"

namespace fp {

class ScriptEventManager {
 public:
  // The script event cached for this engine event on the component's object; made the first time,
  // with a listener hooked into the engine event that forwards every raise. Throws
  // std::invalid_argument for a component without an object.
  template <class... Args>
  static ScriptEvent<Args...>* WrapEngineEvent(Component* component, Event<Args...>& engineEvent) {
    if (!component || !component->gameObject())
      throw std::invalid_argument("WrapEngineEvent needs a component on a game object");
    Key key{component->gameObject()->GetInstanceID(), &engineEvent};
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return static_cast<ScriptEvent<Args...>*>(it->second.get());
    auto wrapped = std::make_shared<ScriptEvent<Args...>>();
    std::weak_ptr<ScriptEvent<Args...>> weak = wrapped;
    engineEvent.AddListener([weak](Args... args) {
      if (auto e = weak.lock()) e->Invoke(args...);
    });
    cache[key] = wrapped;
    return wrapped.get();
  }

  // Forgets the script event wrapped for this engine event of the component (when the component
  // goes, so the cache holds only the live ones); its forwarding listener then does nothing.
  template <class... Args>
  static void Release(Component* component, Event<Args...>& engineEvent) {
    if (!component || !component->gameObject()) return;
    Cache().erase(Key{component->gameObject()->GetInstanceID(), &engineEvent});
  }

  // Forgets every wrapped event (scene change); the forwarding listeners then do nothing.
  static void Clear() { Cache().clear(); }
  static size_t cachedCount() { return Cache().size(); }

 private:
  using Key = std::pair<int, const void*>;
  static std::map<Key, std::shared_ptr<void>>& Cache();
};

}  // namespace fp
