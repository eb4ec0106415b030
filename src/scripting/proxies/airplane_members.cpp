#include "scripting/proxies/airplane_members.h"

#include <memory>
#include <vector>

#include "scripting/proxies/member_helpers.h"

namespace fp {

namespace {

using P = AirplaneProxy;

// A field of the flight model as a read-write property. Altitude, airborne, airbrake and gear
// state are set again by the model while it flies: a script's write lasts until then.
template <class M>
void AddField(LuaTypeBuilder<P>& t, const char* name, M Plane::*field) {
  t.Property(name, [field](const P& p) { return p.target().*field; }, [field](P& p, M v) { p.target().*field = v; });
}

std::vector<std::shared_ptr<GameObjectProxy>> GearObjects(const Plane& plane) {
  std::vector<std::shared_ptr<GameObjectProxy>> out;
  for (const Ref<GameObject>& g : plane.landingGearActivationObjects) out.push_back(GameObjectProxy::New(g.get()));
  return out;
}

}  // namespace

void AddAirplaneFields(LuaTypeBuilder<P>& t) {
  AddField(t, "acceleration", &Plane::acceleration);
  AddField(t, "accelerationThrottleUp", &Plane::accelerationThrottleUp);
  AddField(t, "accelerationThrottleDown", &Plane::accelerationThrottleDown);
  AddField(t, "baseLift", &Plane::baseLift);
  AddField(t, "liftGainTime", &Plane::liftGainTime);
  AddField(t, "autoPitchTorqueGain", &Plane::autoPitchTorqueGain);
  AddField(t, "perpendicularDrag", &Plane::perpendicularDrag);
  AddField(t, "pitchSensitivity", &Plane::pitchSensitivity);
  AddField(t, "yawSensitivity", &Plane::yawSensitivity);
  AddField(t, "rollSensitivity", &Plane::rollSensitivity);
  AddField(t, "controlWhenBurning", &Plane::controlWhenBurning);
  AddField(t, "flightAltitudeMultiplier", &Plane::flightAltitudeMultiplier);
  AddField(t, "throttleEngineAudioPitchControl", &Plane::throttleEngineAudioPitchControl);
  AddField(t, "altitude", &Plane::altitude);
  AddField(t, "airbrake", &Plane::airbrake);
  AddField(t, "gearsRetracted", &Plane::gearsRetracted);
  AddField(t, "isAirborne", &Plane::isAirborne);
  // nil clears the thruster.
  t.Property("thruster", [](const P& p) { return TransformProxy::New(p.target().thruster.get()); },
             [](P& p, TransformProxy* v) { p.target().thruster = Ref<Transform>(v ? &v->target() : nullptr); });
  // A copy at each read; a write replaces the whole list (destroyed or missing entries are kept as
  // empty slots, as the flight model skips them).
  t.Property("landingGearActivationObjects", [](const P& p) { return GearObjects(p.target()); },
             [](P& p, const std::vector<GameObjectProxy*>& list) {
               std::vector<Ref<GameObject>> objects;
               for (GameObjectProxy* g : list) objects.emplace_back(g ? dynamic_cast<GameObject*>(g->TargetObject()) : nullptr);
               p.target().landingGearActivationObjects = std::move(objects);
             });
}

}  // namespace fp
