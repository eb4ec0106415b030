#include "scripting/proxies/value_type_members.h"

#include <cstdio>

#include "scripting/proxies/member_helpers.h"

namespace fp {

std::string Vector3Proxy::ToString() const {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(_value.x), static_cast<double>(_value.y),
                static_cast<double>(_value.z));
  return text;
}

void AddMembers(LuaTypeBuilder<Vector3Proxy>& t, const LuaState&) {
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

void InstallValueTypeConverters(const LuaState& lua) {
  lua.SetHostConverter<Vector3>([](LuaStack& s, const Vector3& v) { LuaConvert<Vector3Proxy>::Push(s, Vector3Proxy(v)); });
}

}  // namespace fp
