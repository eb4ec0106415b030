#include "scripting/proxies/scene_object_members.h"

#include <algorithm>
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/rect_transform.h"
#include "scripting/proxies/component_common_members.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting/proxies/value_type_proxies.h"
#include "scripting/script_console.h"
#include "scripting/scripted_behaviour.h"

namespace fp {

namespace {

using lua_detail::MemberKind;
using V = Vector3Proxy;
using Q = QuaternionProxy;

// ---- Component kinds named by script type values ----

// A component kind a script type names: which objects are of it, how one is added to a new
// scene object (none for a kind that cannot be built on its own), and how its pointer is taken
// out of a proxy's host value.
struct ComponentKind {
  std::string scriptName;
  bool (*is)(const Object*) = nullptr;
  Component* (*add)(GameObject*) = nullptr;
  Object* (*fromValue)(const std::any&) = nullptr;
  // The kind lives on a rectangle transform (a UI component, or the rectangle itself): a new
  // scene object holding it is made with one.
  bool onRect = false;
};

template <class T>
ComponentKind KindOf(std::string_view scriptName) {
  ComponentKind k;
  k.scriptName = std::string(scriptName);
  k.is = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
  if constexpr (!std::is_abstract_v<T> && !std::is_same_v<T, Transform> && !std::is_same_v<T, RectTransform> &&
                !std::is_same_v<T, MonoBehaviour>) {
    k.add = [](GameObject* g) -> Component* { return g->AddComponent<T>(); };
  }
  k.fromValue = [](const std::any& v) -> Object* {
    if (auto* p = std::any_cast<T*>(&v)) return *p;
    return nullptr;
  };
  return k;
}

// The component class a proxy class wraps, or void for a proxy of anything else.
template <class P>
struct ComponentTargetOf {
  using type = void;
};
template <class T, int I>
struct ComponentTargetOf<ComponentProxy<T, I>> {
  using type = T;
};

// A kind for each component proxy class the list below does not name itself.
template <int... I>
void AddComponentKinds(std::unordered_map<int, ComponentKind>& m, std::integer_sequence<int, I...>) {
  auto one = [&m]<int J>() {
    using T = typename ComponentTargetOf<ProxyClass<J>>::type;
    if constexpr (!std::is_void_v<T> && std::is_base_of_v<Component, T>) {
      const int id = LuaTypeId<ProxyClass<J>>();
      if (!m.count(id)) m[id] = KindOf<T>(kProxyClasses[J].scriptName);
    }
  };
  (one.template operator()<I>(), ...);
}

// The kinds by the type id of their proxy class.
const std::unordered_map<int, ComponentKind>& Kinds() {
  static const std::unordered_map<int, ComponentKind> kinds = [] {
    std::unordered_map<int, ComponentKind> m;
    auto add = [&m]<int I, class T>() { m[LuaTypeId<ProxyClass<I>>()] = KindOf<T>(kProxyClasses[I].scriptName); };
    add.template operator()<ProxyIndex("Transform"), Transform>();
    add.template operator()<ProxyIndex("RectTransform"), RectTransform>();
    add.template operator()<ProxyIndex("MeshRenderer"), MeshRenderer>();
    add.template operator()<ProxyIndex("SkinnedMeshRenderer"), SkinnedMeshRenderer>();
    add.template operator()<ProxyIndex("Renderer"), Renderer>();
    add.template operator()<ProxyIndex("Camera"), Camera>();
    add.template operator()<ProxyIndex("LineRenderer"), LineRenderer>();
    add.template operator()<ProxyIndex("MonoBehaviour"), MonoBehaviour>();
    add.template operator()<ProxyIndex("Animator"), Animator>();
    add.template operator()<ProxyIndex("Rigidbody"), Rigidbody>();
    add.template operator()<ProxyIndex("ParticleSystem"), ParticleSystem>();
    add.template operator()<ProxyIndex("Collider"), Collider>();
    add.template operator()<ProxyIndex("BoxCollider"), BoxCollider>();
    add.template operator()<ProxyIndex("CapsuleCollider"), CapsuleCollider>();
    add.template operator()<ProxyIndex("SphereCollider"), SphereCollider>();
    add.template operator()<ProxyIndex("AudioSource"), AudioSource>();
    add.template operator()<ProxyIndex("Light"), Light>();
    add.template operator()<ProxyIndex("Canvas"), Canvas>();
    add.template operator()<ProxyIndex("CanvasGroup"), CanvasGroup>();
    add.template operator()<ProxyIndex("Text"), Text>();
    add.template operator()<ProxyIndex("Image"), Image>();
    add.template operator()<ProxyIndex("RawImage"), RawImage>();
    add.template operator()<ProxyIndex("Button"), Button>();
    add.template operator()<ProxyIndex("Toggle"), Toggle>();
    add.template operator()<ProxyIndex("Slider"), Slider>();
    add.template operator()<ProxyIndex("Dropdown"), Dropdown>();
    add.template operator()<ProxyIndex("InputField"), InputField>();
    add.template operator()<ProxyIndex("ScrollRect"), ScrollRect>();
    for (auto& [id, kind] : m) {
      (void)id;
      static const char* const rectKinds[] = {"RectTransform", "Canvas", "CanvasGroup", "Text", "Image", "RawImage",
                                              "Button", "Toggle", "Slider", "Dropdown", "InputField", "ScrollRect"};
      for (const char* name : rectKinds) kind.onRect = kind.onRect || kind.scriptName == name;
    }
    // Every other script type over one component (weapons, vehicles, seats, spawners, ...).
    AddComponentKinds(m, std::make_integer_sequence<int, PROXY_CLASS_COUNT>{});
    return m;
  }();
  return kinds;
}

// The proxy objects behind boxes, by the type id of their proxy class.
using ProxyCaster = IProxy* (*)(void*);
template <int... I>
std::unordered_map<int, ProxyCaster> MakeCasters(std::integer_sequence<int, I...>) {
  std::unordered_map<int, ProxyCaster> m;
  ((m[LuaTypeId<ProxyClass<I>>()] = [](void* p) -> IProxy* { return static_cast<ProxyClass<I>*>(p); }), ...);
  return m;
}
const std::unordered_map<int, ProxyCaster>& Casters() {
  static const auto casters = MakeCasters(std::make_integer_sequence<int, PROXY_CLASS_COUNT>{});
  return casters;
}

// The type id of the proxy class a type value stands for, or -1 for any other value.
int TypeValueAt(LuaStack& s, int index) {
  LuaBox* box = s.ToBox(index);
  if (!box || box->kind != LuaBoxKind::TypeValue) return -1;
  return Casters().count(box->typeId) ? box->typeId : -1;
}

// The component kind a value names: only a type value of a component script type names one.
const ComponentKind* KindAt(LuaStack& s, int index) {
  int id = TypeValueAt(s, index);
  if (id < 0) return nullptr;
  auto it = Kinds().find(id);
  return it == Kinds().end() ? nullptr : &it->second;
}

// The engine object behind a script value: the wrapped object of a proxy, or null.
Object* UnwrapEngineObject(LuaStack& s, int index) {
  LuaBox* box = s.ToBox(index);
  if (!box || box->kind == LuaBoxKind::TypeValue || !box->object) return nullptr;
  auto caster = Casters().find(box->typeId);
  if (caster == Casters().end()) return nullptr;
  std::any value;
  try {
    value = caster->second(box->object)->GetValue();
  } catch (const ProxyIsStatic&) {
    return nullptr;
  }
  if (auto* p = std::any_cast<Object*>(&value)) return *p;
  if (auto* p = std::any_cast<GameObject*>(&value)) return *p;
  if (auto* p = std::any_cast<Transform*>(&value)) return *p;
  for (const auto& [id, kind] : Kinds()) {
    if (Object* o = kind.fromValue(value)) return o;
  }
  return nullptr;
}

// A component reaches a script as the script type of its own kind; a kind without one cannot
// cross.
// Pushes a component as the script type of one component proxy class; the list is ordered so that
// a class comes before every class it derives from.
struct ComponentPusher {
  int depth = 0;
  bool (*is)(const Component*) = nullptr;
  void (*push)(LuaStack&, Component*) = nullptr;
};

// How many of the component proxy classes' targets T derives from (its depth among them).
template <class T, int... K>
constexpr int BaseCount(std::integer_sequence<int, K...>) {
  return (0 + ... + [] {
    using B = typename ComponentTargetOf<ProxyClass<K>>::type;
    if constexpr (std::is_void_v<B> || std::is_same_v<B, T>) return 0;
    else return std::is_base_of_v<B, T> ? 1 : 0;
  }());
}

template <int... I>
std::vector<ComponentPusher> MakeComponentPushers(std::integer_sequence<int, I...> all) {
  std::vector<ComponentPusher> out;
  auto one = [&]<int J>() {
    using T = typename ComponentTargetOf<ProxyClass<J>>::type;
    // The engine's own kinds are named one by one above: a shape or renderer without a script
    // type of its own stays unnamed, and a plain behaviour keeps to the converters (a scripted
    // behaviour has its own).
    if constexpr (!std::is_void_v<T> && std::is_base_of_v<Component, T> && !std::is_same_v<T, MonoBehaviour> &&
                  !std::is_same_v<T, Collider> && !std::is_same_v<T, Renderer>) {
      ComponentPusher p;
      p.depth = BaseCount<T>(all);
      p.is = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
      p.push = [](LuaStack& s, Component* c) { LuaConvert<std::shared_ptr<ProxyClass<J>>>::Push(s, ProxyClass<J>::New(c)); };
      out.push_back(p);
    }
  };
  (one.template operator()<I>(), ...);
  std::stable_sort(out.begin(), out.end(), [](const ComponentPusher& a, const ComponentPusher& b) { return a.depth > b.depth; });
  return out;
}

const std::vector<ComponentPusher>& ComponentPushers() {
  static const auto pushers = MakeComponentPushers(std::make_integer_sequence<int, PROXY_CLASS_COUNT>{});
  return pushers;
}

void PushComponent(LuaStack& s, Component* c) {
  s.Reserve(1);
  if (!c) {
    s.PushNil();
    return;
  }
  const std::type_info& kind = typeid(*c);
  auto push = [&]<int I>() {
    using P = ProxyClass<I>;
    LuaConvert<std::shared_ptr<P>>::Push(s, P::New(c));
  };
  if (kind == typeid(Transform)) return push.template operator()<ProxyIndex("Transform")>();
  if (kind == typeid(BoxCollider)) return push.template operator()<ProxyIndex("BoxCollider")>();
  if (kind == typeid(SphereCollider)) return push.template operator()<ProxyIndex("SphereCollider")>();
  if (kind == typeid(CapsuleCollider)) return push.template operator()<ProxyIndex("CapsuleCollider")>();
  if (kind == typeid(Rigidbody)) return push.template operator()<ProxyIndex("Rigidbody")>();
  if (kind == typeid(Animator)) return push.template operator()<ProxyIndex("Animator")>();
  if (kind == typeid(RectTransform)) return push.template operator()<ProxyIndex("RectTransform")>();
  if (kind == typeid(MeshRenderer)) return push.template operator()<ProxyIndex("MeshRenderer")>();
  if (kind == typeid(SkinnedMeshRenderer)) return push.template operator()<ProxyIndex("SkinnedMeshRenderer")>();
  if (kind == typeid(LineRenderer)) return push.template operator()<ProxyIndex("LineRenderer")>();
  if (kind == typeid(ParticleSystem)) return push.template operator()<ProxyIndex("ParticleSystem")>();
  if (kind == typeid(Camera)) return push.template operator()<ProxyIndex("Camera")>();
  if (kind == typeid(Light)) return push.template operator()<ProxyIndex("Light")>();
  if (kind == typeid(AudioSource)) return push.template operator()<ProxyIndex("AudioSource")>();
  if (kind == typeid(Canvas)) return push.template operator()<ProxyIndex("Canvas")>();
  if (kind == typeid(CanvasGroup)) return push.template operator()<ProxyIndex("CanvasGroup")>();
  if (kind == typeid(Text)) return push.template operator()<ProxyIndex("Text")>();
  if (kind == typeid(Image)) return push.template operator()<ProxyIndex("Image")>();
  if (kind == typeid(RawImage)) return push.template operator()<ProxyIndex("RawImage")>();
  if (kind == typeid(Button)) return push.template operator()<ProxyIndex("Button")>();
  if (kind == typeid(Toggle)) return push.template operator()<ProxyIndex("Toggle")>();
  if (kind == typeid(Slider)) return push.template operator()<ProxyIndex("Slider")>();
  if (kind == typeid(Dropdown)) return push.template operator()<ProxyIndex("Dropdown")>();
  if (kind == typeid(InputField)) return push.template operator()<ProxyIndex("InputField")>();
  if (kind == typeid(ScrollRect)) return push.template operator()<ProxyIndex("ScrollRect")>();
  // A component of a game class: the script type of its own class, else of the nearest class
  // it derives from that has one.
  for (const ComponentPusher& p : ComponentPushers()) {
    if (p.is(c)) return p.push(s, c);
  }
  // Other components go through the host converter of their kind when one is installed.
  if (s.PushByConverter(LuaTypeId<Component*>(), &c)) return;
  throw std::runtime_error("the component '" + c->name() + "' is of a kind scripts have no type for");
}

int PushComponents(LuaStack& s, const std::vector<Component*>& list) {
  s.Reserve(2);
  s.PushNewTable(static_cast<int>(list.size()), 0);
  int table = s.Top();
  for (std::size_t i = 0; i < list.size(); ++i) {
    PushComponent(s, list[i]);
    s.RawSetIndex(table, static_cast<int>(i + 1));
  }
  return 1;
}

std::vector<Component*> Filter(const std::vector<Component*>& all, const ComponentKind& kind) {
  std::vector<Component*> out;
  for (Component* c : all) {
    if (c && !c->IsPendingDestroy() && kind.is(c)) out.push_back(c);
  }
  return out;
}

enum class Reach { Self, Children, Parent };

std::vector<Component*> Candidates(GameObject& go, Reach reach) {
  switch (reach) {
    case Reach::Self: return go.GetComponents<Component>();
    case Reach::Children: return go.GetComponentsInChildren<Component>(false);
    case Reach::Parent: return go.GetComponentsInParent<Component>(false);
  }
  return {};
}

// The instance tables of the behaviours among the components that are of the class whose
// prototype is the table at `index` (the table itself, not one with equal contents).
std::vector<LuaValue> InstancesOfClass(LuaStack& s, int index, const std::vector<Component*>& among) {
  const LuaValue prototype = LuaValue::FromStack(s, index);
  std::vector<LuaValue> out;
  for (Component* c : among) {
    auto* b = dynamic_cast<ScriptedBehaviour*>(c);
    if (b && !b->IsPendingDestroy() && b->IsOfClass(prototype)) out.push_back(b->GetSelf());
  }
  return out;
}

// The first instance table or nil, or a sequence table of them all.
int PushInstances(LuaStack& s, const std::vector<LuaValue>& found, bool many) {
  s.Reserve(2);
  if (!many) {
    if (found.empty()) s.PushNil();
    else found.front().Push(s);
    return 1;
  }
  s.PushNewTable(static_cast<int>(found.size()), 0);
  const int table = s.Top();
  for (std::size_t i = 0; i < found.size(); ++i) {
    found[i].Push(s);
    s.RawSetIndex(table, static_cast<int>(i + 1));
  }
  return 1;
}

// GetComponent and its relatives: a type value names the kind; a table is a class prototype,
// whose initialised scripted behaviours give their instance tables. Any other value names nothing.
void AddLookup(const LuaState& lua, const std::string& name, Reach reach, bool many) {
  AddRawMember<GameObjectProxy>(lua, MemberKind::Method, name, [reach, many](LuaStack& s) -> int {
    auto* self = static_cast<GameObjectProxy*>(s.CheckObject(1, LuaTypeId<GameObjectProxy>()));
    GameObject& go = self->target();
    if (s.TypeAt(2) == LuaType::Table) return PushInstances(s, InstancesOfClass(s, 2, Candidates(go, reach)), many);
    const ComponentKind* kind = KindAt(s, 2);
    std::vector<Component*> found = kind ? Filter(Candidates(go, reach), *kind) : std::vector<Component*>{};
    if (many) return PushComponents(s, found);
    PushComponent(s, found.empty() ? nullptr : found.front());
    return 1;
  });
}

// The console line of a refused destruction; a failure of the console itself is dropped.
void ReportNoDestroy(GameObject& go) {
  try {
    ScriptConsole::LogError(ScriptConsole::Format("Object {0} is tagged '{1}' and cannot be destroyed.", {go.name(), go.tag()}));
  } catch (...) {
    // The refusal stands whether or not the console could show it.
  }
}

}  // namespace

// ---- Proxy classes ----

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

std::shared_ptr<RuntimeAnimatorControllerProxy> RuntimeAnimatorControllerProxy::New(const Controller& c) {
  if (!c) return nullptr;
  if (auto found = ObjectCache::GetAs<RuntimeAnimatorControllerProxy>(c.get())) return found;
  auto proxy = std::make_shared<RuntimeAnimatorControllerProxy>(c);
  ObjectCache::Add(typeid(RuntimeAnimatorControllerProxy), c.get(), proxy);
  return proxy;
}

std::string RuntimeAnimatorControllerProxy::ToString() const { return _value ? _value->name : std::string("null"); }

// ---- GameObject ----

void AddMembers(LuaTypeBuilder<GameObjectProxy>& t, const LuaState& lua) {
  using G = GameObjectProxy;
  // A script constructor's proxy is new and not the cached one.
  t.Constructor([] { return std::make_shared<G>(GameObject::Create()); });
  // With a name only, or with a name and a table of type values.
  t.Constructor(
      [](LuaStack& s, const std::string& name, const LuaValue& types) {
        if (types.IsNil()) return std::make_shared<G>(GameObject::Create(name));
        if (s.TypeAt(2) != LuaType::Table) throw std::runtime_error("not a valid type");
        std::vector<const ComponentKind*> kinds;
        std::size_t n = s.RawLength(2);
        for (std::size_t i = 1; i <= n; ++i) {
          s.Reserve(2);
          s.RawGetIndex(2, static_cast<int>(i));
          const ComponentKind* kind = KindAt(s, s.Top());
          s.Pop();
          if (!kind) throw std::runtime_error("not a valid type");
          kinds.push_back(kind);
        }
        bool onRect = false;
        for (const ComponentKind* kind : kinds) {
          onRect = onRect || kind->onRect;
          if (!kind->add && kind->scriptName != "RectTransform")
            throw std::runtime_error("a " + kind->scriptName + " cannot be added to a scene object on its own");
        }
        // UI components need the rectangle transform; the rectangle named among the types is that one.
        GameObject* go = onRect ? GameObject::CreateWith<RectTransform>(name) : GameObject::Create(name);
        for (const ComponentKind* kind : kinds)
          if (kind->add) kind->add(go);
        // A canvas a script makes takes clicks: scripts have no raycaster type to add one with.
        if (go->GetComponent<Canvas>() && !go->GetComponent<GraphicRaycaster>()) go->AddComponent<GraphicRaycaster>();
        return std::make_shared<G>(go);
      },
      {"name", "types"});
  t.Property("activeInHierarchy", [](const G& g) { return g.target().activeInHierarchy(); });
  t.Property("activeSelf", [](const G& g) { return g.target().activeSelf(); });
  t.Property("gameObject", [](const G& g) { return GameObjectProxy::New(&g.target()); });
  t.Property("layer", [](const G& g) { return g.target().layer(); }, [](G& g, int layer) { g.target().SetLayer(layer); });
  t.Property("name", [](const G& g) { return g.target().name(); }, [](G& g, const std::string& name) { g.target().SetName(name); });
  t.Property("tag", [](const G& g) { return g.target().tag(); }, [](G& g, const std::string& tag) { g.target().SetTag(tag); });
  t.Property("transform", [](const G& g) { return TransformProxy::New(g.target().transform()); });
  t.Method("SetActive", [](G& g, bool active) { g.target().SetActive(active); }, {"value"});
  t.Method("CompareTag", [](const G& g, const std::string& tag) { return g.target().CompareTag(tag); }, {"tag"});
  t.Method("ToString", [](const G& g) { return g.ToString(); });
  AddLookup(lua, "GetComponent", Reach::Self, false);
  AddLookup(lua, "GetComponentInChildren", Reach::Children, false);
  AddLookup(lua, "GetComponentInParent", Reach::Parent, false);
  AddLookup(lua, "GetComponents", Reach::Self, true);
  AddLookup(lua, "GetComponentsInChildren", Reach::Children, true);
  AddLookup(lua, "GetComponentsInParent", Reach::Parent, true);
  t.Static("Instantiate", [](GameObjectProxy* source) {
    if (!source) throw std::runtime_error("The Object you want to instantiate is null.");
    return GameObjectProxy::New(Instantiate(&source->target()));
  }, {"source"});
  AddRawMember<G>(lua, MemberKind::Static, "Destroy", [](LuaStack& s) -> int {
    Object* target = UnwrapEngineObject(s, 1);
    if (!target || target->IsPendingDestroy()) throw std::runtime_error("can't destroy Lua value: " + s.ToDisplayString(1));
    // The guard looks at the scene object handed in only, never at its components or children.
    if (auto* go = dynamic_cast<GameObject*>(target); go && go->CompareTag("No Destroy")) {
      ReportNoDestroy(*go);
      return 0;
    }
    Object::Destroy(target);
    return 0;
  });
  t.Static("Find", [](const std::string& name) { return GameObject::Find(name); }, {"name"});
  t.Static("FindGameObjectWithTag", [](const std::string& tag) { return GameObject::FindWithTag(tag); }, {"tag"});
  t.Static("FindGameObjectsWithTag", [](const std::string& tag) { return GameObject::FindGameObjectsWithTag(tag); }, {"tag"});
  t.Static("CreatePrimitive", [](int type) {
    if (type < 0 || type > static_cast<int>(PrimitiveType::Quad)) throw std::runtime_error("not a primitive type");
    return GameObjectProxy::New(CreatePrimitive(static_cast<PrimitiveType>(type)));
  }, {"type"});
  AddRawMember<G>(lua, MemberKind::Static, "FindObjectOfType", [](LuaStack& s) -> int {
    if (s.TypeAt(1) == LuaType::Table) return PushInstances(s, InstancesOfClass(s, 1, FindObjectsOfType<Component>()), false);
    const ComponentKind* kind = KindAt(s, 1);
    std::vector<Component*> all = kind ? Filter(FindObjectsOfType<Component>(), *kind) : std::vector<Component*>{};
    PushComponent(s, all.empty() ? nullptr : all.front());
    return 1;
  });
  AddRawMember<G>(lua, MemberKind::Static, "FindObjectsOfType", [](LuaStack& s) -> int {
    if (s.TypeAt(1) == LuaType::Table) return PushInstances(s, InstancesOfClass(s, 1, FindObjectsOfType<Component>()), true);
    const ComponentKind* kind = KindAt(s, 1);
    return PushComponents(s, kind ? Filter(FindObjectsOfType<Component>(), *kind) : std::vector<Component*>{});
  });
  // The type value itself when the value is one, else nil.
  AddRawMember<G>(lua, MemberKind::Static, "GetTypeFromUserData", [](LuaStack& s) -> int {
    s.Reserve(1);
    if (TypeValueAt(s, 1) >= 0) s.PushCopy(1);
    else s.PushNil();
    return 1;
  });
  AddIdentityMembers(t);
}

// ---- MonoBehaviour ----

void AddMembers(LuaTypeBuilder<MonoBehaviourProxy>& t, const LuaState&) {
  using M = MonoBehaviourProxy;
  t.Property("gameObject", [](const M& m) { return GameObjectProxy::New(m.target().gameObject()); });
  t.Property("transform", [](const M& m) { return TransformProxy::New(m.target().gameObject()->transform()); });
  t.Method("ToString", [](const M& m) { return m.ToString(); });
  AddIdentityMembers(t);
}

void InstallSceneObjectConverters(const LuaState& lua) {
  lua.SetHostConverter<Transform*>([](LuaStack& s, Transform* const& t) {
    LuaConvert<std::shared_ptr<TransformProxy>>::Push(s, TransformProxy::New(t));
  });
  lua.SetHostConverter<GameObject*>([](LuaStack& s, GameObject* const& g) {
    LuaConvert<std::shared_ptr<GameObjectProxy>>::Push(s, GameObjectProxy::New(g));
  });
  lua.SetHostConverter<Rigidbody*>([](LuaStack& s, Rigidbody* const& r) { LuaConvert<std::shared_ptr<RigidbodyProxy>>::Push(s, RigidbodyProxy::New(r)); });
  lua.SetHostConverter<Animator*>([](LuaStack& s, Animator* const& a) { LuaConvert<std::shared_ptr<AnimatorProxy>>::Push(s, AnimatorProxy::New(a)); });
  lua.SetHostConverter<Collider*>([](LuaStack& s, Collider* const& c) { LuaConvert<std::shared_ptr<ColliderProxy>>::Push(s, ColliderProxy::New(c)); });
}

}  // namespace fp
