#pragma once
// Members every scripted component type shares (its scene object, transform, name and tag) and a
// vector property made from a getter and a setter: used by the scene object, rigid body, collider
// and animator member files.
#include <functional>
#include <string>

#include "engine/lua/lua_state.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/scene_object_proxies.h"
#include "scripting/proxies/value_type_proxies.h"

namespace fp {

template <class P>
void AddComponentCommon(LuaTypeBuilder<P>& t) {
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().gameObject()->transform()); });
  t.Property("name", [](const P& p) { return p.target().gameObject()->name(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetName(n); });
  t.Property("tag", [](const P& p) { return p.target().gameObject()->tag(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetTag(n); });
  t.Method("CompareTag", [](const P& p, const std::string& tag) { return p.target().gameObject()->CompareTag(tag); }, {"tag"});
  t.Method("GetHashCode", [](const P& p) { return PointerHash(&p.target()); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);
}

template <class P, class F>
void AddVectorProperty(LuaTypeBuilder<P>& t, const char* name, F get, void (P::Target::*set)(const Vector3&)) {
  t.Property(name, [get](const P& p) { return Vector3Proxy((p.target().*get)()); }, [set](P& p, const Vector3Proxy& v) { (p.target().*set)(v.value()); });
}

}  // namespace fp
