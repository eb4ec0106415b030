#include "scripting/proxies/scene_object_members.h"

#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/value_type_proxies.h"

namespace fp {

Transform& TransformProxy::target() const {
  Transform* t = _value.get();
  if (proxy_detail::IsGone(t)) throw ProxyTargetDestroyed("Transform");
  return *t;
}

GameObject& GameObjectProxy::target() const {
  GameObject* g = _value.get();
  if (proxy_detail::IsGone(g)) throw ProxyTargetDestroyed("GameObject");
  return *g;
}

void AddMembers(LuaTypeBuilder<TransformProxy>& t, const LuaState&) {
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

void AddMembers(LuaTypeBuilder<GameObjectProxy>& t, const LuaState&) {
  using G = GameObjectProxy;
  t.Property("name", [](const G& g) { return g.target().name(); },
             [](G& g, const std::string& name) { g.target().SetName(name); });
  t.Property("transform", [](const G& g) { return TransformProxy::New(g.target().transform()); });
  t.Property("activeSelf", [](const G& g) { return g.target().activeSelf(); });
  t.Method("SetActive", [](G& g, bool active) { g.target().SetActive(active); }, {"value"});
  AddIdentityMembers(t);
}

void InstallSceneObjectConverters(const LuaState& lua) {
  lua.SetHostConverter<Transform*>([](LuaStack& s, Transform* const& t) {
    LuaConvert<std::shared_ptr<TransformProxy>>::Push(s, TransformProxy::New(t));
  });
  lua.SetHostConverter<GameObject*>([](LuaStack& s, GameObject* const& g) {
    LuaConvert<std::shared_ptr<GameObjectProxy>>::Push(s, GameObjectProxy::New(g));
  });
}

}  // namespace fp
