/*
 * Binds the engine's Transform to scripts by registering its properties and methods on a
 * LuaTypeBuilder. One template holds the bindings, and its two instantiations let "Transform" and
 * "RectTransform" values share them. Each binding is a small lambda that takes the engine object
 * out of the proxy with target(), unwraps the arguments, calls the engine and wraps the result in
 * a proxy again. The one piece of state kept here is the table of requested hierarchy capacities,
 * which lives between calls and is emptied through RunReset.
 */
#include "scripting/proxies/transform_members.h"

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

}  // namespace

// ---- Transform ----

namespace {

// The transforms of the hierarchy under a transform, itself included.
int HierarchyCount(const Transform& t) {
  int n = 0;
  // The visitor sees the starting object too, so a lone transform counts 1, and one with two
  // children and a single grandchild counts 4. The whole subtree is walked on each call, so the
  // cost grows with its size.
  t.gameObject()->VisitDepthFirst([&n](const GameObject*) {
    ++n;
    return false;  // go on: true would end the walk
  });
  return n;
}

// The capacities scripts asked for, by the instance id of the hierarchy's root; a new run starts
// with none.
std::unordered_map<int, int>& HierarchyCapacities() {
  // A function-local static is built on first use, so the table exists whenever it is first asked
  // for, whatever the order in which globals are initialised. Ids serve as keys, so an entry never
  // holds a pointer to a transform that may have been destroyed.
  static std::unordered_map<int, int> capacities;
  return capacities;
}
// The constant is there for its initialiser, which registers the clearing callback during static
// initialisation, before any script can store a capacity.
const bool kHierarchyCapacitiesReset = RunReset::Add("Script hierarchy capacities", [] { HierarchyCapacities().clear(); });

}  // namespace

