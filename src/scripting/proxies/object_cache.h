#pragma once
// One proxy per (proxy class, target): the cache a reference proxy's New asks first. Entries hold
// their proxies weakly, so a proxy lives only as long as a script value or host code holds it.
// Main thread only.
#include <cstddef>
#include <memory>
#include <typeindex>

#include "engine/object/object.h"
#include "scripting/proxies/proxy.h"

namespace fp {

class ObjectCache {
 public:
  // Stores a weak reference to the proxy under (proxy class, target), replacing an earlier one.
  // `slot` is the target's life slot when it is an engine object (empty for plain game records).
  static void Add(std::type_index proxyClass, const void* target, const std::shared_ptr<IProxy>& proxy,
                  std::weak_ptr<detail::ObjectSlot> slot = {});
  // The cached proxy, or none when there is no entry, the proxy was reclaimed or the engine
  // object the entry was made for is gone (a new object at the same address is another target).
  static std::shared_ptr<IProxy> Get(std::type_index proxyClass, const void* target);
  // Removes every entry whose target is dead or whose proxy was reclaimed.
  static void Clean();
  static std::size_t Size();
  static void Clear();

  template <class P, class T>
  static std::shared_ptr<P> GetAs(const T* target) {
    return std::static_pointer_cast<P>(Get(typeid(P), target));
  }
};

}  // namespace fp
