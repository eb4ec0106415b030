#include "scripting/proxies/registrar.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/lua/lua_state.h"
#include "scripting/proxies/proxy_classes.h"
#include "vehicles/arcade_car.h"
#include "vehicles/vehicle.h"

namespace fp {

namespace {

// Interpreters that already have the types (registration is per interpreter here).
std::vector<std::weak_ptr<lua_detail::Core>>& RegisteredCores() {
  static std::vector<std::weak_ptr<lua_detail::Core>> cores;
  return cores;
}

template <class P>
void AddIdentityMembers(LuaTypeBuilder<P>& t) {
  t.Meta(LuaMark::ToString, [](const P& p) { return p.ToString(); }, {"self"});
  // One proxy per object (through the cache), so equality is the proxy's identity.
  t.Meta(LuaMark::Eq, [](const P& a, const P& b) { return &a == &b; }, {"lhs", "rhs"});
}

void AddVector3Members(LuaTypeBuilder<Vector3Proxy>& t) {
  using V = Vector3Proxy;
  t.Constructor([] { return V(); })
      .Constructor([](float x, float y) { return V(Vector3(x, y, 0.0f)); }, {"x", "y"})
      .Constructor([](float x, float y, float z) { return V(Vector3(x, y, z)); }, {"x", "y", "z"});
  t.Property("x", [](const V& v) { return v.value().x; }, [](V& v, float f) { v.value().x = f; });
  t.Property("y", [](const V& v) { return v.value().y; }, [](V& v, float f) { v.value().y = f; });
  t.Property("z", [](const V& v) { return v.value().z; }, [](V& v, float f) { v.value().z = f; });
  t.Property("magnitude", [](const V& v) { return v.value().magnitude(); });
  t.Method("Set", [](V& v, float x, float y, float z) { v.value() = Vector3(x, y, z); }, {"x", "y", "z"});
  t.Meta(LuaMark::Add, [](const V& a, const V& b) { return V(a.value() + b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Sub, [](const V& a, const V& b) { return V(a.value() - b.value()); }, {"a", "b"});
  t.Meta(LuaMark::Mul, [](const V& a, float d) { return V(a.value() * d); }, {"a", "d"});
  t.Meta(LuaMark::Mul, [](float d, const V& a) { return V(a.value() * d); }, {"d", "a"});
  t.Meta(LuaMark::Div, [](const V& a, float d) { return V(a.value() / d); }, {"a", "d"});
  t.Meta(LuaMark::Unm, [](const V& a, const LuaValue&) { return V(-a.value()); }, {"a", "b"});
  t.Meta(LuaMark::Eq, [](const V& a, const V& b) { return a.value() == b.value(); }, {"lhs", "rhs"});
  t.Meta(LuaMark::ToString, [](const V& v) { return v.ToString(); }, {"self"});
}

void AddTransformMembers(LuaTypeBuilder<TransformProxy>& t) {
  using T = TransformProxy;
  t.Property(
      "position", [](const T& p) { return Vector3Proxy(p.target().position()); },
      [](T& p, const Vector3Proxy& v) { p.target().SetPosition(v.value()); });
  t.Property(
      "localPosition", [](const T& p) { return Vector3Proxy(p.target().localPosition()); },
      [](T& p, const Vector3Proxy& v) { p.target().SetLocalPosition(v.value()); });
  t.Property("gameObject", [](const T& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("name", [](const T& p) { return p.target().gameObject()->name(); });
  AddIdentityMembers(t);
}

void AddGameObjectMembers(LuaTypeBuilder<GameObjectProxy>& t) {
  using G = GameObjectProxy;
  t.Property("name", [](const G& g) { return g.target().name(); },
             [](G& g, const std::string& name) { g.target().SetName(name); });
  t.Property("transform", [](const G& g) { return TransformProxy::New(g.target().transform()); });
  t.Property("activeSelf", [](const G& g) { return g.target().activeSelf(); });
  t.Method("SetActive", [](G& g, bool active) { g.target().SetActive(active); }, {"value"});
  AddIdentityMembers(t);
}

template <int I>
void RegisterClass(const LuaState& lua) {
  using P = ProxyClass<I>;
  constexpr const ProxyClassInfo& info = kProxyClasses[I];
  auto t = lua.RegisterType<P>(std::string(info.scriptName));
  if constexpr (requires { P::AddMembers(t); }) {
    // A proxy class that brings its own members (in its own file).
    P::AddMembers(t);
  } else if constexpr (std::is_same_v<P, Vector3Proxy>) {
    AddVector3Members(t);
  } else if constexpr (std::is_same_v<P, TransformProxy>) {
    AddTransformMembers(t);
  } else if constexpr (std::is_same_v<P, GameObjectProxy>) {
    AddGameObjectMembers(t);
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

template <class P, class T>
void PushProxy(LuaStack& s, const std::shared_ptr<P>& proxy) {
  LuaConvert<std::shared_ptr<P>>::Push(s, proxy);
}

// Host objects of a target kind become their proxies wherever they cross into a script.
void InstallConverters(const LuaState& lua) {
  lua.SetHostConverter<Transform*>([](LuaStack& s, Transform* const& t) {
    LuaConvert<std::shared_ptr<TransformProxy>>::Push(s, TransformProxy::New(t));
  });
  lua.SetHostConverter<GameObject*>([](LuaStack& s, GameObject* const& g) {
    LuaConvert<std::shared_ptr<GameObjectProxy>>::Push(s, GameObjectProxy::New(g));
  });
  lua.SetHostConverter<Vector3>([](LuaStack& s, const Vector3& v) { LuaConvert<Vector3Proxy>::Push(s, Vector3Proxy(v)); });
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
  InstallScriptingLayerConverters(lua);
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
