#include "scripting/proxies/world_query_members.h"

#include <optional>
#include <vector>

#include "engine/physics/physics.h"
#include "scripting/proxies/member_helpers.h"
#include "scripting/proxies/proxy_classes.h"
#include "world/water_level.h"

namespace fp {

namespace {

using V = Vector3Proxy;
using Q = QuaternionProxy;
using HitProxy = RaycastHitProxy;

// A hit, or nil for none.
std::optional<HitProxy> HitOrNil(bool hit, const RaycastHit& h) {
  if (!hit) return std::nullopt;
  return HitProxy(ScriptRaycastHit(h));
}

std::vector<HitProxy> Hits(const std::vector<RaycastHit>& hits) {
  std::vector<HitProxy> out;
  for (const RaycastHit& h : hits) out.emplace_back(ScriptRaycastHit(h));
  return out;
}

}  // namespace

// Every query takes the RaycastTarget value as its layer mask, unchanged, and leaves triggers to
// the physics engine's global setting.
void AddMembers(LuaTypeBuilder<FP_PROXY("Physics")>& t, const LuaState&) {
  t.StaticProperty("gravity", [] { return V(Physics::gravity()); }, [](const V& g) { Physics::SetGravity(g.value()); });
  t.Static("Raycast", [](const RayProxy& ray, float range, int mask) {
    RaycastHit h;
    return HitOrNil(Physics::Raycast(ray.value(), h, range, mask), h);
  }, {"ray", "range", "target"});
  t.Static("RaycastAll", [](const RayProxy& ray, float range, int mask) { return Hits(Physics::RaycastAll(ray.value(), range, mask)); },
           {"ray", "range", "target"});
  t.Static("Linecast", [](const V& start, const V& end, int mask) {
    RaycastHit h;
    return HitOrNil(Physics::Linecast(start.value(), end.value(), h, mask), h);
  }, {"start", "end", "target"});
  t.Static("Spherecast", [](const RayProxy& ray, float radius, float range, int mask) {
    RaycastHit h;
    return HitOrNil(Physics::SphereCast(ray.value(), radius, h, range, mask), h);
  }, {"ray", "radius", "range", "target"});
  t.Static("SpherecastAll", [](const RayProxy& ray, float radius, float range, int mask) {
    return Hits(Physics::SphereCastAll(ray.value(), radius, range, mask));
  }, {"ray", "radius", "range", "target"});
  t.Static("CheckBox", [](const V& center, const V& halfExtents, const Q& orientation, int mask) {
    return Physics::CheckBox(center.value(), halfExtents.value(), orientation.value(), mask);
  }, {"center", "halfExtents", "orientation", "target"});
  t.Static("OverlapBox", [](const V& center, const V& halfExtents, const Q& orientation, int mask) {
    return Physics::OverlapBox(center.value(), halfExtents.value(), orientation.value(), mask);
  }, {"center", "halfExtents", "orientation", "target"});
  t.Static("CheckCapsule", [](const V& start, const V& end, float radius, int mask) {
    return Physics::CheckCapsule(start.value(), end.value(), radius, mask);
  }, {"start", "end", "radius", "target"});
  t.Static("OverlapCapsule", [](const V& start, const V& end, float radius, int mask) {
    return Physics::OverlapCapsule(start.value(), end.value(), radius, mask);
  }, {"start", "end", "radius", "target"});
  t.Static("CheckSphere", [](const V& position, float radius, int mask) { return Physics::CheckSphere(position.value(), radius, mask); },
           {"position", "radius", "target"});
  t.Static("OverlapSphere", [](const V& position, float radius, int mask) {
    return Physics::OverlapSphere(position.value(), radius, mask);
  }, {"position", "radius", "target"});
}

void AddMembers(LuaTypeBuilder<FP_PROXY("Water")>& t, const LuaState&) {
  t.Static("IsInWater", [](const V& p) { return WaterLevel::IsInWater(p.value()); }, {"position"});
  // The depth below the surface, -1 for a point out of the water.
  t.Static("GetWaterDepth", [](const V& p) {
    float depth = -1.0f;
    return WaterLevel::IsInWater(p.value(), depth) ? depth : -1.0f;
  }, {"position"});
  t.Static("GetWaterLevel", [] { return WaterLevel::GetHeight(); });
  t.Static("SetWaterLevel", [](float height) {
    if (WaterLevel* w = WaterLevel::instance.get()) w->height = height;
  }, {"height"});
  t.Static("Raycast", [](const RayProxy& ray, float range) {
    RaycastHit h;
    return HitOrNil(WaterLevel::Raycast(ray.value(), h, range), h);
  }, {"ray", "range"});
}

}  // namespace fp
