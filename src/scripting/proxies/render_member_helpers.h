#pragma once
// Helpers the render member files share (render_members.cpp, material_members.cpp).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "engine/render/shader.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting/proxies/value_type_proxies.h"
#include "scripting/proxies/render_proxies.h"

namespace fp::render_detail {

using V2 = Vector2Proxy;
using V3 = Vector3Proxy;
using V4 = Vector4Proxy;
using C = ColorProxy;
using MatP = MaterialProxy;
using MeshP = MeshProxy;
using TexP = TextureProxy;
using lua_detail::MemberKind;

// Engine lists cross as new tables of new value proxies, and back.
template <class P, class T>
std::vector<P> ToProxies(const std::vector<T>& values) {
  std::vector<P> out;
  out.reserve(values.size());
  for (const T& v : values) out.emplace_back(v);
  return out;
}
template <class T, class P>
std::vector<T> FromProxies(const std::vector<P>& proxies) {
  std::vector<T> out;
  out.reserve(proxies.size());
  for (const P& p : proxies) out.push_back(p.value());
  return out;
}

inline std::vector<std::shared_ptr<MatP>> MaterialTable(const std::vector<std::shared_ptr<Material>>& list) {
  std::vector<std::shared_ptr<MatP>> out;
  out.reserve(list.size());
  for (const auto& m : list) out.push_back(MatP::New(m));
  return out;
}
// A table of materials assigned back: the proxies' materials in table order (nil entries end the
// table, as a script table's length does).
inline std::vector<std::shared_ptr<Material>> Materials(const std::vector<MatP*>& table) {
  std::vector<std::shared_ptr<Material>> out;
  out.reserve(table.size());
  for (MatP* m : table) out.push_back(m ? m->asset() : nullptr);
  return out;
}
inline std::shared_ptr<Material> MaterialOf(const MatP* m) { return m ? m->asset() : nullptr; }
inline std::shared_ptr<Mesh> MeshOf(const MeshP* m) { return m ? m->asset() : nullptr; }
inline std::shared_ptr<Texture> TextureOf(const TexP* t) { return t ? t->asset() : nullptr; }


}  // namespace fp::render_detail
