/*
 * Defines what scripts can read, set and call on renderers and particle systems, and how engine
 * materials, meshes and renderers turn into proxies when they cross into a script. RegisterClass
 * in registrar.cpp picks an AddMembers overload by the builder's type, and the four renderer
 * overloads share one template for their common members. The lambdas reach the engine object
 * through target(), so a script's change lands in the engine and not in the proxy. On the way out,
 * engine objects are wrapped with New; on the way in, a null proxy becomes a null pointer or an
 * empty reference.
 */
#include "scripting/proxies/render_members.h"

#include "scripting/proxies/render_member_helpers.h"

namespace fp {

using namespace render_detail;

namespace {

// ---- Renderers ----

// The members every renderer type carries as its own.
template <class P>
void AddRendererMembers(LuaTypeBuilder<P>& t) {
  t.Property("enabled", [](const P& p) { return p.target().enabled(); }, [](P& p, bool on) { p.target().SetEnabled(on); });
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().gameObject()->transform()); });
  // Name and tag belong to the game object, not the renderer, so setting them here changes them
  // for every component on that object.
  t.Property("name", [](const P& p) { return p.target().gameObject()->name(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetName(n); });
  t.Property("tag", [](const P& p) { return p.target().gameObject()->tag(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetTag(n); });
  t.Method("CompareTag", [](const P& p, const std::string& tag) { return p.target().gameObject()->CompareTag(tag); }, {"tag"});
  // The hash comes from the engine object's address and not the proxy's, so two proxies over the
  // same renderer give the same number.
  t.Method("GetHashCode", [](const P& p) { return PointerHash(&p.target()); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  // RegisterClass adds the identity members itself only for reference classes that have no
  // AddMembers overload. A class with its own overload never reaches that branch, so the call has
  // to be made here.
  AddIdentityMembers(t);

  t.Property("bounds", [](const P& p) { return BoundsProxy(p.target().bounds()); });
  t.Property("isVisible", [](const P& p) { return p.target().isVisible(); });
  // A constant answer that doesn't look at the renderer; scripts that ask get a boolean and not a
  // missing member.
  t.Property("isPartOfStaticBatch", [](const P&) { return false; });
  // Both matrices are read from the game object's transform, so they follow the object and can't
  // be set through the renderer.
  t.Property("localToWorldMatrix", [](const P& p) { return Matrix4x4Proxy(p.target().gameObject()->transform()->localToWorldMatrix()); });
  t.Property("worldToLocalMatrix", [](const P& p) { return Matrix4x4Proxy(p.target().gameObject()->transform()->worldToLocalMatrix()); });
  t.Property("receiveShadows", [](const P& p) { return p.target().receiveShadows; }, [](P& p, bool v) { p.target().receiveShadows = v; });
  t.Property("sortingOrder", [](const P& p) { return p.target().sortingOrder; }, [](P& p, int v) { p.target().sortingOrder = v; });
  // The renderer's own material instances, and the assets it shares with others.
  t.Property("material", [](const P& p) { return MatP::New(p.target().material()); },
             [](P& p, MatP* m) { p.target().SetMaterial(MaterialOf(m)); });
  // Reading builds a new table each time. Replacing an entry in it changes only that table; the
  // script must assign the whole table back for the renderer to see it. Assigning goes through the
  // same engine call as sharedMaterials, whereas reading goes through the instance list.
  t.Property("materials", [](const P& p) { return MaterialTable(p.target().materials()); },
             [](P& p, const std::vector<MatP*>& table) { p.target().SetSharedMaterials(Materials(table)); });
  // Assigning nil passes a null material on to the engine, through MaterialOf.
  t.Property("sharedMaterial", [](const P& p) { return MatP::New(p.target().sharedMaterial()); },
             [](P& p, MatP* m) { p.target().SetSharedMaterial(MaterialOf(m)); });
  t.Property("sharedMaterials", [](const P& p) { return MaterialTable(p.target().sharedMaterials()); },
             [](P& p, const std::vector<MatP*>& table) { p.target().SetSharedMaterials(Materials(table)); });
}

}  // namespace


// The one overload here without a component constructor: the general renderer type gets the shared
// members and nothing else.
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
               // A new list on each read, so as with the material tables, a changed entry takes
               // effect only when the table is assigned back.
               std::vector<std::shared_ptr<TransformProxy>> out;
               for (const Ref<Transform>& b : s.target().bones) out.push_back(TransformProxy::New(b.get()));
               return out;
             },
             [](S& s, const std::vector<TransformProxy*>& table) {
               std::vector<Ref<Transform>> bones;
               // A null entry becomes an empty reference and is not dropped. Bones are found by
               // index, so leaving one out would shift all those after it.
               for (TransformProxy* b : table) bones.emplace_back(b ? &b->target() : nullptr);
               // The new list is complete before it replaces the old one; bones are never appended
               // to or merged with those already set.
               s.target().bones = std::move(bones);
             });
  // Assigning nil stores an empty reference, which leaves the renderer without a root bone.
  t.Property("rootBone", [](const S& s) { return TransformProxy::New(s.target().rootBone.get()); },
             [](S& s, TransformProxy* b) { s.target().rootBone = Ref<Transform>(b ? &b->target() : nullptr); });
  // Unlike the shared `bounds`, which has no setter, this box is a field of the skinned renderer
  // that scripts can write.
  t.Property("localBounds", [](const S& s) { return BoundsProxy(s.target().localBounds); },
             [](S& s, const BoundsProxy& b) { s.target().localBounds = b.value(); });
  t.Property("sharedMesh", [](const S& s) { return MeshP::New(s.target().sharedMesh()); },
             [](S& s, MeshP* m) { s.target().SetSharedMesh(MeshOf(m)); });
  t.Property("updateWhenOffscreen", [](const S& s) { return s.target().updateWhenOffscreen; },
             [](S& s, bool v) { s.target().updateWhenOffscreen = v; });
  // Without a target mesh the bake goes into one made just for this call, so the engine always
  // gets a real mesh to write to, but the script has no way to reach the result.
  t.Method("BakeMesh", [](const S& s, MeshP* m) { s.target().BakeMesh(m ? m->target() : *Mesh::Create()); }, {"mesh"});
  // The index goes to the engine as given, with no shift from Lua's one-based counting; the same
  // holds for the setter.
  t.Method("GetBlendShapeWeight", [](const S& s, int index) { return s.target().GetBlendShapeWeight(index); }, {"index"});
  t.Method("SetBlendShapeWeight", [](S& s, int index, float w) { s.target().SetBlendShapeWeight(index, w); }, {"index", "value"});
}

