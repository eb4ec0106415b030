/*
 * Registers what Lua scripts can read, set and call on rigid bodies and colliders, each member
 * being a small lambda or member pointer over the engine object that the proxy's target() returns.
 * Arguments arrive as proxies, are unwrapped with value(), and vector or quaternion results are
 * wrapped again on the way out. The collider types share one template for their common members and
 * then add their own shape properties. The body's sweep members go through one helper that casts a
 * single box around the body's colliders. Closest point and density are likewise worked out here
 * from collider bounds, not asked of the engine body.
 */
#include "scripting/proxies/rigidbody_members.h"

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

// ---- Collider members ----

template <class P>
void AddColliderMembers(LuaTypeBuilder<P>& t, const LuaState& lua) {
  AddComponentCommon(t);
  t.Property("attachedRigidbody", [](const P& p) { return RigidbodyProxy::New(p.target().attachedRigidbody()); });
  t.Property("bounds", [](const P& p) { return BoundsProxy(p.target().bounds()); });
  // This one is a plain field, so a write takes effect without any setter running, unlike enabled
  // and isTrigger below.
  t.Property("contactOffset", [](const P& p) { return p.target().contactOffset; }, [](P& p, float v) { p.target().contactOffset = v; });
  t.Property("enabled", [](const P& p) { return p.target().enabled(); }, [](P& p, bool v) { p.target().SetEnabled(v); });
  t.Property("isTrigger", [](const P& p) { return p.target().isTrigger(); }, [](P& p, bool v) { p.target().SetIsTrigger(v); });
  t.Method("ClosestPoint", [](const P& p, const V& v) { return V(p.target().ClosestPoint(v.value())); }, {"position"});
  // Measures against the collider's bounding box, while ClosestPoint asks the collider itself, so
  // the two can differ for a round or rotated shape.
  t.Method("ClosestPointOnBounds", [](const P& p, const V& v) { return V(p.target().bounds().ClosestPoint(v.value())); }, {"position"});
  // The hit found is written into the very hit value passed in.
  t.Method("Raycast",
           [](const P& p, const RayProxy& ray, RaycastHitProxy& hitInfo, float maxDistance) {
             RaycastHit hit;
             bool found = p.target().Raycast(ray.value(), hit, maxDistance);
             // On a miss the script's hit value keeps whatever it held before, so a script must
             // test the returned bool before reading it.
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
  // A child object can carry a rigid body of its own, and its colliders belong to that body, so
  // they are dropped. Triggers are dropped too and do not enlarge the swept box.
  std::erase_if(own, [&](Collider* c) { return c->attachedRigidbody() != &body || c->isTrigger(); });
  // Both tests guard later steps: front() needs at least one collider, and a direction shorter
  // than about 1e-6 (its square is under 1e-12) gives nothing usable to normalize.
  if (own.empty() || direction.sqrMagnitude() < 1e-12f) return false;
  // The union starts from a real collider box, so no default box can stretch it. Encapsulating the
  // first collider again in the loop changes nothing.
  Bounds box = own.front()->bounds();
  for (Collider* c : own) box.Encapsulate(c->bounds());
  // At most 64 hits are looked at, the body's own among them, and the loop below checks this limit
  // as well as the returned count.
  RaycastHit hits[64];
  // The cast uses one unrotated box, so gaps between colliders count as solid. Unit cubes centred
  // at x = 0 and x = 4 span -0.5 to 4.5, which gives a box centred at x = 2 with an x extent of
  // 2.5.
  int n = Physics::BoxCastNonAlloc(box.center, box.extents, direction.normalized(), hits, Quaternion::identity(), maxDistance);
  bool found = false;
  for (int i = 0; i < n && i < 64; ++i) {
    const RaycastHit& h = hits[i];
    // The test is by attached body, not by the list gathered above, so the body's own triggers are
    // skipped as well.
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
  // Read only: scripts move the centre of mass through centerOfMass.
  t.Property("worldCenterOfMass", [](const R& r) { return V(r.target().worldCenterOfMass()); });
  t.Property("mass", [](const R& r) { return r.target().mass(); }, [](R& r, float v) { r.target().SetMass(v); });
  t.Property("drag", [](const R& r) { return r.target().drag(); }, [](R& r, float v) { r.target().SetDrag(v); });
  t.Property("angularDrag", [](const R& r) { return r.target().angularDrag(); }, [](R& r, float v) { r.target().SetAngularDrag(v); });
  t.Property("maxAngularVelocity", [](const R& r) { return r.target().maxAngularVelocity(); },
             [](R& r, float v) { r.target().SetMaxAngularVelocity(v); });
  t.Property("maxDepenetrationVelocity", [](const R& r) { return r.target().maxDepenetrationVelocity(); },
             [](R& r, float v) { r.target().SetMaxDepenetrationVelocity(v); });
  t.Property("sleepThreshold", [](const R& r) { return r.target().sleepThreshold(); }, [](R& r, float v) { r.target().SetSleepThreshold(v); });
  // A plain field on the body, so no setter runs when it changes.
  t.Property("solverIterations", [](const R& r) { return r.target().solverIterations; }, [](R& r, int v) { r.target().solverIterations = v; });
  t.Property("useGravity", [](const R& r) { return r.target().useGravity(); }, [](R& r, bool v) { r.target().SetUseGravity(v); });
  t.Property("isKinematic", [](const R& r) { return r.target().isKinematic(); }, [](R& r, bool v) { r.target().SetIsKinematic(v); });
  t.Property("detectCollisions", [](const R& r) { return r.target().detectCollisions(); },
             [](R& r, bool v) { r.target().SetDetectCollisions(v); });
  // The mask 112 is 16 + 32 + 64, and this reads true only when all three bits are set. With
  // constraints 18 (16 + 2) it reads false; setting true gives 114, and setting false then gives
  // 2. Other bits survive, but the earlier lone 16 is not restored.
  t.Property("freezeRotation", [](const R& r) { return (static_cast<int>(r.target().constraints()) & 112) == 112; }, [](R& r, bool v) {
    int c = static_cast<int>(r.target().constraints());
    r.target().SetConstraints(static_cast<RigidbodyConstraints>(v ? (c | 112) : (c & ~112)));
  });
  // Scripts see the flags as one integer. A write replaces the whole set, including the bits
  // freezeRotation works on.
  t.Property("constraints", [](const R& r) { return static_cast<int>(r.target().constraints()); },
             [](R& r, int v) { r.target().SetConstraints(static_cast<RigidbodyConstraints>(v)); });
  // One row per force call: the script name, the name of its vector argument and the engine method
  // behind it. The four methods must share this signature to fit the table.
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
  // Each row yields four overloads: a vector or three numbers, each with or without a mode.
  // Without one the mode is ForceMode::Force.
  for (const ForceMember& m : forces) {
    // The member pointer is copied so that the lambdas hold their own value and do not refer to
    // the local table, which ends with this function.
    auto f = m.f;
    t.Method(m.name, [f](R& r, const V& v) { (r.target().*f)(v.value(), ForceMode::Force); }, {m.arg});
    t.Method(m.name, [f](R& r, const V& v, ForceMode mode) { (r.target().*f)(v.value(), mode); }, {m.arg, "mode"});
    t.Method(m.name, [f](R& r, float x, float y, float z) { (r.target().*f)(Vector3(x, y, z), ForceMode::Force); }, {"x", "y", "z"});
    t.Method(m.name, [f](R& r, float x, float y, float z, ForceMode mode) { (r.target().*f)(Vector3(x, y, z), mode); },
             {"x", "y", "z", "mode"});
    AddNilFallback<R>(lua, MemberKind::Method, m.name, {{"self", m.arg}, {"self", m.arg, ""}});
  }
  // The short form leaves the mode to the engine method's default, as the shorter
  // AddExplosionForce forms do with what they omit.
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
    // With no collider attached to this body, the point passed in comes back unchanged.
    Vector3 best = p.value();
    float bestSq = Mathf::Infinity;
    for (Collider* c : r.target().gameObject()->GetComponentsInChildren<Collider>(false)) {
      if (c->attachedRigidbody() != &r.target()) continue;
      Vector3 q = c->bounds().ClosestPoint(p.value());
      // Strictly less, so the first collider wins a tie. A point inside a box is its own closest
      // point at distance 0, and nothing later can replace it.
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
  // The volume is the sum of bounding box volumes, not of true shapes: overlaps count twice, and a
  // sphere of radius 1 counts as 8. Boxes of 2 x 1 x 1 and 1 x 1 x 1 at density 3 give a volume of
  // 3 and a mass of 9.
  t.Method("SetDensity", [](R& r, float density) {
    float volume = 0.0f;
    for (Collider* c : r.target().gameObject()->GetComponentsInChildren<Collider>(false)) {
      if (c->attachedRigidbody() != &r.target()) continue;
      Vector3 size = c->bounds().size();
      volume += size.x * size.y * size.z;
    }
    // Without any volume the mass stays as it was, so a body with no colliders never gets a mass
    // of zero from here.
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
    // As with a collider's Raycast, a miss leaves the script's hit value untouched.
    if (found) hitInfo.value() = ScriptRaycastHit(hit);
    return found;
  };
  // Leaving out the distance means an unlimited sweep, passed on as infinity.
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

// The concrete shapes register a component constructor, which the plain collider type above does
// not, and then add their own properties to the shared collider ones.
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
  // The integer goes to the engine setter as given; no range is checked at this level.
  t.Property("direction", [](const C& c) { return c.target().direction(); }, [](C& c, int d) { c.target().SetDirection(d); });
}

}  // namespace fp
