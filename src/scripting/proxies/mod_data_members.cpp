/*
 * Registers the script members of mutator entries and data containers, and the converters that
 * wrap raw host pointers to either. Mutator proxies are made through a cache, because script
 * equality compares proxy addresses. Data container members are stamped out by two macros, one for
 * values that cross unchanged and one for objects that Wrap or WrapAll must turn into script
 * proxies first. Both macros rely on the names `t` and `C` being in scope where they are used.
 */
#include "scripting/proxies/mod_data_members.h"

#include <utility>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting/proxies/w_mutator_entry.h"

namespace fp {

// Null stops here, so the proxies it makes hold an entry. That matters because entry()
// dereferences its pointer without a check; only ToString copes with null.
std::shared_ptr<MutatorEntryProxy> MutatorEntryProxy::New(MutatorEntry* entry) {
  if (!entry) return nullptr;
  // One proxy per entry through the cache, so two reads of one mutator compare equal.
  if (auto found = ObjectCache::GetAs<MutatorEntryProxy>(entry)) return found;
  auto proxy = std::make_shared<MutatorEntryProxy>(entry);
  // Stored under the same type and address that the lookup above uses. Without this step each read
  // would build another proxy and == would be false for one and the same mutator.
  ObjectCache::Add(typeid(MutatorEntryProxy), entry, proxy);
  return proxy;
}

namespace {

// An object value as its script type: the type's proxy when its class can wrap the host value,
// nil for none (and nil while a kind's script type has no class that wraps it).
template <class P, class T>
auto Wrap(const T& value) {
  // The choice is made at compile time: first New is tried with the value as it is, which lets a
  // proxy take a smart pointer whole. Only the chosen branch is compiled for a given type, so the
  // branches may return different types.
  if constexpr (requires { P::New(value); }) {
    return P::New(value);
  } else if constexpr (requires { P::New(value.get()); }) {
    // Reached when New does not take the value itself but does take the plain pointer obtained
    // from it.
    return P::New(value.get());
  } else {
    return LuaValue();
  }
}

template <class P, class T>
auto WrapAll(const std::vector<T>& values) {
  using W = decltype(Wrap<P>(values.front()));
  // The element type above comes from decltype, which does not evaluate front(), so an empty
  // vector is fine and yields an empty result. Each input gives one output in the same order,
  // including those that wrap to nil.
  std::vector<W> out;
  out.reserve(values.size());
  for (const T& v : values) out.push_back(Wrap<P>(v));
  return out;
}

using C = DataContainerProxy;

// The three members of a kind whose values cross as they are (booleans, numbers, texts, vectors
// and rotations become their value types through the converters).
#define FP_PLAIN_KIND(Name, Kind)                                                                           \
  t.Method("Get" #Name, [](C& p, const std::string& id) { return p.target().Get##Name(id); }, {"id"});       \
  t.Method("Get" #Name "Array", [](C& p, const std::string& id) { return p.target().Get##Name##Array(id); }, \
           {"id"});                                                                                          \
  t.Method("Has" #Kind, [](C& p, const std::string& id) { return p.target().Has##Kind(id); }, {"id"});

// The same for a kind of objects, wrapped by their script type `Script`.
#define FP_OBJECT_KIND(Name, Kind, Script)                                                                      \
  t.Method("Get" #Name, [](C& p, const std::string& id) { return Wrap<FP_PROXY(Script)>(p.target().Get##Name(id)); }, \
           {"id"});                                                                                              \
  t.Method("Get" #Name "Array",                                                                                  \
           [](C& p, const std::string& id) { return WrapAll<FP_PROXY(Script)>(p.target().Get##Name##Array(id)); }, \
           {"id"});                                                                                              \
  t.Method("Has" #Kind, [](C& p, const std::string& id) { return p.target().Has##Kind(id); }, {"id"});

}  // namespace

void AddMembers(LuaTypeBuilder<MutatorEntryProxy>& t, const LuaState&) {
  using P = MutatorEntryProxy;
  t.Property("name", [](const P& p) { return p.entry().name; });
  t.Property("description", [](const P& p) { return p.entry().description; });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  // This and the getters below hand the entry and the id to WMutatorEntry, which does the lookup;
  // the proxy keeps no configuration values itself.
  t.Method("GetConfigurationInt", [](const P& p, const std::string& id) { return WMutatorEntry::GetConfigurationInt(p.entry(), id); }, {"id"});
  t.Method("GetConfigurationFloat", [](const P& p, const std::string& id) { return WMutatorEntry::GetConfigurationFloat(p.entry(), id); },
           {"id"});
  t.Method("GetConfigurationRange", [](const P& p, const std::string& id) { return WMutatorEntry::GetConfigurationRange(p.entry(), id); },
           {"id"});
  t.Method("GetConfigurationString", [](const P& p, const std::string& id) { return WMutatorEntry::GetConfigurationString(p.entry(), id); },
           {"id"});
  t.Method("GetConfigurationBool", [](const P& p, const std::string& id) { return WMutatorEntry::GetConfigurationBool(p.entry(), id); },
           {"id"});
  t.Method("GetConfigurationDropdown",
           [](const P& p, const std::string& id) { return WMutatorEntry::GetConfigurationDropdown(p.entry(), id); }, {"id"});
  AddIdentityMembers(t);
}

void AddMembers(LuaTypeBuilder<DataContainerProxy>& t, const LuaState&) {
  t.Property("gameObject", [](const C& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const C& p) { return TransformProxy::New(p.target().transform()); });
  t.Method("ToString", [](const C& p) { return p.ToString(); });
  // Each use adds three methods, here GetBool, GetBoolArray and HasBool. The second macro argument
  // names only the Has method: the GameObject line gives GetGameObject and GetGameObjectArray but
  // HasObject. A new kind needs matching members on the data container, since the macros paste
  // these names into calls on it.
  FP_PLAIN_KIND(Bool, Bool)
  FP_PLAIN_KIND(Int, Int)
  FP_PLAIN_KIND(Float, Float)
  FP_PLAIN_KIND(String, String)
  FP_PLAIN_KIND(Vector, Vector)
  FP_PLAIN_KIND(Rotation, Rotation)
  FP_OBJECT_KIND(Texture, Texture, "Texture")
  FP_OBJECT_KIND(Sprite, Sprite, "Sprite")
  FP_OBJECT_KIND(AudioClip, AudioClip, "AudioClip")
  FP_OBJECT_KIND(Material, Material, "Material")
  FP_OBJECT_KIND(GameObject, Object, "GameObject")
  FP_OBJECT_KIND(ActorSkin, ActorSkin, "ActorSkin")
  FP_OBJECT_KIND(WeaponEntry, WeaponEntry, "WeaponEntry")
  AddIdentityMembers(t);
}

#undef FP_PLAIN_KIND
#undef FP_OBJECT_KIND

// Scripts may receive these pointers from any host value of the registered types, so the wrapping
// is set on the Lua state rather than repeated in each member.
void InstallModDataConverters(const LuaState& lua) {
  lua.SetHostConverter<MutatorEntry*>([](LuaStack& s, MutatorEntry* const& m) {
    // Going through New keeps the cached identity, so a mutator that arrives this way equals the
    // one a script already holds.
    LuaConvert<std::shared_ptr<MutatorEntryProxy>>::Push(s, MutatorEntryProxy::New(m));
  });
  lua.SetHostConverter<DataContainer*>([](LuaStack& s, DataContainer* const& d) {
    LuaConvert<std::shared_ptr<DataContainerProxy>>::Push(s, DataContainerProxy::New(d));
  });
}

}  // namespace fp