void AddMembers(LuaTypeBuilder<LineRendererProxy>& t, const LuaState&) {
  AddComponentConstructor(t);
  using L = LineRendererProxy;
  AddRendererMembers(t);
  // Colours, widths and the two flags are plain engine fields, written with no engine method in
  // between. The point count and the points go through methods instead.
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
  // The index is passed on unchecked, so any handling of a number outside the line is the
  // engine's.
  t.Method("SetPosition", [](L& l, int index, const V3& p) { l.target().SetPosition(index, p.value()); }, {"index", "position"});
  t.Method("SetPositions", [](L& l, const std::vector<V3>& points) { l.target().SetPositions(FromProxies<Vector3>(points)); }, {"positions"});
  // The points go into a list made from the script's table, which is dropped; the count is the
  // number of points written.
  t.Method("GetPositions", [](const L& l, std::vector<V3> list) {
    const std::vector<Vector3>& points = l.target().positions();
    // The smaller of the two sizes keeps both lists in range. A table of 5 entries and a line of 3
    // points give 3; a table of 2 gives 2, and an empty table gives 0.
    const std::size_t n = std::min(list.size(), points.size());
    for (std::size_t i = 0; i < n; ++i) list[i] = V3(points[i]);
    return static_cast<int>(n);
  }, {"positions"});
}

// AddRendererMembers isn't used, since it would bring in `enabled` and renderer-only members such
// as the materials. The game object members are written out again instead, so a change to them in
// that template must be repeated here.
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
  t.Method("GetHashCode", [](const P& p) { return PointerHash(&p.target()); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);
  t.Property("isPlaying", [](const P& p) { return p.target().isPlaying(); });
  t.Property("isPaused", [](const P& p) { return p.target().isPaused(); });
  t.Property("isStopped", [](const P& p) { return p.target().isStopped(); });
  // Worked out from two states: a system that is playing with its emission switched off reports
  // false here while isPlaying still reports true.
  t.Property("isEmitting", [](const P& p) { return p.target().isPlaying() && p.target().emissionEnabled; });
  t.Property("particleCount", [](const P& p) { return p.target().particleCount(); });
  t.Property("time", [](const P& p) { return p.target().time(); });
  // A double holds every 32-bit seed exactly. On the way in, the step through int64_t makes
  // negative numbers wrap in a defined way, where a direct cast from a negative double to an
  // unsigned type would be undefined: -1 becomes 4294967295, and 2.9 becomes 2.
  t.Property("randomSeed", [](const P& p) { return static_cast<double>(p.target().randomSeed); },
             [](P& p, double seed) { p.target().randomSeed = static_cast<uint32_t>(static_cast<int64_t>(seed)); });
  // Play, Stop, Pause, Clear and Simulate are registered once per argument count. The shorter
  // forms leave the argument out of the engine call too, so the engine's own default decides and
  // isn't repeated here.
  t.Method("Play", [](P& p) { p.target().Play(); });
  t.Method("Play", [](P& p, bool children) { p.target().Play(children); }, {"withChildren"});
  t.Method("Stop", [](P& p) { p.target().Stop(); });
  t.Method("Stop", [](P& p, bool children) { p.target().Stop(children); }, {"withChildren"});
  t.Method("Pause", [](P& p) { p.target().Pause(); });
  t.Method("Pause", [](P& p, bool children) { p.target().Pause(children); }, {"withChildren"});
  t.Method("Clear", [](P& p) { p.target().Clear(); });
  t.Method("Clear", [](P& p, bool children) { p.target().Clear(children); }, {"withChildren"});
  t.Method("IsAlive", [](const P& p) { return p.target().IsAlive(); });
  // The flag is accepted so that such calls match, but it isn't used: both forms give the same
  // answer.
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

// Converters are set on the interpreter passed in, so each new interpreter needs its own call
// before these host types can reach its scripts as proxies.
void InstallRenderConverters(const LuaState& lua) {
  lua.SetHostConverter<std::shared_ptr<Material>>([](LuaStack& s, const std::shared_ptr<Material>& m) {
    LuaConvert<std::shared_ptr<MatP>>::Push(s, MatP::New(m));
  });
  lua.SetHostConverter<std::shared_ptr<Mesh>>([](LuaStack& s, const std::shared_ptr<Mesh>& m) {
    LuaConvert<std::shared_ptr<MeshP>>::Push(s, MeshP::New(m));
  });
  // The pointer's declared type decides, not the object's real class: a skinned renderer passed as
  // Renderer* arrives as a RendererProxy, without members such as `bones`. The Vehicle converter
  // in registrar.cpp differs, as it checks the real class first.
  lua.SetHostConverter<Renderer*>([](LuaStack& s, Renderer* const& r) {
    LuaConvert<std::shared_ptr<RendererProxy>>::Push(s, RendererProxy::New(r));
  });
}

}  // namespace fp
