#include "scripting/proxies/render_members.h"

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

namespace fp {

namespace {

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

std::vector<std::shared_ptr<MatP>> MaterialTable(const std::vector<std::shared_ptr<Material>>& list) {
  std::vector<std::shared_ptr<MatP>> out;
  out.reserve(list.size());
  for (const auto& m : list) out.push_back(MatP::New(m));
  return out;
}
// A table of materials assigned back: the proxies' materials in table order (nil entries end the
// table, as a script table's length does).
std::vector<std::shared_ptr<Material>> Materials(const std::vector<MatP*>& table) {
  std::vector<std::shared_ptr<Material>> out;
  out.reserve(table.size());
  for (MatP* m : table) out.push_back(m ? m->asset() : nullptr);
  return out;
}
std::shared_ptr<Material> MaterialOf(const MatP* m) { return m ? m->asset() : nullptr; }
std::shared_ptr<Mesh> MeshOf(const MeshP* m) { return m ? m->asset() : nullptr; }
std::shared_ptr<Texture> TextureOf(const TexP* t) { return t ? t->asset() : nullptr; }

double HashOf(const void* p) { return static_cast<double>(std::hash<const void*>()(p) & 0x7FFFFFFF); }

// ---- Renderers ----

// The members every renderer type carries as its own.
template <class P>
void AddRendererMembers(LuaTypeBuilder<P>& t) {
  t.Property("enabled", [](const P& p) { return p.target().enabled(); }, [](P& p, bool on) { p.target().SetEnabled(on); });
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().gameObject()->transform()); });
  t.Property("name", [](const P& p) { return p.target().gameObject()->name(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetName(n); });
  t.Property("tag", [](const P& p) { return p.target().gameObject()->tag(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetTag(n); });
  t.Method("CompareTag", [](const P& p, const std::string& tag) { return p.target().gameObject()->CompareTag(tag); }, {"tag"});
  t.Method("GetHashCode", [](const P& p) { return HashOf(&p.target()); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);

  t.Property("bounds", [](const P& p) { return BoundsProxy(p.target().bounds()); });
  t.Property("isVisible", [](const P& p) { return p.target().isVisible(); });
  t.Property("isPartOfStaticBatch", [](const P&) { return false; });
  t.Property("localToWorldMatrix", [](const P& p) { return Matrix4x4Proxy(p.target().gameObject()->transform()->localToWorldMatrix()); });
  t.Property("worldToLocalMatrix", [](const P& p) { return Matrix4x4Proxy(p.target().gameObject()->transform()->worldToLocalMatrix()); });
  t.Property("receiveShadows", [](const P& p) { return p.target().receiveShadows; }, [](P& p, bool v) { p.target().receiveShadows = v; });
  t.Property("sortingOrder", [](const P& p) { return p.target().sortingOrder; }, [](P& p, int v) { p.target().sortingOrder = v; });
  // The renderer's own material instances, and the assets it shares with others.
  t.Property("material", [](const P& p) { return MatP::New(p.target().material()); },
             [](P& p, MatP* m) { p.target().SetMaterial(MaterialOf(m)); });
  t.Property("materials", [](const P& p) { return MaterialTable(p.target().materials()); },
             [](P& p, const std::vector<MatP*>& table) { p.target().SetSharedMaterials(Materials(table)); });
  t.Property("sharedMaterial", [](const P& p) { return MatP::New(p.target().sharedMaterial()); },
             [](P& p, MatP* m) { p.target().SetSharedMaterial(MaterialOf(m)); });
  t.Property("sharedMaterials", [](const P& p) { return MaterialTable(p.target().sharedMaterials()); },
             [](P& p, const std::vector<MatP*>& table) { p.target().SetSharedMaterials(Materials(table)); });
}

}  // namespace

void AddMembers(LuaTypeBuilder<RendererProxy>& t, const LuaState&) { AddRendererMembers(t); }

void AddMembers(LuaTypeBuilder<MeshRendererProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  AddRendererMembers(t);
  // The second vertex stream a mesh renderer may draw with; kept on the object's mesh filter
  // side by no engine member, so it is the renderer's mesh filter's mesh when it has one.
}

void AddMembers(LuaTypeBuilder<SkinnedMeshRendererProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  using S = SkinnedMeshRendererProxy;
  AddRendererMembers(t);
  t.Property("bones",
             [](const S& s) {
               std::vector<std::shared_ptr<TransformProxy>> out;
               for (const Ref<Transform>& b : s.target().bones) out.push_back(TransformProxy::New(b.get()));
               return out;
             },
             [](S& s, const std::vector<TransformProxy*>& table) {
               std::vector<Ref<Transform>> bones;
               for (TransformProxy* b : table) bones.emplace_back(b ? &b->target() : nullptr);
               s.target().bones = std::move(bones);
             });
  t.Property("rootBone", [](const S& s) { return TransformProxy::New(s.target().rootBone.get()); },
             [](S& s, TransformProxy* b) { s.target().rootBone = Ref<Transform>(b ? &b->target() : nullptr); });
  t.Property("localBounds", [](const S& s) { return BoundsProxy(s.target().localBounds); },
             [](S& s, const BoundsProxy& b) { s.target().localBounds = b.value(); });
  t.Property("sharedMesh", [](const S& s) { return MeshP::New(s.target().sharedMesh()); },
             [](S& s, MeshP* m) { s.target().SetSharedMesh(MeshOf(m)); });
  t.Property("updateWhenOffscreen", [](const S& s) { return s.target().updateWhenOffscreen; },
             [](S& s, bool v) { s.target().updateWhenOffscreen = v; });
  t.Method("BakeMesh", [](const S& s, MeshP* m) { s.target().BakeMesh(m ? m->target() : *Mesh::Create()); }, {"mesh"});
  t.Method("GetBlendShapeWeight", [](const S& s, int index) { return s.target().GetBlendShapeWeight(index); }, {"index"});
  t.Method("SetBlendShapeWeight", [](S& s, int index, float w) { s.target().SetBlendShapeWeight(index, w); }, {"index", "value"});
}

void AddMembers(LuaTypeBuilder<LineRendererProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  using L = LineRendererProxy;
  AddRendererMembers(t);
  t.Property("startColor", [](const L& l) { return C(l.target().startColor); }, [](L& l, const C& c) { l.target().startColor = c.value(); });
  t.Property("endColor", [](const L& l) { return C(l.target().endColor); }, [](L& l, const C& c) { l.target().endColor = c.value(); });
  t.Property("startWidth", [](const L& l) { return l.target().startWidth; }, [](L& l, float w) { l.target().startWidth = w; });
  t.Property("endWidth", [](const L& l) { return l.target().endWidth; }, [](L& l, float w) { l.target().endWidth = w; });
  t.Property("widthMultiplier", [](const L& l) { return l.target().widthMultiplier; }, [](L& l, float w) { l.target().widthMultiplier = w; });
  t.Property("loop", [](const L& l) { return l.target().loop; }, [](L& l, bool v) { l.target().loop = v; });
  t.Property("useWorldSpace", [](const L& l) { return l.target().useWorldSpace; }, [](L& l, bool v) { l.target().useWorldSpace = v; });
  t.Property("positionCount", [](const L& l) { return l.target().positionCount(); }, [](L& l, int n) { l.target().SetPositionCount(n); });
  // Zero-based point numbers; table key 1 is point 0.
  t.Method("GetPosition", [](const L& l, int index) { return V3(l.target().GetPosition(index)); }, {"index"});
  t.Method("SetPosition", [](L& l, int index, const V3& p) { l.target().SetPosition(index, p.value()); }, {"index", "position"});
  t.Method("SetPositions", [](L& l, const std::vector<V3>& points) { l.target().SetPositions(FromProxies<Vector3>(points)); }, {"positions"});
  // The points go into a list made from the script's table, which is dropped; the count is the
  // number of points written.
  t.Method("GetPositions", [](const L& l, std::vector<V3> list) {
    const std::vector<Vector3>& points = l.target().positions();
    const std::size_t n = std::min(list.size(), points.size());
    for (std::size_t i = 0; i < n; ++i) list[i] = V3(points[i]);
    return static_cast<int>(n);
  }, {"positions"});
}

void AddMembers(LuaTypeBuilder<ParticleSystemProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  using P = ParticleSystemProxy;
  // A particle system is no switchable behaviour for scripts: no `enabled`.
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().gameObject()->transform()); });
  t.Property("name", [](const P& p) { return p.target().gameObject()->name(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetName(n); });
  t.Property("tag", [](const P& p) { return p.target().gameObject()->tag(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetTag(n); });
  t.Method("CompareTag", [](const P& p, const std::string& tag) { return p.target().gameObject()->CompareTag(tag); }, {"tag"});
  t.Method("GetHashCode", [](const P& p) { return HashOf(&p.target()); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);
  t.Property("isPlaying", [](const P& p) { return p.target().isPlaying(); });
  t.Property("isPaused", [](const P& p) { return p.target().isPaused(); });
  t.Property("isStopped", [](const P& p) { return p.target().isStopped(); });
  t.Property("isEmitting", [](const P& p) { return p.target().isPlaying() && p.target().emissionEnabled; });
  t.Property("particleCount", [](const P& p) { return p.target().particleCount(); });
  t.Property("time", [](const P& p) { return p.target().time(); });
  t.Property("randomSeed", [](const P& p) { return static_cast<double>(p.target().randomSeed); },
             [](P& p, double seed) { p.target().randomSeed = static_cast<uint32_t>(static_cast<int64_t>(seed)); });
  t.Method("Play", [](P& p) { p.target().Play(); });
  t.Method("Play", [](P& p, bool children) { p.target().Play(children); }, {"withChildren"});
  t.Method("Stop", [](P& p) { p.target().Stop(); });
  t.Method("Stop", [](P& p, bool children) { p.target().Stop(children); }, {"withChildren"});
  t.Method("Pause", [](P& p) { p.target().Pause(); });
  t.Method("Pause", [](P& p, bool children) { p.target().Pause(children); }, {"withChildren"});
  t.Method("Clear", [](P& p) { p.target().Clear(); });
  t.Method("Clear", [](P& p, bool children) { p.target().Clear(children); }, {"withChildren"});
  t.Method("IsAlive", [](const P& p) { return p.target().IsAlive(); });
  t.Method("IsAlive", [](const P& p, bool) { return p.target().IsAlive(); }, {"withChildren"});
  t.Method("Emit", [](P& p, int count) { p.target().Emit(count); }, {"count"});
  // The fixed time step flag is accepted; the engine's simulation always steps at a fixed rate.
  t.Method("Simulate", [](P& p, float time) { p.target().Simulate(time); }, {"t"});
  t.Method("Simulate", [](P& p, float time, bool children) { p.target().Simulate(time, children); }, {"t", "withChildren"});
  t.Method("Simulate", [](P& p, float time, bool children, bool restart) { p.target().Simulate(time, children, restart); },
           {"t", "withChildren", "restart"});
  t.Method("Simulate", [](P& p, float time, bool children, bool restart, bool) { p.target().Simulate(time, children, restart); },
           {"t", "withChildren", "restart", "fixedTimeStep"});
}

void AddMembers(LuaTypeBuilder<MaterialProxy>& t, const LuaState& lua) {
  using M = MatP;
  // A new material copied from the source (none: a new material of the default shader).
  t.Constructor([](M* source) {
    auto copy = source && source->asset() ? std::make_shared<Material>(*source->asset()) : Material::Create();
    return std::make_shared<M>(std::move(copy));
  }, {"source"});
  t.Property("name", [](const M& m) { return m.target().name(); }, [](M& m, const std::string& n) { m.target().SetName(n); });
  t.Method("GetHashCode", [](const M& m) { return HashOf(&m.target()); });
  t.Method("ToString", [](const M& m) { return m.ToString(); });
  AddIdentityMembers(t);
  t.Property("color", [](const M& m) { return C(m.target().color()); }, [](M& m, const C& c) { m.target().SetColor(c.value()); });
  t.Property("mainTexture", [](const M& m) { return TexP::New(m.target().mainTexture()); },
             [](M& m, TexP* tex) { m.target().SetMainTexture(TextureOf(tex)); });
  t.Property("mainTextureOffset", [](const M& m) { return V2(m.target().mainTextureOffset()); },
             [](M& m, const V2& v) { m.target().SetMainTextureOffset(v.value()); });
  t.Property("mainTextureScale", [](const M& m) { return V2(m.target().mainTextureScale()); },
             [](M& m, const V2& v) { m.target().SetMainTextureScale(v.value()); });
  t.Property("renderQueue", [](const M& m) { return m.target().renderQueue(); }, [](M& m, int q) { m.target().SetRenderQueue(q); });
  t.Property("passCount", [](const M&) { return 1; });
  t.Method("CopyPropertiesFromMaterial", [](M& m, const M& source) { m.target().CopyPropertiesFromMaterial(source.target()); }, {"mat"});
  t.Method("EnableKeyword", [](M& m, const std::string& k) { m.target().EnableKeyword(k); }, {"keyword"});
  t.Method("DisableKeyword", [](M& m, const std::string& k) { m.target().DisableKeyword(k); }, {"keyword"});
  t.Method("IsKeywordEnabled", [](const M& m, const std::string& k) { return m.target().IsKeywordEnabled(k); }, {"keyword"});
  t.Method("HasProperty", [](const M& m, const std::string& n) { return m.target().HasProperty(n); }, {"name"});
  t.Method("HasProperty", [](const M& m, int id) { return m.target().HasProperty(id); }, {"nameID"});

  // Shader-property accessors, by name and by id. A nil value argument is named by the
  // argument checks ("argument 'value' is nil") before the material is touched.
  auto name = [](int id) -> std::string { return Shader::IDToProperty(id); };
  t.Method("GetColor", [](const M& m, const std::string& n) { return C(m.target().GetColor(n)); }, {"name"});
  t.Method("GetColor", [name](const M& m, int id) { return C(m.target().GetColor(name(id))); }, {"nameID"});
  t.Method("SetColor", [](M& m, const std::string& n, const C& c) { m.target().SetColor(n, c.value()); }, {"name", "value"});
  t.Method("SetColor", [name](M& m, int id, const C& c) { m.target().SetColor(name(id), c.value()); }, {"nameID", "value"});
  AddNilFallback<M>(lua, MemberKind::Method, "SetColor", {{"self", "", "value"}});
  t.Method("GetFloat", [](const M& m, const std::string& n) { return m.target().GetFloat(n); }, {"name"});
  t.Method("GetFloat", [name](const M& m, int id) { return m.target().GetFloat(name(id)); }, {"nameID"});
  t.Method("SetFloat", [](M& m, const std::string& n, float v) { m.target().SetFloat(n, v); }, {"name", "value"});
  t.Method("SetFloat", [name](M& m, int id, float v) { m.target().SetFloat(name(id), v); }, {"nameID", "value"});
  t.Method("GetInt", [](const M& m, const std::string& n) { return m.target().GetInt(n); }, {"name"});
  t.Method("GetInt", [name](const M& m, int id) { return m.target().GetInt(name(id)); }, {"nameID"});
  t.Method("SetInt", [](M& m, const std::string& n, int v) { m.target().SetInt(n, v); }, {"name", "value"});
  t.Method("SetInt", [name](M& m, int id, int v) { m.target().SetInt(name(id), v); }, {"nameID", "value"});
  t.Method("GetVector", [](const M& m, const std::string& n) { return V4(m.target().GetVector(n)); }, {"name"});
  t.Method("GetVector", [name](const M& m, int id) { return V4(m.target().GetVector(name(id))); }, {"nameID"});
  t.Method("SetVector", [](M& m, const std::string& n, const V4& v) { m.target().SetVector(n, v.value()); }, {"name", "value"});
  t.Method("SetVector", [name](M& m, int id, const V4& v) { m.target().SetVector(name(id), v.value()); }, {"nameID", "value"});
  AddNilFallback<M>(lua, MemberKind::Method, "SetVector", {{"self", "", "value"}});
  // nil passes no texture (it clears the slot).
  t.Method("GetTexture", [](const M& m, const std::string& n) { return TexP::New(m.target().GetTexture(n)); }, {"name"});
  t.Method("GetTexture", [name](const M& m, int id) { return TexP::New(m.target().GetTexture(name(id))); }, {"nameID"});
  t.Method("SetTexture", [](M& m, const std::string& n, TexP* tex) { m.target().SetTexture(n, TextureOf(tex)); }, {"name", "value"});
  t.Method("SetTexture", [name](M& m, int id, TexP* tex) { m.target().SetTexture(name(id), TextureOf(tex)); }, {"nameID", "value"});
  t.Method("GetTextureOffset", [](const M& m, const std::string& n) { return V2(m.target().GetTextureOffset(n)); }, {"name"});
  t.Method("GetTextureOffset", [name](const M& m, int id) { return V2(m.target().GetTextureOffset(name(id))); }, {"nameID"});
  t.Method("SetTextureOffset", [](M& m, const std::string& n, const V2& v) { m.target().SetTextureOffset(n, v.value()); }, {"name", "value"});
  t.Method("SetTextureOffset", [name](M& m, int id, const V2& v) { m.target().SetTextureOffset(name(id), v.value()); }, {"nameID", "value"});
  AddNilFallback<M>(lua, MemberKind::Method, "SetTextureOffset", {{"self", "", "value"}});
  t.Method("GetTextureScale", [](const M& m, const std::string& n) { return V2(m.target().GetTextureScale(n)); }, {"name"});
  t.Method("GetTextureScale", [name](const M& m, int id) { return V2(m.target().GetTextureScale(name(id))); }, {"nameID"});
  t.Method("SetTextureScale", [](M& m, const std::string& n, const V2& v) { m.target().SetTextureScale(n, v.value()); }, {"name", "value"});
  t.Method("SetTextureScale", [name](M& m, int id, const V2& v) { m.target().SetTextureScale(name(id), v.value()); }, {"nameID", "value"});
  AddNilFallback<M>(lua, MemberKind::Method, "SetTextureScale", {{"self", "", "value"}});
}

void AddMembers(LuaTypeBuilder<MeshProxy>& t, const LuaState& lua) {
  using M = MeshP;
  // A new empty mesh, not cached: the same mesh reached later is another proxy.
  t.Constructor([] { return std::make_shared<M>(Mesh::Create()); });
  t.Property("name", [](const M& m) { return m.target().name(); }, [](M& m, const std::string& n) { m.target().SetName(n); });
  t.Method("GetHashCode", [](const M& m) { return HashOf(&m.target()); });
  t.Method("ToString", [](const M& m) { return m.ToString(); });
  AddIdentityMembers(t);
  t.Property("vertices", [](const M& m) { return ToProxies<V3>(m.target().vertices()); },
             [](M& m, const std::vector<V3>& v) { m.target().SetVertices(FromProxies<Vector3>(v)); });
  t.Property("normals", [](const M& m) { return ToProxies<V3>(m.target().normals()); },
             [](M& m, const std::vector<V3>& v) { m.target().SetNormals(FromProxies<Vector3>(v)); });
  t.Property("uv", [](const M& m) { return ToProxies<V2>(m.target().uv()); },
             [](M& m, const std::vector<V2>& v) { m.target().SetUV(FromProxies<Vector2>(v)); });
  t.Property("colors", [](const M& m) { return ToProxies<C>(m.target().colors()); },
             [](M& m, const std::vector<C>& v) { m.target().SetColors(FromProxies<Color>(v)); });
  t.Property("tangents", [](const M& m) { return ToProxies<V4>(m.target().tangents()); },
             [](M& m, const std::vector<V4>& v) { m.target().SetTangents(FromProxies<Vector4>(v)); });
  t.Property("bindposes", [](const M& m) { return ToProxies<Matrix4x4Proxy>(m.target().bindposes()); },
             [](M& m, const std::vector<Matrix4x4Proxy>& v) { m.target().SetBindposes(FromProxies<Matrix4x4>(v)); });
  // Zero-based vertex numbers; only the table's keys start at 1.
  t.Property("triangles", [](const M& m) { return m.target().triangles(); },
             [](M& m, const std::vector<int>& tris) { m.target().SetTriangles(tris); });
  t.Property("bounds", [](const M& m) { return BoundsProxy(m.target().bounds()); },
             [](M& m, const BoundsProxy& b) { m.target().SetBounds(b.value()); });
  t.Property("subMeshCount", [](const M& m) { return m.target().subMeshCount(); }, [](M& m, int n) { m.target().SetSubMeshCount(n); });
  t.Property("vertexCount", [](const M& m) { return m.target().vertexCount(); });
  t.Property("isReadable", [](const M& m) { return m.target().isReadable(); });
  t.Property("vertexBufferCount", [](const M& m) { return m.target().vertexCount() > 0 ? 1 : 0; });
  t.Property("blendShapeCount", [](const M&) { return 0; });
  t.Method("Clear", [](M& m) { m.target().Clear(); });
  t.Method("Clear", [](M& m, bool keep) { m.target().Clear(keep); }, {"keepVertexLayout"});
  t.Method("MarkDynamic", [](M& m) { m.target().MarkDynamic(); });
  t.Method("RecalculateBounds", [](M& m) { m.target().RecalculateBounds(); });
  t.Method("RecalculateNormals", [](M& m) { m.target().RecalculateNormals(); });
  t.Method("RecalculateTangents", [](M& m) { m.target().RecalculateTangents(); });
  t.Method("UploadMeshData", [](M&, bool) {}, {"markNoLongerReadable"});
  t.Method("GetIndices", [](const M& m, int sub) { return m.target().GetIndices(sub); }, {"submesh"});
  t.Method("GetTriangles", [](const M& m, int sub) { return m.target().GetIndices(sub); }, {"submesh"});
  t.Method("GetIndexCount", [](const M& m, int sub) { return static_cast<int>(m.target().GetIndices(sub).size()); }, {"submesh"});
  t.Method("GetIndexStart", [](const M& m, int sub) {
    std::size_t start = 0;
    for (int i = 0; i < sub && i < m.target().subMeshCount(); ++i) start += m.target().GetIndices(i).size();
    return static_cast<int>(start);
  }, {"submesh"});
  t.Method("SetTriangles", [](M& m, const std::vector<int>& tris, int sub) { m.target().SetTriangles(tris, sub); }, {"triangles", "submesh"});
  t.Method("SetTriangles", [](M& m, const std::vector<int>& tris, int sub, bool bounds) { m.target().SetTriangles(tris, sub, bounds); },
           {"triangles", "submesh", "calculateBounds"});
  AddNilFallback<M>(lua, MemberKind::Method, "SetTriangles", {{"self", "triangles"}});
  t.Method("SetVertices", [](M& m, const std::vector<V3>& v) { m.target().SetVertices(FromProxies<Vector3>(v)); }, {"inVertices"});
  t.Method("SetNormals", [](M& m, const std::vector<V3>& v) { m.target().SetNormals(FromProxies<Vector3>(v)); }, {"inNormals"});
  t.Method("SetColors", [](M& m, const std::vector<C>& v) { m.target().SetColors(FromProxies<Color>(v)); }, {"inColors"});
  t.Method("SetTangents", [](M& m, const std::vector<V4>& v) { m.target().SetTangents(FromProxies<Vector4>(v)); }, {"inTangents"});
  // Only channel 0 is kept by the engine's mesh; other channels are accepted and dropped.
  t.Method("SetUVs", [](M& m, int channel, const std::vector<V2>& v) {
    if (channel == 0) m.target().SetUV(FromProxies<Vector2>(v));
  }, {"channel", "uvs"});
  // The fill-in forms write into a list made from the script's table, then drop it: the
  // script's table is never changed.
  t.Method("GetVertices", [](const M& m, std::vector<V3> list) { list = ToProxies<V3>(m.target().vertices()); }, {"vertices"});
  t.Method("GetNormals", [](const M& m, std::vector<V3> list) { list = ToProxies<V3>(m.target().normals()); }, {"normals"});
  t.Method("GetColors", [](const M& m, std::vector<C> list) { list = ToProxies<C>(m.target().colors()); }, {"colors"});
  t.Method("GetTangents", [](const M& m, std::vector<V4> list) { list = ToProxies<V4>(m.target().tangents()); }, {"tangents"});
  t.Method("GetBindposes", [](const M& m, std::vector<Matrix4x4Proxy> list) { list = ToProxies<Matrix4x4Proxy>(m.target().bindposes()); },
           {"bindposes"});
  t.Method("GetUVs", [](const M& m, int channel, std::vector<V2> list) {
    if (channel == 0) list = ToProxies<V2>(m.target().uv());
  }, {"channel", "uvs"});
  t.Method("GetIndices", [](const M& m, std::vector<int> list, int sub) { list = m.target().GetIndices(sub); }, {"indices", "submesh"});
  t.Method("GetTriangles", [](const M& m, std::vector<int> list, int sub) { list = m.target().GetIndices(sub); }, {"triangles", "submesh"});
}

void AddMembers(LuaTypeBuilder<TextureProxy>& t, const LuaState&) {
  using T = TexP;
  // A proxy that wraps no texture: its instance members fail, the static ones work.
  t.Constructor([] { return std::make_shared<T>(); });
  t.Property("name", [](const T& x) { return x.target().name(); }, [](T& x, const std::string& n) { x.target().SetName(n); });
  t.Method("GetHashCode", [](const T& x) { return HashOf(&x.target()); });
  t.Method("ToString", [](const T& x) { return x.ToString(); });
  AddIdentityMembers(t);
  // The texture's own kind decides whether a new size is accepted: a render texture takes it,
  // a pixel texture keeps its size (its pixels would be lost).
  t.Property("width", [](const T& x) { return x.target().width(); }, [](T& x, int w) {
    if (auto* rt = dynamic_cast<RenderTexture*>(&x.target())) rt->SetSize(w, rt->height());
    else throw std::runtime_error("the texture '" + x.target().name() + "' cannot change its width");
  });
  t.Property("height", [](const T& x) { return x.target().height(); }, [](T& x, int h) {
    if (auto* rt = dynamic_cast<RenderTexture*>(&x.target())) rt->SetSize(rt->width(), h);
    else throw std::runtime_error("the texture '" + x.target().name() + "' cannot change its height");
  });
  t.Property("anisoLevel", [](const T& x) { return x.target().anisoLevel; }, [](T& x, int a) { x.target().anisoLevel = a; });
  t.Property("texelSize", [](const T& x) {
    const Texture& tex = x.target();
    return V2(Vector2(tex.width() > 0 ? 1.0f / static_cast<float>(tex.width()) : 0.0f,
                      tex.height() > 0 ? 1.0f / static_cast<float>(tex.height()) : 0.0f));
  });
}

void AddMembers(LuaTypeBuilder<SpriteProxy>& t, const LuaState&) {
  using S = SpriteProxy;
  // A proxy that wraps no sprite: every member fails.
  t.Constructor([] { return std::make_shared<S>(); });
  t.Property("name", [](const S& s) { return s.target().name; }, [](S& s, const std::string& n) { s.target().name = n; });
  t.Method("GetHashCode", [](const S& s) { return HashOf(&s.target()); });
  t.Method("ToString", [](const S& s) { return s.ToString(); });
  AddIdentityMembers(t);
  t.Property("texture", [](const S& s) { return TexP::New(std::static_pointer_cast<Texture>(s.target().texture)); });
  t.Property("pivot", [](const S& s) { return V2(s.target().pivot); });
  t.Property("border", [](const S& s) { return V4(s.target().border); });
  t.Property("pixelsPerUnit", [](const S& s) { return s.target().pixelsPerUnit; });
  t.Property("packed", [](const S&) { return false; });
  t.Property("textureRectOffset", [](const S&) { return V2(Vector2(0, 0)); });
  // The sprite's size in world units, centred so that the pivot sits at the origin.
  t.Property("bounds", [](const S& s) {
    const Sprite& sp = s.target();
    const float ppu = sp.pixelsPerUnit > 0.0f ? sp.pixelsPerUnit : 1.0f;
    Vector3 size(sp.rect.width / ppu, sp.rect.height / ppu, 0.0f);
    Vector3 center((0.5f - sp.pivot.x) * size.x, (0.5f - sp.pivot.y) * size.y, 0.0f);
    return BoundsProxy(Bounds(center, size));
  });
}

void InstallRenderConverters(const LuaState& lua) {
  lua.SetHostConverter<std::shared_ptr<Material>>([](LuaStack& s, const std::shared_ptr<Material>& m) {
    LuaConvert<std::shared_ptr<MatP>>::Push(s, MatP::New(m));
  });
  lua.SetHostConverter<std::shared_ptr<Mesh>>([](LuaStack& s, const std::shared_ptr<Mesh>& m) {
    LuaConvert<std::shared_ptr<MeshP>>::Push(s, MeshP::New(m));
  });
  lua.SetHostConverter<Renderer*>([](LuaStack& s, Renderer* const& r) {
    LuaConvert<std::shared_ptr<RendererProxy>>::Push(s, RendererProxy::New(r));
  });
}

}  // namespace fp