// Every "Transform" member, on a "Transform" value and on a "RectTransform" value alike; the
// transforms a member hands back are "Transform" values on both.
template <class T>
void AddTransformMembers(LuaTypeBuilder<T>& t, const LuaState& lua) {
  // Each of these pairs a getter with a setter by member pointer. They name Transform even when T
  // is the rect proxy, since a RectTransform is a Transform.
  AddVectorProperty(t, "position", &Transform::position, &Transform::SetPosition);
  AddVectorProperty(t, "localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
  AddVectorProperty(t, "eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles);
  AddVectorProperty(t, "localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles);
  AddVectorProperty(t, "localScale", &Transform::localScale, &Transform::SetLocalScale);
  AddVectorProperty(t, "right", &Transform::right, &Transform::SetRight);
  AddVectorProperty(t, "up", &Transform::up, &Transform::SetUp);
  AddVectorProperty(t, "forward", &Transform::forward, &Transform::SetForward);
  // Rotations are bound by hand because they cross as quaternion proxies, not vectors. A script
  // turns the transform by assigning a rotation, which is what reaches SetRotation.
  t.Property("rotation", [](const T& p) { return Q(p.target().rotation()); }, [](T& p, const Q& q) { p.target().SetRotation(q.value()); });
  t.Property("localRotation", [](const T& p) { return Q(p.target().localRotation()); },
             [](T& p, const Q& q) { p.target().SetLocalRotation(q.value()); });
  // This and the two matrices have a getter only, so scripts cannot assign them.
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
    // Both accessors go to the root first, so every transform of one hierarchy reads and writes
    // the same entry.
    Transform* root = p.target().root();
    const int count = HierarchyCount(*root);
    auto it = HierarchyCapacities().find(root->GetInstanceID());
    // The count may have grown past the stored number since it was set. With 10 stored, a
    // hierarchy of 4 reports 10 and one of 12 reports 12; with nothing stored, the count itself is
    // the answer.
    return it == HierarchyCapacities().end() ? count : std::max(count, it->second);
  }, [](T& p, int capacity) {
    Transform* root = p.target().root();
    // Checked before the table is touched, so a refused request leaves the earlier entry as it
    // was. For a hierarchy of 4, asking for 3 throws and asking for 4 is accepted.
    if (capacity < HierarchyCount(*root)) throw std::out_of_range("hierarchyCapacity is below the hierarchy's count");
    // The entry belongs to the root of this moment: a transform moved under another root
    // afterwards reads that root's entry instead.
    HierarchyCapacities()[root->GetInstanceID()] = capacity;
  });
  // Reading the flag does not clear it here; a script that polls for changes has to set it back to
  // false itself.
  t.Property("hasChanged", [](const T& p) { return p.target().hasChanged; }, [](T& p, bool v) { p.target().hasChanged = v; });
  t.Property("gameObject", [](const T& p) { return GameObjectProxy::New(p.target().gameObject()); });
  // The cast gives New a plain Transform pointer, so a "RectTransform" value also hands back a
  // "Transform" value.
  t.Property("transform", [](const T& p) { return TransformProxy::New(static_cast<Transform*>(&p.target())); });
  // Name and tag belong to the game object, so setting either through a transform changes it for
  // everything else that reads that object.
  t.Property("name", [](const T& p) { return p.target().gameObject()->name(); },
             [](T& p, const std::string& n) { p.target().gameObject()->SetName(n); });
  t.Property("tag", [](const T& p) { return p.target().gameObject()->tag(); },
             [](T& p, const std::string& n) { p.target().gameObject()->SetTag(n); });
  t.Method("DetachChildren", [](T& p) { p.target().DetachChildren(); });
  t.Method("SetAsFirstSibling", [](T& p) { p.target().SetAsFirstSibling(); });
  t.Method("SetAsLastSibling", [](T& p) { p.target().SetAsLastSibling(); });
  t.Method("Find", [](const T& p, const std::string& name) { return TransformProxy::New(p.target().Find(name)); }, {"name"});
  t.Method("GetChild", [](const T& p, int index) {
    // Turns a bad index into a script error before the engine sees it. With three children, 0 to 2
    // pass, while -1 and 3 throw; a childless transform refuses every index.
    if (index < 0 || index >= p.target().childCount()) throw std::out_of_range("Transform child out of bounds");
    return TransformProxy::New(p.target().GetChild(index));
  }, {"index"});
  t.Method("GetSiblingIndex", [](const T& p) { return p.target().GetSiblingIndex(); });
  t.Method("SetSiblingIndex", [](T& p, int index) { p.target().SetSiblingIndex(index); }, {"index"});
  // A nil parent gives false: the test stops before the null proxy is dereferenced.
  t.Method("IsChildOf", [](const T& p, TransformProxy* parent) { return parent && p.target().IsChildOf(&parent->target()); }, {"parent"});
  // Nil detaches to the scene root in both overloads. This one leaves the world-position choice to
  // the engine's default argument, the next lets the script make it.
  t.Method("SetParent", [](T& p, TransformProxy* parent) { p.target().SetParent(parent ? &parent->target() : nullptr); }, {"parent"});
  t.Method("SetParent", [](T& p, TransformProxy* parent, bool stays) { p.target().SetParent(parent ? &parent->target() : nullptr, stays); },
           {"parent", "worldPositionStays"});
  t.Method("SetPositionAndRotation", [](T& p, const V& pos, const Q& rot) { p.target().SetPositionAndRotation(pos.value(), rot.value()); },
           {"position", "rotation"});
  // One row per conversion. All six engine functions share a signature, so a single loop can bind
  // them and a new one needs only another row.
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
    // Copied out of the row so that the lambdas capture the member pointer by value; the table is
    // a local and is gone by the time a script calls them.
    auto f = m.f;
    t.Method(m.name, [f](const T& p, const V& v) { return V((p.target().*f)(v.value())); }, {m.arg});
    t.Method(m.name, [f](const T& p, float x, float y, float z) { return V((p.target().*f)(Vector3(x, y, z))); }, {"x", "y", "z"});
    // The fallback is given the vector overload's argument name, so it has to match the name
    // registered for that overload above.
    AddNilFallback<T>(lua, MemberKind::Method, m.name, {{"self", m.arg}});
  }
  // The overloads without a space pass none on, so the engine's default decides which axes they
  // use.
  t.Method("Translate", [](T& p, const V& v) { p.target().Translate(v.value()); }, {"translation"});
  t.Method("Translate", [](T& p, const V& v, Space space) { p.target().Translate(v.value(), space); }, {"translation", "relativeTo"});
  t.Method("Translate", [](T& p, float x, float y, float z) { p.target().Translate(Vector3(x, y, z)); }, {"x", "y", "z"});
  t.Method("Translate", [](T& p, float x, float y, float z, Space space) { p.target().Translate(Vector3(x, y, z), space); },
           {"x", "y", "z", "relativeTo"});
  // Relative to another transform: the translation is in that transform's axes (none: world).
  auto relative = [](T& p, const Vector3& v, const TransformProxy& other) {
    // The vector is first turned from the other transform's axes into world axes, then applied in
    // world space. If the other's local z axis points along world x, a translation of (0, 0, 2)
    // moves this transform by (2, 0, 0).
    p.target().Translate(other.target().TransformDirection(v), Space::World);
  };
  // The helper is captured by value because the registered method outlives this function's locals.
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
  // Here the vector is an axis and the number an angle about it, whereas the overloads above read
  // a vector as Euler angles. The argument after the vector, a number or a Space, tells the
  // two-argument forms apart.
  t.Method("Rotate", [](T& p, const V& axis, float angle) { p.target().Rotate(axis.value(), angle); }, {"axis", "angle"});
  t.Method("Rotate", [](T& p, const V& axis, float angle, Space space) { p.target().Rotate(axis.value(), angle, space); },
           {"axis", "angle", "relativeTo"});
  AddNilFallback<T>(lua, MemberKind::Method, "Rotate", {{"self", "eulerAngles"}, {"self", "axis", ""}, {"self", "axis", "", ""}});
  t.Method("RotateAround", [](T& p, const V& point, const V& axis, float angle) { p.target().RotateAround(point.value(), axis.value(), angle); },
           {"point", "axis", "angle"});
  // A target may be a transform or a world point; the transform forms hand the engine a pointer to
  // the transform rather than its position.
  t.Method("LookAt", [](T& p, const TransformProxy& target) { p.target().LookAt(&target.target()); }, {"target"});
  t.Method("LookAt", [](T& p, const TransformProxy& target, const V& up) { p.target().LookAt(&target.target(), up.value()); },
           {"target", "worldUp"});
  t.Method("LookAt", [](T& p, const V& at, const V& up) { p.target().LookAt(at.value(), up.value()); }, {"worldPosition", "worldUp"});
  t.Method("LookAt", [](T& p, const V& at) { p.target().LookAt(at.value()); }, {"worldPosition"});
  AddNilFallback<T>(lua, MemberKind::Method, "LookAt", {{"self", "worldPosition"}, {"self", "", "worldUp"}});
  t.Method("CompareTag", [](const T& p, const std::string& tag) { return p.target().gameObject()->CompareTag(tag); }, {"tag"});
  // Hashes the address of the engine object, not of the proxy, so the result does not depend on
  // which proxy the script holds.
  t.Method("GetHashCode", [](const T& p) { return PointerHash(&p.target()); });
  t.Method("ToString", [](const T& p) { return p.ToString(); });
  AddIdentityMembers(t);
}

// The template's body is in this source file and its header only declares it, so both
// instantiations must be spelled out here; using it with another proxy type would fail at link
// time.
template void AddTransformMembers(LuaTypeBuilder<TransformProxy>& t, const LuaState& lua);
template void AddTransformMembers(LuaTypeBuilder<RectTransformProxy>& t, const LuaState& lua);

void AddMembers(LuaTypeBuilder<TransformProxy>& t, const LuaState& lua) { AddTransformMembers(t, lua); }

}  // namespace fp
