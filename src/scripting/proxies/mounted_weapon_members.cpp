/*
 * Registers the script members of mounted weapons and of stabilized turrets. Both start with the
 * component constructor, then add the common weapon members through AddWeaponMembers, then their
 * own. The turret's function does not call the mounted weapon's; it lists again the few members
 * that both types offer, so a change to one of those has to be made in both places. References to
 * other objects are taken as pointers, with nil clearing the field, while vectors are taken by
 * reference and must be present.
 */
#include "scripting/proxies/weapon_members.h"

#include "scripting/proxies/weapon_member_helpers.h"

namespace fp {

using namespace weapon_detail;

void AddMembers(LuaTypeBuilder<MountedWeaponProxy>& t, const LuaState& lua) {
  // Calling the type from a script creates a new scene object with this component on it. The
  // object stays inactive until the script activates it, so a constructed weapon does not act at
  // once.
  AddComponentConstructor(t);
  using M = MountedWeaponProxy;
  AddWeaponMembers(t, lua);
  t.Property("aimChangeSpeed", [](const M& m) { return m.target().aimChangeSpeed; }, [](M& m, float v) { m.target().aimChangeSpeed = v; });
  t.Property("vehicleRigidbodyRecoilForce", [](const M& m) { return m.target().vehicleRigidbodyRecoilForce; },
             [](M& m, float v) { m.target().vehicleRigidbodyRecoilForce = v; });
  t.Method("Hide", [](M& m) { m.target().Hide(); });
  t.Method("Show", [](M& m) { m.target().Show(); });
  t.Method("Holster", [](M& m) { m.target().Holster(); });
  t.Method("Unholster", [](M& m) { m.target().Unholster(); });
  t.Method("CanFire", [](M& m) { return m.target().CanFire(); });
  // Answers with a constant and never reaches for the target component.
  t.Method("IsMountedWeapon", [](const M&) { return true; });
  t.Method("IsClampedTurret", [](const M& m) { return m.target().IsClampedTurret(); });
  t.Method("GetClampedTurretRandomLookDirection", [](const M& m) { return Vector3Proxy(m.target().GetClampedTurretRandomLookDirection()); });
  t.Method("AssignFpVehicleAudioMix", [](M& m) { m.target().AssignFpVehicleAudioMix(); });
  t.Method("AssignPlayerVehicleAudioMix", [](M& m) { m.target().AssignPlayerVehicleAudioMix(); });
  t.Method("ResetAudioMix", [](M& m) { m.target().ResetAudioMix(); });
  // The field stores the engine seat, not the proxy, so the setter unwraps it and nil leaves the
  // weapon without a seat. The getter wraps whatever the field currently refers to.
  t.Property("seat", [](const M& m) { return SeatProxy::New(m.target().seat.get()); },
             [](M& m, SeatProxy* s) { m.target().seat = s ? &s->target() : nullptr; });
  // The setter goes through TargetObject and a checked cast. A proxy whose object is not a Camera
  // therefore clears the field, just as nil does, and no pointer of the wrong type is stored.
  t.Property("aimCamera", [](const M& m) { return FP_PROXY("Camera")::New(m.target().aimCamera.get()); },
             [](M& m, FP_PROXY("Camera")* c) { m.target().aimCamera = c ? dynamic_cast<Camera*>(c->TargetObject()) : nullptr; });
  t.Property("overrideCamera", [](const M& m) { return FP_PROXY("Camera")::New(m.target().overrideCamera.get()); },
             [](M& m, FP_PROXY("Camera")* c) { m.target().overrideCamera = c ? dynamic_cast<Camera*>(c->TargetObject()) : nullptr; });
  // The direction is required even when useMuzzleDirection is true, because this is the only
  // overload and both values are passed on to the weapon.
  t.Method("Fire", [](M& m, const Vector3Proxy& d, bool useMuzzle) { m.target().Fire(d.value(), useMuzzle); }, {"direction", "useMuzzleDirection"});
  t.Method("OnWeaponFire", [](M& m, const Vector3Proxy& at, const Vector3Proxy& d) { m.target().OnWeaponFire(at.value(), d.value()); },
           {"muzzlePosition", "fireDirection"});
}

// Adds the turret's own transforms, turning and spring settings on top of the common weapon
// members. The settings are plain fields written directly, so a new value is simply there the next
// time the turret reads it.
void AddMembers(LuaTypeBuilder<MountedStabilizedTurretProxy>& t, const LuaState& lua) {
  AddComponentConstructor(t);
  using S = MountedStabilizedTurretProxy;
  using V2 = Vector2Proxy;
  AddWeaponMembers(t, lua);
  t.Method("CanFire", [](S& s) { return s.target().CanFire(); });
  t.Method("IsMountedWeapon", [](const S&) { return true; });
  t.Method("IsClampedTurret", [](const S& s) { return s.target().IsClampedTurret(); });
  t.Method("GetClampedTurretRandomLookDirection", [](const S& s) { return Vector3Proxy(s.target().GetClampedTurretRandomLookDirection()); });
  // Nil is allowed and detaches the transform; otherwise the engine transform behind the proxy is
  // stored.
  t.Property("bearingTransform", [](const S& s) { return TransformProxy::New(s.target().bearingTransform.get()); },
             [](S& s, TransformProxy* v) { s.target().bearingTransform = v ? &v->target() : nullptr; });
  t.Property("pitchTransform", [](const S& s) { return TransformProxy::New(s.target().pitchTransform.get()); },
             [](S& s, TransformProxy* v) { s.target().pitchTransform = v ? &v->target() : nullptr; });
  t.Property("maxTurnSpeed", [](const S& s) { return s.target().maxTurnSpeed; }, [](S& s, float v) { s.target().maxTurnSpeed = v; });
  t.Property("sensitivityX", [](const S& s) { return s.target().sensitivityX; }, [](S& s, float v) { s.target().sensitivityX = v; });
  t.Property("sensitivityY", [](const S& s) { return s.target().sensitivityY; }, [](S& s, float v) { s.target().sensitivityY = v; });
  t.Property("springAmount", [](const S& s) { return s.target().springAmount; }, [](S& s, float v) { s.target().springAmount = v; });
  t.Property("springDrag", [](const S& s) { return s.target().springDrag; }, [](S& s, float v) { s.target().springDrag = v; });
  t.Property("springForce", [](const S& s) { return s.target().springForce; }, [](S& s, float v) { s.target().springForce = v; });
  t.Property("springMaxOffset", [](const S& s) { return V2(s.target().springMaxOffset); },
             [](S& s, const V2& v) { s.target().springMaxOffset = v.value(); });
  t.Property("useMaxTurnSpeed", [](const S& s) { return s.target().useMaxTurnSpeed; }, [](S& s, bool v) { s.target().useMaxTurnSpeed = v; });
  t.Property("useSpring", [](const S& s) { return s.target().useSpring; }, [](S& s, bool v) { s.target().useSpring = v; });
  t.Method("CanAimAt", [](const S& s, const Vector3Proxy& at) { return s.target().CanAimAt(at.value()); }, {"position"});
  // The pitch limits at a bearing come back as the two output results, after nil.
  t.Method("GetNotchedClampYValues", [](const S& s, float bearing, LuaOut<float>& lo, LuaOut<float>& hi) {
    // The limits arrive packed in a vector, x being the lower pitch and y the upper. Swapping the
    // two assignments below would hand scripts a reversed range.
    Vector2 limits = s.target().NotchedPitchLimits(bearing);
    lo.value = limits.x;
    hi.value = limits.y;
    // The nil fills the place of the method's own result, so the outputs come second and third.
    // For limits of -10 and 45 a script receives nil, -10, 45 and has to skip the first value. It
    // passes only the bearing, as the output parameters take no arguments.
    return LuaValue();
  }, {"bearing"});
}

}  // namespace fp
