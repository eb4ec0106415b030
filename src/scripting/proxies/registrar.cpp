#include "scripting/proxies/registrar.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/lua/lua_state.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting/proxies/proxy_members.h"
#include "vehicles/arcade_car.h"
#include "vehicles/vehicle.h"

namespace fp {

namespace {

// Interpreters that already have the types (registration is per interpreter here).
std::vector<std::weak_ptr<lua_detail::Core>>& RegisteredCores() {
  static std::vector<std::weak_ptr<lua_detail::Core>> cores;
  return cores;
}

template <int I>
void RegisterClass(const LuaState& lua) {
  using P = ProxyClass<I>;
  constexpr const ProxyClassInfo& info = kProxyClasses[I];
  auto t = lua.RegisterType<P>(std::string(info.scriptName));
  if constexpr (requires { AddMembers(t, lua); }) {
    // The class's own members, from its family's member file.
    AddMembers(t, lua);
  } else if constexpr (info.family == ProxyFamily::Reference) {
    AddIdentityMembers(t);
  } else if constexpr (info.family == ProxyFamily::DummyValue) {
    t.Constructor([] { return P(); });
    t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
  } else if constexpr (info.family == ProxyFamily::Value) {
    t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
  }
  // One step to the base script type: the base class's proxy for the same object.
  constexpr int B = info.baseIndex;
  if constexpr (B >= 0) {
    using Base = ProxyClass<B>;
    t.template ConvertsTo<Base>([](P& p) { return Base::New(p.TargetObject()); });
  }
}

template <int... I>
void RegisterAll(const LuaState& lua, std::integer_sequence<int, I...>) {
  (RegisterClass<I>(lua), ...);
}

template <int... I>
void ExposeAll(const LuaState& lua, std::integer_sequence<int, I...>) {
  (lua_detail::ExposeType(*lua.Core(), LuaTypeId<ProxyClass<I>>(), std::string(kProxyClasses[I].scriptName)), ...);
}

// Host objects of a target kind become their proxies wherever they cross into a script.
void InstallConverters(const LuaState& lua) {
  InstallFamilyConverters(lua);
  using CarProxy = FP_PROXY("Car");
  using VehicleProxy = FP_PROXY("Vehicle");
  lua.SetHostConverter<ArcadeCar*>([](LuaStack& s, ArcadeCar* const& car) {
    LuaConvert<std::shared_ptr<CarProxy>>::Push(s, CarProxy::New(car));
  });
  // The converter goes by the value's own kind: a vehicle that is an arcade car is a "Car".
  lua.SetHostConverter<Vehicle*>([](LuaStack& s, Vehicle* const& v) {
    if (auto* car = dynamic_cast<ArcadeCar*>(v)) {
      LuaConvert<std::shared_ptr<CarProxy>>::Push(s, CarProxy::New(car));
    } else {
      LuaConvert<std::shared_ptr<VehicleProxy>>::Push(s, VehicleProxy::New(v));
    }
  });
}

}  // namespace

bool Registrar::RegisterTypes(const LuaState& lua) {
  auto& cores = RegisteredCores();
  std::erase_if(cores, [](const std::weak_ptr<lua_detail::Core>& c) { return c.expired(); });
  for (const auto& c : cores) {
    if (c.lock() == lua.Core()) return false;
  }
  cores.push_back(lua.Core());
  RegisterAll(lua, std::make_integer_sequence<int, PROXY_CLASS_COUNT>{});
  InstallConverters(lua);
  return true;
}

void Registrar::ExposeTypes(const LuaState& lua) {
  ExposeAll(lua, std::make_integer_sequence<int, PROXY_CLASS_COUNT>{});
  for (const ScriptEnumInfo& e : GetAllowedTypes()) lua.RegisterEnum(e.global, e.members);
}

std::vector<std::string> Registrar::GlobalNames() {
  std::vector<std::string> names;
  for (const ProxyClassInfo& info : kProxyClasses) names.emplace_back(info.scriptName);
  for (const ScriptEnumInfo& e : GetAllowedTypes()) names.push_back(e.global);
  return names;
}

}  // namespace fp
