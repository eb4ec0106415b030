/*
 * Registers the script members of materials, meshes, textures and sprites, one AddMembers overload
 * for each type. A member is a lambda that gets the proxy, reaches the engine object through
 * target() and converts at the border: value() or FromProxies on the way in, a proxy's
 * constructor, New or ToProxies on the way out. Where overloads take a value that must not be nil,
 * a nil fallback is added after them, because it has to be the last candidate of its name.
 * Parameters taken by pointer accept nil as a real value, while those taken by reference need an
 * object.
 */
#include "scripting/proxies/render_members.h"

#include "scripting/proxies/render_member_helpers.h"

namespace fp {

using namespace render_detail;

// Shader properties can be addressed by name or by numeric id. Apart from HasProperty, the id
// overloads turn the id into a name first and then make the same call as the name overloads, so
// both forms reach one slot. The lua state is needed only for the nil fallbacks, which are added
// outside the builder.
void AddMembers(LuaTypeBuilder<MaterialProxy>& t, const LuaState& lua) {
  using M = MatP;
  // A new material copied from the source (none: a new material of the default shader).
  t.Constructor([](M* source) {
    // A source proxy that holds no asset is treated like nil, so the dereference is reached only
    // with a material present. Otherwise the Material is copy-constructed into a new object with
    // an address, and so a hash code, of its own.
    auto copy = source && source->asset() ? std::make_shared<Material>(*source->asset()) : Material::Create();
    return std::make_shared<M>(std::move(copy));
  }, {"source"});
  t.Property("name", [](const M& m) { return m.target().name(); }, [](M& m, const std::string& n) { m.target().SetName(n); });
  // The hash comes from the address of the engine material, whereas == compares the addresses of
  // the proxies. Two proxies over one material therefore share a hash code yet compare unequal.
  t.Method("GetHashCode", [](const M& m) { return PointerHash(&m.target()); });
  t.Method("ToString", [](const M& m) { return m.ToString(); });
  // Adds the metamethods behind tostring(m) and ==. The ToString method above is a separate entry
  // for scripts that call it by name, so both are needed.
  AddIdentityMembers(t);
  t.Property("color", [](const M& m) { return C(m.target().color()); }, [](M& m, const C& c) { m.target().SetColor(c.value()); });
  // The setter takes the proxy by pointer, so nil gets through to TextureOf. Changing it to a
  // reference, as color has, would stop scripts from assigning nil here.
  t.Property("mainTexture", [](const M& m) { return TexP::New(m.target().mainTexture()); },
             [](M& m, TexP* tex) { m.target().SetMainTexture(TextureOf(tex)); });
  t.Property("mainTextureOffset", [](const M& m) { return V2(m.target().mainTextureOffset()); },
             [](M& m, const V2& v) { m.target().SetMainTextureOffset(v.value()); });
  t.Property("mainTextureScale", [](const M& m) { return V2(m.target().mainTextureScale()); },
             [](M& m, const V2& v) { m.target().SetMainTextureScale(v.value()); });
  t.Property("renderQueue", [](const M& m) { return m.target().renderQueue(); }, [](M& m, int q) { m.target().SetRenderQueue(q); });
  // A constant for every material, with no setter; the material itself is not consulted.
  t.Property("passCount", [](const M&) { return 1; });
  // The source is a reference and the name has a single overload, so its own argument check
  // reports a nil source and no fallback is added.
  t.Method("CopyPropertiesFromMaterial", [](M& m, const M& source) { m.target().CopyPropertiesFromMaterial(source.target()); }, {"mat"});
  t.Method("EnableKeyword", [](M& m, const std::string& k) { m.target().EnableKeyword(k); }, {"keyword"});
  t.Method("DisableKeyword", [](M& m, const std::string& k) { m.target().DisableKeyword(k); }, {"keyword"});
  t.Method("IsKeywordEnabled", [](const M& m, const std::string& k) { return m.target().IsKeywordEnabled(k); }, {"keyword"});
  t.Method("HasProperty", [](const M& m, const std::string& n) { return m.target().HasProperty(n); }, {"name"});
  // Passes the id straight to the material instead of going through the id-to-name lambda defined
  // below, unlike the other id overloads.
  t.Method("HasProperty", [](const M& m, int id) { return m.target().HasProperty(id); }, {"nameID"});

  // Shader-property accessors, by name and by id. A nil value argument is named by the
  // argument checks ("argument 'value' is nil") before the material is touched.
  auto name = [](int id) -> std::string { return Shader::IDToProperty(id); };
  t.Method("GetColor", [](const M& m, const std::string& n) { return C(m.target().GetColor(n)); }, {"name"});
  // The lambda captures `name` by value, since the registered member outlives this function's
  // local variables. A capture by reference would dangle as soon as AddMembers returned.
  t.Method("GetColor", [name](const M& m, int id) { return C(m.target().GetColor(name(id))); }, {"nameID"});
  t.Method("SetColor", [](M& m, const std::string& n, const C& c) { m.target().SetColor(n, c.value()); }, {"name", "value"});
  t.Method("SetColor", [name](M& m, int id, const C& c) { m.target().SetColor(name(id), c.value()); }, {"nameID", "value"});
  // The list counts self, so its positions match the Lua stack. SetColor("x", nil) has three
  // arguments: self is present, the empty name skips position two, and position three gives
  // "argument 'value' is nil". Position two is unnamed because the overloads call it 'name' and
  // 'nameID'; a nil there, with a good value, ends in the general "no overload" message.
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
  // No nil fallback follows the two SetTexture overloads, because nil is a legal value here and
  // already fits their pointer parameter.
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

// Vertex data crosses as whole arrays: a read converts the full engine array into proxies and a
// write replaces the full array. To change one vertex a script reads the table, edits it and
// assigns it back, and a loop that reads the property at each step repeats the whole conversion.
// The Set methods further down call the same engine setters as the properties.
void AddMembers(LuaTypeBuilder<MeshProxy>& t, const LuaState& lua) {
  using M = MeshP;
  // A new empty mesh, not cached: the same mesh reached later is another proxy.
  t.Constructor([] { return std::make_shared<M>(Mesh::Create()); });
  t.Property("name", [](const M& m) { return m.target().name(); }, [](M& m, const std::string& n) { m.target().SetName(n); });
  t.Method("GetHashCode", [](const M& m) { return PointerHash(&m.target()); });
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
  // Bounds are a value that scripts may overwrite; RecalculateBounds below is the call that
  // derives them again from the mesh.
  t.Property("bounds", [](const M& m) { return BoundsProxy(m.target().bounds()); },
             [](M& m, const BoundsProxy& b) { m.target().SetBounds(b.value()); });
  t.Property("subMeshCount", [](const M& m) { return m.target().subMeshCount(); }, [](M& m, int n) { m.target().SetSubMeshCount(n); });
  t.Property("vertexCount", [](const M& m) { return m.target().vertexCount(); });
  t.Property("isReadable", [](const M& m) { return m.target().isReadable(); });
  // Derived from the vertex count, not stored: an empty mesh reports 0 and a mesh with at least
  // one vertex reports 1.
  t.Property("vertexBufferCount", [](const M& m) { return m.target().vertexCount() > 0 ? 1 : 0; });
  // A constant, so a script that loops over blend shapes runs its loop zero times.
  t.Property("blendShapeCount", [](const M&) { return 0; });
  t.Method("Clear", [](M& m) { m.target().Clear(); });
  // Told apart from the form above by its argument count. The form above leaves the choice about
  // the vertex layout to the engine's own default.
  t.Method("Clear", [](M& m, bool keep) { m.target().Clear(keep); }, {"keepVertexLayout"});
  t.Method("MarkDynamic", [](M& m) { m.target().MarkDynamic(); });
  t.Method("RecalculateBounds", [](M& m) { m.target().RecalculateBounds(); });
  t.Method("RecalculateNormals", [](M& m) { m.target().RecalculateNormals(); });
  t.Method("RecalculateTangents", [](M& m) { m.target().RecalculateTangents(); });
  // Accepted so that scripts can call it, but it does nothing: the flag is ignored, and isReadable
  // gives the same answer before and after the call.
  t.Method("UploadMeshData", [](M&, bool) {}, {"markNoLongerReadable"});
  t.Method("GetIndices", [](const M& m, int sub) { return m.target().GetIndices(sub); }, {"submesh"});
  // Returns the same list as GetIndices for that submesh; the two names share one engine call.
  t.Method("GetTriangles", [](const M& m, int sub) { return m.target().GetIndices(sub); }, {"submesh"});
  // Fetches the submesh's whole index list just to measure it, so a script should keep the result
  // instead of calling this in a tight loop.
  t.Method("GetIndexCount", [](const M& m, int sub) { return static_cast<int>(m.target().GetIndices(sub).size()); }, {"submesh"});
  // The start is not stored anywhere here; it is the sum of the index counts of the submeshes that
  // come before `sub`. With submeshes of 6, 12 and 3 indices, submesh 0 starts at 0, submesh 1 at
  // 6 and submesh 2 at 18.
  t.Method("GetIndexStart", [](const M& m, int sub) {
    std::size_t start = 0;
    // The second condition keeps GetIndices within the existing submeshes. A number past the end
    // gives the total, 21 for the counts 6, 12 and 3, and a negative number skips the loop and
    // gives 0.
    for (int i = 0; i < sub && i < m.target().subMeshCount(); ++i) start += m.target().GetIndices(i).size();
    return static_cast<int>(start);
  }, {"submesh"});
  t.Method("SetTriangles", [](M& m, const std::vector<int>& tris, int sub) { m.target().SetTriangles(tris, sub); }, {"triangles", "submesh"});
  // The flag lets a script say whether the bounds are computed as part of the call. The shorter
  // overload leaves that to the engine's default.
  t.Method("SetTriangles", [](M& m, const std::vector<int>& tris, int sub, bool bounds) { m.target().SetTriangles(tris, sub, bounds); },
           {"triangles", "submesh", "calculateBounds"});
  // One list serves both overloads. Calls with three or four arguments match no list by length, so
  // the first list is used and only self and triangles are checked. SetTriangles(nil, 0) reports
  // "argument 'triangles' is nil", while a nil submesh gets the "no overload" message.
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
  // Shares its name with the form that takes only a submesh number; the table in front and the
  // extra argument select this one.
  t.Method("GetIndices", [](const M& m, std::vector<int> list, int sub) { list = m.target().GetIndices(sub); }, {"indices", "submesh"});
  t.Method("GetTriangles", [](const M& m, std::vector<int> list, int sub) { list = m.target().GetIndices(sub); }, {"triangles", "submesh"});
}

// The members here are those of the base Texture, so they serve a texture of either kind. Only the
// size setters look at the concrete class.
void AddMembers(LuaTypeBuilder<TextureProxy>& t, const LuaState&) {
  using T = TexP;
  // A proxy that wraps no texture: its instance members fail, the static ones work.
  t.Constructor([] { return std::make_shared<T>(); });
  t.Property("name", [](const T& x) { return x.target().name(); }, [](T& x, const std::string& n) { x.target().SetName(n); });
  t.Method("GetHashCode", [](const T& x) { return PointerHash(&x.target()); });
  t.Method("ToString", [](const T& x) { return x.ToString(); });
  AddIdentityMembers(t);
  // The texture's own kind decides whether a new size is accepted: a render texture takes it,
  // a pixel texture keeps its size (its pixels would be lost).
  t.Property("width", [](const T& x) { return x.target().width(); }, [](T& x, int w) {
    // SetSize takes both dimensions, so the current height is passed along: setting width 512 on a
    // 256 by 128 render texture gives 512 by 128. The pointer form of dynamic_cast yields null for
    // another kind of texture, which leads to the error instead of a bad cast.
    if (auto* rt = dynamic_cast<RenderTexture*>(&x.target())) rt->SetSize(w, rt->height());
    else throw std::runtime_error("the texture '" + x.target().name() + "' cannot change its width");
  });
  t.Property("height", [](const T& x) { return x.target().height(); }, [](T& x, int h) {
    // The mirror case: the current width is kept and only the height changes.
    if (auto* rt = dynamic_cast<RenderTexture*>(&x.target())) rt->SetSize(rt->width(), h);
    else throw std::runtime_error("the texture '" + x.target().name() + "' cannot change its height");
  });
  t.Property("anisoLevel", [](const T& x) { return x.target().anisoLevel; }, [](T& x, int a) { x.target().anisoLevel = a; });
  t.Property("texelSize", [](const T& x) {
    const Texture& tex = x.target();
    // The size of one texel as a fraction of the texture: 256 by 128 gives (0.00390625,
    // 0.0078125). A dimension of zero gives 0 rather than a division by zero.
    return V2(Vector2(tex.width() > 0 ? 1.0f / static_cast<float>(tex.width()) : 0.0f,
                      tex.height() > 0 ? 1.0f / static_cast<float>(tex.height()) : 0.0f));
  });
}

// Apart from the name, everything on a sprite is read-only for scripts: the other properties are
// registered without a setter.
void AddMembers(LuaTypeBuilder<SpriteProxy>& t, const LuaState&) {
  using S = SpriteProxy;
  // A proxy that wraps no sprite: every member fails.
  t.Constructor([] { return std::make_shared<S>(); });
  t.Property("name", [](const S& s) { return s.target().name; }, [](S& s, const std::string& n) { s.target().name = n; });
  t.Method("GetHashCode", [](const S& s) { return PointerHash(&s.target()); });
  t.Method("ToString", [](const S& s) { return s.ToString(); });
  AddIdentityMembers(t);
  // The cast to the base class gives TexP::New a shared pointer of the type it is used with
  // elsewhere. The result shares ownership with the sprite's own pointer, so the texture is not
  // duplicated.
  t.Property("texture", [](const S& s) { return TexP::New(std::static_pointer_cast<Texture>(s.target().texture)); });
  // The pivot is a fraction of the sprite's size, not a pixel position; the bounds computation
  // below depends on that.
  t.Property("pivot", [](const S& s) { return V2(s.target().pivot); });
  t.Property("border", [](const S& s) { return V4(s.target().border); });
  t.Property("pixelsPerUnit", [](const S& s) { return s.target().pixelsPerUnit; });
  // Constant, and in step with textureRectOffset below, which is always zero: scripts see each
  // sprite as unpacked and without an offset.
  t.Property("packed", [](const S&) { return false; });
  t.Property("textureRectOffset", [](const S&) { return V2(Vector2(0, 0)); });
  // The sprite's size in world units, centred so that the pivot sits at the origin.
  t.Property("bounds", [](const S& s) {
    const Sprite& sp = s.target();
    // A zero or negative pixelsPerUnit falls back to 1, which keeps the divisions below finite and
    // the size from turning negative.
    const float ppu = sp.pixelsPerUnit > 0.0f ? sp.pixelsPerUnit : 1.0f;
    Vector3 size(sp.rect.width / ppu, sp.rect.height / ppu, 0.0f);
    // A 200 by 100 pixel sprite at 100 pixels per unit is 2 by 1 units. With pivot (0.5, 0) the
    // centre is (0, 0.5), so the box spans y from 0 to 1 and the pivot lies at the origin. A pivot
    // of (0.5, 0.5) puts the centre itself there.
    Vector3 center((0.5f - sp.pivot.x) * size.x, (0.5f - sp.pivot.y) * size.y, 0.0f);
    return BoundsProxy(Bounds(center, size));
  });
}

}  // namespace fp
