/*
 * Maps a (proxy class, target address) pair to a weakly held proxy, so NewCached hands out the
 * same proxy while somebody still holds it. NewCached calls Get first and Add after a miss. Get
 * leaves stale entries in place; Clean, Clear, a replacing Add or the run's reset removes them.
 */
#include "scripting/proxies/object_cache.h"
#include "engine/runtime/run_reset.h"

#include <functional>
#include <unordered_map>

namespace fp {

namespace {

// The class is part of the key because one object may be wrapped by proxies of different classes.
struct Key {
  std::type_index type;
  const void* obj;
  bool operator==(const Key& o) const { return type == o.type && obj == o.obj; }
};

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    return std::hash<std::type_index>()(k.type) * 31u ^ std::hash<const void*>()(k.obj);
  }
};

struct Entry {
  std::weak_ptr<IProxy> proxy;
  std::weak_ptr<detail::ObjectSlot> slot;
  bool engineObject = false;

  // A target added without a slot always counts as alive, so only the loss of its proxy makes such
  // an entry stale.
  bool TargetAlive() const {
    if (!engineObject) return true;
    auto s = slot.lock();
    return s && s->ptr != nullptr;
  }
};

// Built on first use, so it exists whichever static initialiser asks first.
std::unordered_map<Key, Entry, KeyHash>& Map() {
  static std::unordered_map<Key, Entry, KeyHash> map;
  return map;
}

}  // namespace

ProxyTargetDestroyed::ProxyTargetDestroyed(const char* scriptName)
    : std::runtime_error(std::string("the ") + scriptName + " has been destroyed") {}

void ObjectCache::Add(std::type_index proxyClass, const void* target, const std::shared_ptr<IProxy>& proxy,
                      std::weak_ptr<detail::ObjectSlot> slot) {
  if (target == nullptr || !proxy) return;
  Entry e;
  e.proxy = proxy;
  // Must be read before the move below empties slot.
  e.engineObject = !slot.expired();
  e.slot = std::move(slot);
  Map().insert_or_assign(Key{proxyClass, target}, std::move(e));
}

std::shared_ptr<IProxy> ObjectCache::Get(std::type_index proxyClass, const void* target) {
  if (target == nullptr) return nullptr;
  auto& map = Map();
  auto it = map.find(Key{proxyClass, target});
  if (it == map.end()) return nullptr;
  if (!it->second.TargetAlive()) return nullptr;
  return it->second.proxy.lock();
}

void ObjectCache::Clean() {
  auto& map = Map();
  for (auto it = map.begin(); it != map.end();) {
    // erase returns the next entry, so the iterator advances only when the entry is kept.
    if (it->second.proxy.expired() || !it->second.TargetAlive()) it = map.erase(it);
    else ++it;
  }
}

std::size_t ObjectCache::Size() { return Map().size(); }

void ObjectCache::Clear() { Map().clear(); }

namespace {
// The run's reset forgets the script values of the objects it destroyed.
const bool kScriptObjectCacheReset = RunReset::Add("ScriptObjectCache", [] {
  Map().clear();
});
}  // namespace

}  // namespace fp
