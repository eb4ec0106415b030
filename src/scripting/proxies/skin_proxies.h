#pragma once
// The proxy classes of the soldier records scripts make and hand back: skins, their mesh skins
// and bots' loadout choices. They are plain shared records, one proxy per record through the
// cache; a script keeps one alive by holding it. A mesh skin read from a skin shares that skin's
// record, so a write through it changes the skin.
#include <any>
#include <memory>
#include <string>

#include "actors/actor_skin.h"
#include "scripting/proxies/proxy_family.h"
#include "weapons/weapon_manager.h"

namespace fp {

template <class R, int I>
class RecordProxy : public IProxy {
 public:
  static constexpr const ProxyClassInfo& INFO = kProxyClasses[I];
  using Record = std::shared_ptr<R>;
  explicit RecordProxy(Record r) : _value(std::move(r)) {}
  static std::shared_ptr<RecordProxy> New(const Record& r) {
    if (!r) return nullptr;
    if (auto found = ObjectCache::GetAs<RecordProxy>(r.get())) return found;
    auto proxy = std::make_shared<RecordProxy>(r);
    ObjectCache::Add(typeid(RecordProxy), r.get(), proxy);
    return proxy;
  }
  std::any GetValue() const override { return _value; }
  R& record() const { return *_value; }
  const Record& shared() const { return _value; }
  std::string ToString() const { return std::string(INFO.scriptName); }

 private:
  Record _value;
};

using ActorSkinProxy = RecordProxy<ActorSkin, ProxyIndex("ActorSkin")>;
using MeshSkinProxy = RecordProxy<ActorSkin::MeshSkin, ProxyIndex("MeshSkin")>;
using LoadoutPickStrategyProxy = RecordProxy<LoadoutPickStrategyRef, ProxyIndex("LoadoutPickStrategy")>;

template <>
struct ProxyClassOf<ProxyIndex("ActorSkin")> {
  using type = ActorSkinProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("MeshSkin")> {
  using type = MeshSkinProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("LoadoutPickStrategy")> {
  using type = LoadoutPickStrategyProxy;
};

}  // namespace fp
