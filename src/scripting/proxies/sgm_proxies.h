#pragma once
// The script types of the scripted game mode's hook records ("SgmModifyRulesArgs",
// "SgmActorDiedArgs", "SgmPointCapturedArgs", "SgmLoadoutAcceptedArgs", "SgmSpawnActorsArgs"):
// reference proxies over the one record the mode made for a hook, so what a script writes is
// what the mode reads back. They have no script constructor.
#include <any>
#include <memory>
#include <string>

#include "engine/lua/lua_state.h"
#include "scripting/proxies/proxy.h"
#include "scripting/proxies/proxy_list.h"
#include "scripting/sgm_actor_died_args.h"
#include "scripting/sgm_loadout_accepted_args.h"
#include "scripting/sgm_modify_rules_args.h"
#include "scripting/sgm_point_captured_args.h"
#include "scripting/sgm_spawn_actors_args.h"

namespace fp {

template <class R>
class SgmProxy : public IProxy {
 public:
  explicit SgmProxy(std::shared_ptr<R> target) : _value(std::move(target)) {}
  static std::shared_ptr<SgmProxy> New(const std::shared_ptr<R>& target) {
    return target ? std::make_shared<SgmProxy>(target) : nullptr;
  }
  std::any GetValue() const override { return _value; }
  R& target() const { return *_value; }
  static void AddMembers(LuaTypeBuilder<SgmProxy>& t);

 private:
  std::shared_ptr<R> _value;
};

using SgmModifyRulesArgsProxy = SgmProxy<SgmModifyRulesArgs>;
using SgmActorDiedArgsProxy = SgmProxy<SgmActorDiedArgs>;
using SgmPointCapturedArgsProxy = SgmProxy<SgmPointCapturedArgs>;
using SgmLoadoutAcceptedArgsProxy = SgmProxy<SgmLoadoutAcceptedArgs>;
using SgmSpawnActorsArgsProxy = SgmProxy<SgmSpawnActorsArgs>;

// The records' converters: a record handed to a script is its proxy.
void InstallSgmConverters(const LuaState& lua);

template <class R>
void AddMembers(LuaTypeBuilder<SgmProxy<R>>& t, const LuaState&) {
  SgmProxy<R>::AddMembers(t);
}

template <int I>
struct ProxyClassOf;
template <>
struct ProxyClassOf<ProxyIndex("SgmModifyRulesArgs")> {
  using type = SgmModifyRulesArgsProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("SgmActorDiedArgs")> {
  using type = SgmActorDiedArgsProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("SgmPointCapturedArgs")> {
  using type = SgmPointCapturedArgsProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("SgmLoadoutAcceptedArgs")> {
  using type = SgmLoadoutAcceptedArgsProxy;
};
template <>
struct ProxyClassOf<ProxyIndex("SgmSpawnActorsArgs")> {
  using type = SgmSpawnActorsArgsProxy;
};

}  // namespace fp
