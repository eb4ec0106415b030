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

// ---- Members the component types share ----

template <class P>
void AddComponentCommon(LuaTypeBuilder<P>& t) {
  t.Property("gameObject", [](const P& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const P& p) { return TransformProxy::New(p.target().gameObject()->transform()); });
  t.Property("name", [](const P& p) { return p.target().gameObject()->name(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetName(n); });
  t.Property("tag", [](const P& p) { return p.target().gameObject()->tag(); },
             [](P& p, const std::string& n) { p.target().gameObject()->SetTag(n); });
  t.Method("CompareTag", [](const P& p, const std::string& tag) { return p.target().gameObject()->CompareTag(tag); }, {"tag"});
  t.Method("GetHashCode", [](const P& p) { return static_cast<double>(std::hash<const void*>()(&p.target()) & 0x7FFFFFFF); });
  t.Method("ToString", [](const P& p) { return p.ToString(); });
  AddIdentityMembers(t);
}

template <class P, class F>
void AddVectorProperty(LuaTypeBuilder<P>& t, const char* name, F get, void (P::Target::*set)(const Vector3&)) {
  t.Property(name, [get](const P& p) { return V((p.target().*get)()); }, [set](P& p, const V& v) { (p.target().*set)(v.value()); });
}

// ---- Collider members ----

template <class P>
void AddColliderMembers(LuaTypeBuilder<P>& t, const LuaState& lua) {
  AddComponentCommon(t);
  t.Property("attachedRigidbody", [](const P& p) { return RigidbodyProxy::New(p.target().attachedRigidbody()); });
  t.Property("bounds", [](const P& p) { return BoundsProxy(p.target().bounds()); });
  t.Property("contactOffset", [](const P& p) { return p.target().contactOffset; }, [](P& p, float v) { p.target().contactOffset = v; });
  t.Property("enabled", [](const P& p) { return p.target().enabled(); }, [](P& p, bool v) { p.target().SetEnabled(v); });
  t.Property("isTrigger", [](const P& p) { return p.target().isTrigger(); }, [](P& p, bool v) { p.target().SetIsTrigger(v); });
  t.Method("ClosestPoint", [](const P& p, const V& v) { return V(p.target().ClosestPoint(v.value())); }, {"position"});
  t.Method("ClosestPointOnBounds", [](const P& p, const V& v) { return V(p.target().bounds().ClosestPoint(v.value())); }, {"position"});
  // The hit found is written into the very hit value passed in.
  t.Method("Raycast",
           [](const P& p, const RayProxy& ray, RaycastHitProxy& hitInfo, float maxDistance) {
             RaycastHit hit;
             bool found = p.target().Raycast(ray.value(), hit, maxDistance);
             if (found) hitInfo.value() = ScriptRaycastHit(hit);
             return found;
           },
           {"ray", "hitInfo", "maxDistance"});
  (void)lua;
}

// The sweep of a body: its colliders' combined box cast along the direction; hits on its own
// colliders do not count. The nearest hit, or none.
bool Sweep(Rigidbody& body, const Vector3& direction, float maxDistance, std::vector<RaycastHit>* all, RaycastHit* nearest) {
  std::vector<Collider*> own = body.gameObject()->GetComponentsInChildren<Collider>(false);
  std::erase_if(own, [&](Collider* c) { return c->attachedRigidbody() != &body || c->isTrigger(); });
  if (own.empty() || direction.sqrMagnitude() < 1e-12f) return false;
  Bounds box = own.front()->bounds();
  for (Collider* c : own) box.Encapsulate(c->bounds());
  RaycastHit hits[64];
  int n = Physics::BoxCastNonAlloc(box.center, box.extents, direction.normalized(), hits, Quaternion::identity(), maxDistance);
  bool found = false;
  for (int i = 0; i < n && i < 64; ++i) {
    const RaycastHit& h = hits[i];
    if (!h.collider || h.collider->attachedRigidbody() == &body) continue;
    if (all) all->push_back(h);
    if (!found || h.distance < nearest->distance) {
      if (nearest) *nearest = h;
      found = true;
    }
  }
  return found;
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

// ---- Transform ----

namespace {

// The transforms of the hierarchy under a transform, itself included.
int HierarchyCount(const Transform& t) {
  int n = 0;
  t.gameObject()->VisitDepthFirst([&n](const GameObject*) {
    ++n;
    return false;  // go on: true would end the walk
  });
  return n;
}

// The capacities scripts asked for, by the instance id of the hierarchy's root; a new run starts
// with none.
std::unordered_map<int, int>& HierarchyCapacities() {
  static std::unordered_map<int, int> capacities;
  return capacities;
}
const bool kHierarchyCapacitiesReset = RunReset::Add("Script hierarchy capacities", [] { HierarchyCapacities().clear(); });

}  // namespace

// Every "Transform" member, on a "Transform" value and on a "RectTransform" value alike; the
// transforms a member hands back are "Transform" values on both.
template <class T>
void AddTransformMembers(LuaTypeBuilder<T>& t, const LuaState& lua) {
  AddVectorProperty(t, "position", &Transform::position, &Transform::SetPosition);
  AddVectorProperty(t, "localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
  AddVectorProperty(t, "eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
  AddVectorProperty(t, "localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
  AddVectorProperty(t, "localScale", &Transform::localScale, &Transform::SetLocalScale);
  AddVectorProperty(t, "right", &Transform::right, &Transform::SetRight);
  AddVectorProperty(t, "up", &Transform::up, &Transform::SetUp);
  AddVectorProperty(t, "forward", &Transform::forward, &Transform::SetForward);
  t.Property("rotation", [](const T& p) { return Q(p.target().rotation()); }, [](T& p, const Q& q) { p.target().SetRotation(q.value()); });
  t.Property("localRotation", [](const T& p) { return Q(p.target().localRotation()); },
             [](T& p, const Q& q) { p.target().SetLocalRotation(q.value()); });
  t.Property("lossyScale", [](const T& p) { return V(p.target().lossyScale()); });
  t.Property("localToWorldMatrix", [](const T& p) { return Matrix4x4Proxy(p.target().localToWorldMatrix()); });
  t.Property("worldToLocalMatrix", [](const T& p) { return Matrix4x4Proxy(p.target().worldToLocalMatrix()); });
  // nil moves the transform to the scene root.
  t.Property("parent", [](const T& p) { return TransformProxy::New(p.target().parent()); },
             [](T& p, TransformProxy* parent) { p.target().SetParent(parent ? &parent->target() : nullptr); });
  t.Property("root", [](const T& p) { return TransformProxy::New(p.target().root()); });
  t.Property("childCount", [](const T& p) { return p.target().childCount(); });
  t.Property("hierarchyCount", [](const T& p) { return HierarchyCount(p.target()); });
  // The room kept for the hierarchy of the transform's root: never below the transforms it
  // holds; a script may ask for more (the engine's hierarchies grow as they need, so the number
  // is only kept).
  t.Property("hierarchyCapacity", [](const T& p) {
    Transform* root = p.target().root();
    const int count = HierarchyCount(*root);
    auto it = HierarchyCapacities().find(root->GetInstanceID());
    return it == HierarchyCapacities().end() ? count : std::max(count, it->second);
  }, [](T& p, int capacity) {
    Transform* root = p.target().root();
    if (capacity < HierarchyCount(*root)) throw std::out_of_range("hierarchyCapacity is below the hierarchy's count");
    HierarchyCapacities()[root->GetInstanceID()] = capacity;
  });
  t.Property("hasChanged", [](const T& p) { return p.target().hasChanged; }, [](T& p, bool v) { p.target().hasChanged = v; });
  t.Property("gameObject", [](const T& p) { return GameObjectProxy::New(p.target().gameObject()); });
  t.Property("transform", [](const T& p) { return TransformProxy::New(static_cast<Transform*>(&p.target())); });
  t.Property("name", [](const T& p) { return p.target().gameObject()->name(); },
             [](T& p, const std::string& n) { p.target().gameObject()->SetName(n); });
  t.Property("tag", [](const T& p) { return p.target().gameObject()->tag(); },
             [](T& p, const std::string& n) { p.target().gameObject()->SetTag(n); });
  t.Method("DetachChildren", [](T& p) { p.target().DetachChildren(); });
  t.Method("SetAsFirstSibling", [](T& p) { p.target().SetAsFirstSibling(); });
  t.Method("SetAsLastSibling", [](T& p) { p.target().SetAsLastSibling(); });
  t.Method("Find", [](const T& p, const std::string& name) { return TransformProxy::New(p.target().Find(name)); }, {"name"});
  t.Method("GetChild", [](const T& p, int index) {
    if (index < 0 || index >= p.target().childCount()) throw std::out_of_range("Transform child out of bounds");
    return TransformProxy::New(p.target().GetChild(index));
  }, {"index"});
  t.Method("GetSiblingIndex", [](const T& p) { return p.target().GetSiblingIndex(); });
  t.Method("SetSiblingIndex", [](T& p, int index) { p.target().SetSiblingIndex(index); }, {"index"});
  t.Method("IsChildOf", [](const T& p, TransformProxy* parent) { return parent && p.target().IsChildOf(&parent->target()); }, {"parent"});
  t.Method("SetParent", [](T& p, TransformProxy* parent) { p.target().SetParent(parent ? &parent->target() : nullptr); }, {"parent"});
  t.Method("SetParent", [](T& p, TransformProxy* parent, bool stays) { p.target().SetParent(parent ? &parent->target() : nullptr, stays); },
           {"parent", "worldPositionStays"});
  t.Method("SetPositionAndRotation", [](T& p, const V& pos, const Q& rot) { p.target().SetPositionAndRotation(pos.value(), rot.value()); },
           {"position", "rotation"});
  struct PointMember {
    const char* name;
    const char* arg;
    Vector3 (Transform::*f)(const Vector3&) const;
  };
  const PointMember points[] = {
      {"TransformPoint", "position", &Transform::TransformPoint},
      {"InverseTransformPoint", "position", &Transform::InverseTransformPoint},
      {"TransformDirection", "direction", &Transform::TransformDirection},
      {"InverseTransformDirection", "direction", &Transform::InverseTransformDirection},
      {"TransformVector", "vector", &Transform::TransformVector},
      {"InverseTransformVector", "vector", &Transform::InverseTransformVector},
  };
  for (const PointMember& m : points) {
    auto f = m.f;
    t.Method(m.name, [f](const T& p, const V& v) { return V((p.target().*f)(v.value())); }, {m.arg});
    t.Method(m.name, [f](const T& p, float x, float y, float z) { return V((p.target().*f)(Vector3(x, y, z))); }, {"x", "y", "z"});
    AddNilFallback<T>(lua, MemberKind::Method, m.name, {{"self", m.arg}});
  }
  t.Method("Translate", [](T& p, const V& v) { p.target().Translate(v.value()); }, {"translation"});
  t.Method("Translate", [](T& p, const V& v, Space space) { p.target().Translate(v.value(), space); }, {"translation", "relativeTo"});
  t.Method("Translate", [](T& p, float x, float y, float z) { p.target().Translate(Vector3(x, y, z)); }, {"x", "y", "z"});
  t.Method("Translate", [](T& p, float x, float y, float z, Space space) { p.target().Translate(Vector3(x, y, z), space); },
           {"x", "y", "z", "relativeTo"});
  // Relative to another transform: the translation is in that transform's axes (none: world).
  auto relative = [](T& p, const Vector3& v, const TransformProxy& other) {
    p.target().Translate(other.target().TransformDirection(v), Space::World);
  };
  t.Method("Translate", [relative](T& p, const V& v, const TransformProxy& other) { relative(p, v.value(), other); },
           {"translation", "relativeTo"});
  t.Method("Translate", [relative](T& p, float x, float y, float z, const TransformProxy& other) { relative(p, Vector3(x, y, z), other); },
           {"x", "y", "z", "relativeTo"});
  AddNilFallback<T>(lua, MemberKind::Method, "Translate", {{"self", "translation"}, {"self", "translation", ""}});
  t.Method("Rotate", [](T& p, const V& e) { p.target().Rotate(e.value()); }, {"eulerAngles"});
  t.Method("Rotate", [](T& p, const V& e, Space space) { p.target().Rotate(e.value(), space); }, {"eulerAngles", "relativeTo"});
  t.Method("Rotate", [](T& p, float x, float y, float z) { p.target().Rotate(Vector3(x, y, z)); }, {"xAngle", "yAngle", "zAngle"});
  t.Method("Rotate", [](T& p, float x, float y, float z, Space space) { p.target().Rotate(Vector3(x, y, z), space); },
           {"xAngle", "yAngle", "zAngle", "relativeTo"});
  t.Method("Rotate", [](T& p, const V& axis, float angle) { p.target().Rotate(axis.value(), angle); }, {"axis", "angle"});
  t.Method("Rotate", [](T& p, const V& axis, float angle, Space space) { p.target().Rotate(axis.value(), angle, space); },
           {"axis", "angle", "relativeTo"});
  AddNilFallback<T>(lua, MemberKind::Method, "Rotate", {{"self", "eulerAngles"}, {"self", "axis", ""}, {"self", "axis", "", ""}});
  t.Method("RotateAround", [](T& p, const V& point, const V& axis, float angle) { p.target().RotateAround(point.value(), axis.value(), angle); },
           {"point", "axis", "angle"});
  t.Method("LookAt", [](T& p, const TransformProxy& target) { p.target().LookAt(&target.target()); }, {"target"});
  t.Method("LookAt", [](T& p, const TransformProxy& target, const V& up) { p.target().LookAt(&target.target(), up.value()); },
           {"target", "worldUp"});
  t.Method("LookAt", [](T& p, const V& at, const V& up) { p.target().LookAt(at.value(), up.value()); }, {"worldPosition", "worldUp"});
  t.Method("LookAt", [](T& p, const V& at) { p.target().LookAt(at.value()); }, {"worldPosition"});
  AddNilFallback<T>(lua, MemberKind::Method, "LookAt", {{"self", "worldPosition"}, {"self", "", "worldUp"}});
  t.Method("CompareTag", [](const T& p, const std::string& tag) { return p.target().gameObject()->CompareTag(tag); }, {"tag"});
  t.Method("GetHashCode", [](const T& p) { return static_cast<double>(std::hash<const void*>()(&p.target()) & 0x7FFFFFFF); });
  t.Method("ToString", [](const T& p) { return p.ToString(); });
  AddIdentityMembers(t);
}

template void AddTransformMembers(LuaTypeBuilder<TransformProxy>& t, const LuaState& lua);
template void AddTransformMembers(LuaTypeBuilder<RectTransformProxy>& t, const LuaState& lua);

void AddMembers(LuaTypeBuilder<TransformProxy>& t, const LuaState& lua) { AddTransformMembers(t, lua); }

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

// ---- Rigidbody ----

void AddMembers(LuaTypeBuilder<RigidbodyProxy>& t, const LuaState& lua) {
  AddComponentConstructor(t);
  using R = RigidbodyProxy;
  AddComponentCommon(t);
  AddVectorProperty(t, "velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
  AddVectorProperty(t, "angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
  AddVectorProperty(t, "position", &Rigidbody::position, &Rigidbody::SetPosition);
  AddVectorProperty(t, "centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass);
  AddVectorProperty(t, "inertiaTensor", &Rigidbody::inertiaTensor, &Rigidbody::SetInertiaTensor);
  t.Property("rotation", [](const R& r) { return Q(r.target().rotation()); }, [](R& r, const Q& q) { r.target().SetRotation(q.value()); });
  t.Property("worldCenterOfMass", [](const R& r) { return V(r.target().worldCenterOfMass()); });
  t.Property("mass", [](const R& r) { return r.target().mass(); }, [](R& r, float v) { r.target().SetMass(v); });
  t.Property("drag", [](const R& r) { return r.target().drag(); }, [](R& r, float v) { r.target().SetDrag(v); });
  t.Property("angularDrag", [](const R& r) { return r.target().angularDrag(); }, [](R& r, float v) { r.target().SetAngularDrag(v); });
  t.Property("maxAngularVelocity", [](const R& r) { return r.target().maxAngularVelocity(); },
             [](R& r, float v) { r.target().SetMaxAngularVelocity(v); });
  t.Property("maxDepenetrationVelocity", [](const R& r) { return r.target().maxDepenetrationVelocity(); },
             [](R& r, float v) { r.target().SetMaxDepenetrationVelocity(v); });
  t.Property("sleepThreshold", [](const R& r) { return r.target().sleepThreshold(); }, [](R& r, float v) { r.target().SetSleepThreshold(v); });
  t.Property("solverIterations", [](const R& r) { return r.target().solverIterations; }, [](R& r, int v) { r.target().solverIterations = v; });
  t.Property("useGravity", [](const R& r) { return r.target().useGravity(); }, [](R& r, bool v) { r.target().SetUseGravity(v); });
  t.Property("isKinematic", [](const R& r) { return r.target().isKinematic(); }, [](R& r, bool v) { r.target().SetIsKinematic(v); });
  t.Property("detectCollisions", [](const R& r) { return r.target().detectCollisions(); },
             [](R& r, bool v) { r.target().SetDetectCollisions(v); });
  t.Property("freezeRotation", [](const R& r) { return (static_cast<int>(r.target().constraints()) & 112) == 112; }, [](R& r, bool v) {
    int c = static_cast<int>(r.target().constraints());
    r.target().SetConstraints(static_cast<RigidbodyConstraints>(v ? (c | 112) : (c & ~112)));
  });
  t.Property("constraints", [](const R& r) { return static_cast<int>(r.target().constraints()); },
             [](R& r, int v) { r.target().SetConstraints(static_cast<RigidbodyConstraints>(v)); });
  struct ForceMember {
    const char* name;
    const char* arg;
    void (Rigidbody::*f)(const Vector3&, ForceMode);
  };
  const ForceMember forces[] = {
      {"AddForce", "force", &Rigidbody::AddForce},
      {"AddRelativeForce", "force", &Rigidbody::AddRelativeForce},
      {"AddTorque", "torque", &Rigidbody::AddTorque},
      {"AddRelativeTorque", "torque", &Rigidbody::AddRelativeTorque},
  };
  for (const ForceMember& m : forces) {
    auto f = m.f;
    t.Method(m.name, [f](R& r, const V& v) { (r.target().*f)(v.value(), ForceMode::Force); }, {m.arg});
    t.Method(m.name, [f](R& r, const V& v, ForceMode mode) { (r.target().*f)(v.value(), mode); }, {m.arg, "mode"});
    t.Method(m.name, [f](R& r, float x, float y, float z) { (r.target().*f)(Vector3(x, y, z), ForceMode::Force); }, {"x", "y", "z"});
    t.Method(m.name, [f](R& r, float x, float y, float z, ForceMode mode) { (r.target().*f)(Vector3(x, y, z), mode); },
             {"x", "y", "z", "mode"});
    AddNilFallback<R>(lua, MemberKind::Method, m.name, {{"self", m.arg}, {"self", m.arg, ""}});
  }
  t.Method("AddForceAtPosition", [](R& r, const V& f, const V& p) { r.target().AddForceAtPosition(f.value(), p.value()); },
           {"force", "position"});
  t.Method("AddForceAtPosition", [](R& r, const V& f, const V& p, ForceMode mode) { r.target().AddForceAtPosition(f.value(), p.value(), mode); },
           {"force", "position", "mode"});
  AddNilFallback<R>(lua, MemberKind::Method, "AddForceAtPosition", {{"self", "force", "position"}, {"self", "force", "position", ""}});
  t.Method("AddExplosionForce", [](R& r, float force, const V& at, float radius) { r.target().AddExplosionForce(force, at.value(), radius); },
           {"explosionForce", "explosionPosition", "explosionRadius"});
  t.Method("AddExplosionForce",
           [](R& r, float force, const V& at, float radius, float up) { r.target().AddExplosionForce(force, at.value(), radius, up); },
           {"explosionForce", "explosionPosition", "explosionRadius", "upwardsModifier"});
  t.Method("AddExplosionForce",
           [](R& r, float force, const V& at, float radius, float up, ForceMode mode) {
             r.target().AddExplosionForce(force, at.value(), radius, up, mode);
           },
           {"explosionForce", "explosionPosition", "explosionRadius", "upwardsModifier", "mode"});
  AddNilFallback<R>(lua, MemberKind::Method, "AddExplosionForce", {{"self", "", "explosionPosition"}});
  t.Method("ClosestPointOnBounds", [](const R& r, const V& p) {
    Vector3 best = p.value();
    float bestSq = Mathf::Infinity;
    for (Collider* c : r.target().gameObject()->GetComponentsInChildren<Collider>(false)) {
      if (c->attachedRigidbody() != &r.target()) continue;
      Vector3 q = c->bounds().ClosestPoint(p.value());
      if ((q - p.value()).sqrMagnitude() < bestSq) {
        bestSq = (q - p.value()).sqrMagnitude();
        best = q;
      }
    }
    return V(best);
  }, {"position"});
  t.Method("GetPointVelocity", [](const R& r, const V& p) { return V(r.target().GetPointVelocity(p.value())); }, {"worldPoint"});
  t.Method("GetRelativePointVelocity", [](const R& r, const V& p) { return V(r.target().GetRelativePointVelocity(p.value())); },
           {"relativePoint"});
  t.Method("MovePosition", [](R& r, const V& p) { r.target().MovePosition(p.value()); }, {"position"});
  t.Method("MoveRotation", [](R& r, const Q& q) { r.target().MoveRotation(q.value()); }, {"rot"});
  t.Method("SetDensity", [](R& r, float density) {
    float volume = 0.0f;
    for (Collider* c : r.target().gameObject()->GetComponentsInChildren<Collider>(false)) {
      if (c->attachedRigidbody() != &r.target()) continue;
      Vector3 size = c->bounds().size();
      volume += size.x * size.y * size.z;
    }
    if (volume > 0.0f) r.target().SetMass(density * volume);
  }, {"density"});
  t.Method("IsSleeping", [](const R& r) { return r.target().IsSleeping(); });
  t.Method("Sleep", [](R& r) { r.target().Sleep(); });
  t.Method("WakeUp", [](R& r) { r.target().WakeUp(); });
  t.Method("ResetCenterOfMass", [](R& r) { r.target().ResetCenterOfMass(); });
  t.Method("ResetInertiaTensor", [](R& r) { r.target().ResetInertiaTensor(); });
  // The hit found is written into the very hit value passed in.
  auto sweep = [](R& r, const V& direction, RaycastHitProxy& hitInfo, float maxDistance) {
    RaycastHit hit;
    bool found = Sweep(r.target(), direction.value(), maxDistance, nullptr, &hit);
    if (found) hitInfo.value() = ScriptRaycastHit(hit);
    return found;
  };
  t.Method("SweepTest", [sweep](R& r, const V& d, RaycastHitProxy& h) { return sweep(r, d, h, Mathf::Infinity); }, {"direction", "hitInfo"});
  t.Method("SweepTest", sweep, {"direction", "hitInfo", "maxDistance"});
  AddNilFallback<R>(lua, MemberKind::Method, "SweepTest", {{"self", "direction", "hitInfo"}, {"self", "direction", "hitInfo", ""}});
  auto sweepAll = [](R& r, const V& direction, float maxDistance) {
    std::vector<RaycastHit> all;
    Sweep(r.target(), direction.value(), maxDistance, &all, nullptr);
    return all;
  };
  t.Method("SweepTestAll", [sweepAll](R& r, const V& d) { return sweepAll(r, d, Mathf::Infinity); }, {"direction"});
  t.Method("SweepTestAll", sweepAll, {"direction", "maxDistance"});
  AddNilFallback<R>(lua, MemberKind::Method, "SweepTestAll", {{"self", "direction"}, {"self", "direction", ""}});
}

// ---- Colliders ----

void AddMembers(LuaTypeBuilder<ColliderProxy>& t, const LuaState& lua) { AddColliderMembers(t, lua); }

void AddMembers(LuaTypeBuilder<BoxColliderProxy>& t, const LuaState& lua) {
  AddComponentConstructor(t);
  AddColliderMembers(t, lua);
  AddVectorProperty(t, "center", &BoxCollider::center, &BoxCollider::SetCenter);
  AddVectorProperty(t, "size", &BoxCollider::size, &BoxCollider::SetSize);
}

void AddMembers(LuaTypeBuilder<SphereColliderProxy>& t, const LuaState& lua) {
  AddComponentConstructor(t);
  using S = SphereColliderProxy;
  AddColliderMembers(t, lua);
  AddVectorProperty(t, "center", &SphereCollider::center, &SphereCollider::SetCenter);
  t.Property("radius", [](const S& s) { return s.target().radius(); }, [](S& s, float r) { s.target().SetRadius(r); });
}

void AddMembers(LuaTypeBuilder<CapsuleColliderProxy>& t, const LuaState& lua) {
  AddComponentConstructor(t);
  using C = CapsuleColliderProxy;
  AddColliderMembers(t, lua);
  AddVectorProperty(t, "center", &CapsuleCollider::center, &CapsuleCollider::SetCenter);
  t.Property("radius", [](const C& c) { return c.target().radius(); }, [](C& c, float r) { c.target().SetRadius(r); });
  t.Property("height", [](const C& c) { return c.target().height(); }, [](C& c, float h) { c.target().SetHeight(h); });
  t.Property("direction", [](const C& c) { return c.target().direction(); }, [](C& c, int d) { c.target().SetDirection(d); });
}

// ---- Animator ----

void AddMembers(LuaTypeBuilder<AnimatorProxy>& t, const LuaState& lua) {
  AddComponentConstructor(t);
  using A = AnimatorProxy;
  using RC = RuntimeAnimatorControllerProxy;
  AddComponentCommon(t);
  t.Property("speed", [](const A& a) { return a.target().speed; }, [](A& a, float v) { a.target().speed = v; });
  t.Property("applyRootMotion", [](const A& a) { return a.target().applyRootMotion; }, [](A& a, bool v) { a.target().applyRootMotion = v; });
  t.Property("fireEvents", [](const A& a) { return a.target().fireEvents; }, [](A& a, bool v) { a.target().fireEvents = v; });
  t.Property("logWarnings", [](const A& a) { return a.target().logWarnings; }, [](A& a, bool v) { a.target().logWarnings = v; });
  t.Property("enabled", [](const A& a) { return a.target().enabled(); }, [](A& a, bool v) { a.target().SetEnabled(v); });
  t.Property("isActiveAndEnabled", [](const A& a) { return a.target().isActiveAndEnabled(); });
  t.Property("cullingMode", [](const A& a) { return static_cast<int>(a.target().cullingMode); },
             [](A& a, int v) { a.target().cullingMode = static_cast<decltype(a.target().cullingMode)>(v); });
  t.Property("updateMode", [](const A& a) { return static_cast<int>(a.target().updateMode); },
             [](A& a, int v) { a.target().updateMode = static_cast<decltype(a.target().updateMode)>(v); });
  t.Property("isInitialized", [](const A& a) { return a.target().isInitialized(); });
  t.Property("isHuman", [](const A& a) { return a.target().isHuman(); });
  t.Property("hasTransformHierarchy", [](const A&) { return true; });
  t.Property("layerCount", [](const A& a) { return a.target().layerCount(); });
  t.Property("parameterCount", [](const A& a) { return a.target().parameterCount(); });
  t.Property("velocity", [](const A& a) { return V(a.target().velocity()); });
  t.Property("angularVelocity", [](const A& a) { return V(a.target().angularVelocity()); });
  t.Property("deltaPosition", [](const A& a) { return V(a.target().deltaPosition()); });
  t.Property("deltaRotation", [](const A& a) { return Q(a.target().deltaRotation()); });
  // nil, or a proxy that wraps no controller, leaves the animator without one.
  t.Property("runtimeAnimatorController", [](const A& a) { return RC::New(a.target().runtimeAnimatorController()); },
             [](A& a, RC* c) { a.target().SetRuntimeAnimatorController(c ? c->controller() : nullptr); });
  t.Static("StringToHash", [](const std::string& name) { return StringToHash(name); }, {"name"});
  // Parameters by name or by hash.
  t.Method("GetBool", [](const A& a, const std::string& n) { return a.target().GetBool(n); }, {"name"});
  t.Method("GetBool", [](const A& a, int id) { return a.target().GetBool(id); }, {"id"});
  t.Method("GetFloat", [](const A& a, const std::string& n) { return a.target().GetFloat(n); }, {"name"});
  t.Method("GetFloat", [](const A& a, int id) { return a.target().GetFloat(id); }, {"id"});
  t.Method("GetInteger", [](const A& a, const std::string& n) { return a.target().GetInteger(n); }, {"name"});
  t.Method("GetInteger", [](const A& a, int id) { return a.target().GetInteger(id); }, {"id"});
  t.Method("SetBool", [](A& a, const std::string& n, bool v) { a.target().SetBool(n, v); }, {"name", "value"});
  t.Method("SetBool", [](A& a, int id, bool v) { a.target().SetBool(id, v); }, {"id", "value"});
  t.Method("SetInteger", [](A& a, const std::string& n, int v) { a.target().SetInteger(n, v); }, {"name", "value"});
  t.Method("SetInteger", [](A& a, int id, int v) { a.target().SetInteger(id, v); }, {"id", "value"});
  t.Method("SetFloat", [](A& a, const std::string& n, float v) { a.target().SetFloat(n, v); }, {"name", "value"});
  t.Method("SetFloat", [](A& a, int id, float v) { a.target().SetFloat(id, v); }, {"id", "value"});
  t.Method("SetFloat", [](A& a, const std::string& n, float v, float damp, float dt) { a.target().SetFloat(n, v, damp, dt); },
           {"name", "value", "dampTime", "deltaTime"});
  t.Method("SetFloat", [](A& a, int id, float v, float damp, float dt) { a.target().SetFloat(id, v, damp, dt); },
           {"id", "value", "dampTime", "deltaTime"});
  t.Method("SetTrigger", [](A& a, const std::string& n) { a.target().SetTrigger(n); }, {"name"});
  t.Method("SetTrigger", [](A& a, int id) { a.target().SetTrigger(id); }, {"id"});
  t.Method("ResetTrigger", [](A& a, const std::string& n) { a.target().ResetTrigger(n); }, {"name"});
  t.Method("ResetTrigger", [](A& a, int id) { a.target().ResetTrigger(id); }, {"id"});
  t.Method("IsParameterControlledByCurve", [](const A& a, const std::string& n) { return a.target().IsParameterControlledByCurve(StringToHash(n)); },
           {"name"});
  t.Method("IsParameterControlledByCurve", [](const A& a, int id) { return a.target().IsParameterControlledByCurve(id); }, {"id"});
  // States by name or by hash, with the layer and time optional.
  t.Method("Play", [](A& a, const std::string& n) { a.target().Play(n); }, {"stateName"});
  t.Method("Play", [](A& a, const std::string& n, int layer) { a.target().Play(n, layer); }, {"stateName", "layer"});
  t.Method("Play", [](A& a, const std::string& n, int layer, float time) { a.target().Play(n, layer, time); },
           {"stateName", "layer", "normalizedTime"});
  t.Method("Play", [](A& a, int h) { a.target().Play(h); }, {"stateNameHash"});
  t.Method("Play", [](A& a, int h, int layer) { a.target().Play(h, layer); }, {"stateNameHash", "layer"});
  t.Method("Play", [](A& a, int h, int layer, float time) { a.target().Play(h, layer, time); }, {"stateNameHash", "layer", "normalizedTime"});
  t.Method("CrossFade", [](A& a, const std::string& n, float d) { a.target().CrossFade(n, d); }, {"stateName", "normalizedTransitionDuration"});
  t.Method("CrossFade", [](A& a, const std::string& n, float d, int layer) { a.target().CrossFade(n, d, layer); },
           {"stateName", "normalizedTransitionDuration", "layer"});
  t.Method("CrossFade", [](A& a, const std::string& n, float d, int layer, float o) { a.target().CrossFade(n, d, layer, o); },
           {"stateName", "normalizedTransitionDuration", "layer", "normalizedTimeOffset"});
  t.Method("CrossFade", [](A& a, int h, float d) { a.target().CrossFade(h, d); }, {"stateHashName", "normalizedTransitionDuration"});
  t.Method("CrossFade", [](A& a, int h, float d, int layer) { a.target().CrossFade(h, d, layer); },
           {"stateHashName", "normalizedTransitionDuration", "layer"});
  t.Method("CrossFade", [](A& a, int h, float d, int layer, float o) { a.target().CrossFade(h, d, layer, o); },
           {"stateHashName", "normalizedTransitionDuration", "layer", "normalizedTimeOffset"});
  t.Method("CrossFadeInFixedTime", [](A& a, const std::string& n, float d) { a.target().CrossFadeInFixedTime(n, d); },
           {"stateName", "fixedTransitionDuration"});
  t.Method("CrossFadeInFixedTime", [](A& a, int h, float d) { a.target().CrossFadeInFixedTime(h, d); },
           {"stateHashName", "fixedTransitionDuration"});
  t.Method("HasState", [](const A& a, int layer, int id) { return a.target().HasState(layer, id); }, {"layerIndex", "stateID"});
  t.Method("IsInTransition", [](const A& a, int layer) { return a.target().IsInTransition(layer); }, {"layerIndex"});
  t.Method("GetLayerIndex", [](const A& a, const std::string& n) { return a.target().GetLayerIndex(n); }, {"layerName"});
  t.Method("GetLayerName", [](const A& a, int layer) { return a.target().GetLayerName(layer); }, {"layerIndex"});
  t.Method("GetLayerWeight", [](const A& a, int layer) { return a.target().GetLayerWeight(layer); }, {"layerIndex"});
  t.Method("SetLayerWeight", [](A& a, int layer, float w) { a.target().SetLayerWeight(layer, w); }, {"layerIndex", "weight"});
  t.Method("GetBoneTransform", [](const A& a, HumanBodyBones bone) { return TransformProxy::New(a.target().GetBoneTransform(bone)); },
           {"humanBoneId"});
  t.Method("SetBoneLocalRotation", [](A& a, HumanBodyBones bone, const Q& q) { a.target().SetBoneLocalRotation(bone, q.value()); },
           {"humanBoneId", "rotation"});
  t.Method("GetIKPosition", [](const A& a, AvatarIKGoal g) { return V(a.target().GetIKPosition(g)); }, {"goal"});
  t.Method("GetIKRotation", [](const A& a, AvatarIKGoal g) { return Q(a.target().GetIKRotation(g)); }, {"goal"});
  t.Method("GetIKPositionWeight", [](const A& a, AvatarIKGoal g) { return a.target().GetIKPositionWeight(g); }, {"goal"});
  t.Method("GetIKRotationWeight", [](const A& a, AvatarIKGoal g) { return a.target().GetIKRotationWeight(g); }, {"goal"});
  t.Method("SetIKPosition", [](A& a, AvatarIKGoal g, const V& p) { a.target().SetIKPosition(g, p.value()); }, {"goal", "goalPosition"});
  t.Method("SetIKRotation", [](A& a, AvatarIKGoal g, const Q& q) { a.target().SetIKRotation(g, q.value()); }, {"goal", "goalRotation"});
  t.Method("SetIKPositionWeight", [](A& a, AvatarIKGoal g, float w) { a.target().SetIKPositionWeight(g, w); }, {"goal", "value"});
  t.Method("SetIKRotationWeight", [](A& a, AvatarIKGoal g, float w) { a.target().SetIKRotationWeight(g, w); }, {"goal", "value"});
  t.Method("GetIKHintPosition", [](const A& a, AvatarIKHint h) { return V(a.target().GetIKHintPosition(h)); }, {"hint"});
  t.Method("GetIKHintPositionWeight", [](const A& a, AvatarIKHint h) { return a.target().GetIKHintPositionWeight(h); }, {"hint"});
  t.Method("SetIKHintPosition", [](A& a, AvatarIKHint h, const V& p) { a.target().SetIKHintPosition(h, p.value()); }, {"hint", "hintPosition"});
  t.Method("SetIKHintPositionWeight", [](A& a, AvatarIKHint h, float w) { a.target().SetIKHintPositionWeight(h, w); }, {"hint", "value"});
  t.Method("SetLookAtPosition", [](A& a, const V& p) { a.target().SetLookAtPosition(p.value()); }, {"lookAtPosition"});
  t.Method("SetLookAtWeight", [](A& a, float w) { a.target().SetLookAtWeight(w); }, {"weight"});
  t.Method("SetLookAtWeight", [](A& a, float w, float b) { a.target().SetLookAtWeight(w, b); }, {"weight", "bodyWeight"});
  t.Method("SetLookAtWeight", [](A& a, float w, float b, float h) { a.target().SetLookAtWeight(w, b, h); }, {"weight", "bodyWeight", "headWeight"});
  t.Method("SetLookAtWeight", [](A& a, float w, float b, float h, float e) { a.target().SetLookAtWeight(w, b, h, e); },
           {"weight", "bodyWeight", "headWeight", "eyesWeight"});
  t.Method("Rebind", [](A& a) { a.target().Rebind(); });
  t.Method("Update", [](A& a, float dt) { a.target().Update(dt); }, {"deltaTime"});
  (void)lua;
}

void AddMembers(LuaTypeBuilder<RuntimeAnimatorControllerProxy>& t, const LuaState&) {
  using RC = RuntimeAnimatorControllerProxy;
  t.Constructor([] { return RC(); });
  auto live = [](const RC& c) -> const RuntimeAnimatorController& {
    if (!c.controller()) throw std::runtime_error("the RuntimeAnimatorController wraps no controller");
    return *c.controller();
  };
  t.Property("name", [live](const RC& c) { return live(c).name; },
             [live](RC& c, const std::string& name) { const_cast<RuntimeAnimatorController&>(live(c)).name = name; });
  t.Method("GetHashCode", [live](const RC& c) { return static_cast<double>(std::hash<const void*>()(&live(c)) & 0x7FFFFFFF); });
  t.Method("ToString", [](const RC& c) { return c.ToString(); });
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
