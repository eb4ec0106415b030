// The fixed-wing vehicle as scripts reach it: its "Vehicle" members and the flight model's own
// values, read and written on the game's plane itself.
#include <gtest/gtest.h>

#include <string>

#include "scripting/proxies/proxy_classes.h"
#include "scripting_fixture.h"
#include "support/vehicle_fixture.h"
#include "vehicles/plane.h"

namespace fp::test {
namespace {

// One Plane is created per test and reached from Lua in two ways: the function jet() wraps it as
// an airplane value, and the global vehicle holds the same object through its base class. Scripts
// write through one of them and the checks read the C++ field or the other value, which shows that
// neither keeps a copy of its own. Text returns a script's result as a string and Error returns
// the message of a script that has to fail.
class AirplaneScripts : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    plane = MakeVehicle<Plane>("Jet", 2);
    // The name comes from the value's type in the script, not from the C++ object behind it, so
    // the two ways of reaching the plane can be told apart.
    Engine().lua().SetFunction("kindOf", [](LuaStack& s) { return s.TypeNameAt(1); });
    // A new proxy is made at each call. The lambda captures this, so it reads the plane member
    // when it is called.
    Engine().lua().SetFunction("jet", [this] { return AirplaneProxy::New(plane); });
    // The cast to the base class makes this a plain "Vehicle" value for scripts, even though a
    // Plane stands behind it.
    Engine().lua().SetGlobal("vehicle", static_cast<Vehicle*>(plane));
  }
  // The source is wrapped in a Lua function so that it may hold several statements and its own
  // return. tostring then makes nil, booleans and numbers comparable as text.
  std::string Text(const std::string& source) { return Run("return tostring((function() " + source + " end)())").As<std::string>(); }
  std::string Error(const std::string& source) {
    LuaCallResult r = Engine().lua().TryRun(source, "case");
    EXPECT_FALSE(r.ok) << source;
    return r.error;
  }
  Plane* plane = nullptr;
};

TEST_F(AirplaneScripts, NumbersAndFlagsReadAndWriteThePlanesOwnFields) {
  struct Case {
    const char* member;
    // A pointer to member lets one loop check each field on the plane itself; before holds the
    // expected starting value with three decimals.
    float Plane::*field;
    const char* before;
  };
  const Case cases[] = {
      {"acceleration", &Plane::acceleration, "10.000"},
      {"accelerationThrottleUp", &Plane::accelerationThrottleUp, "12.000"},
      {"accelerationThrottleDown", &Plane::accelerationThrottleDown, "8.000"},
      {"baseLift", &Plane::baseLift, "0.500"},
      {"liftGainTime", &Plane::liftGainTime, "7.000"},
      {"autoPitchTorqueGain", &Plane::autoPitchTorqueGain, "-0.001"},
      {"perpendicularDrag", &Plane::perpendicularDrag, "1.000"},
      {"pitchSensitivity", &Plane::pitchSensitivity, "1.000"},
      {"yawSensitivity", &Plane::yawSensitivity, "0.500"},
      {"rollSensitivity", &Plane::rollSensitivity, "1.000"},
      {"controlWhenBurning", &Plane::controlWhenBurning, "0.100"},
      {"flightAltitudeMultiplier", &Plane::flightAltitudeMultiplier, "1.000"},
      {"throttleEngineAudioPitchControl", &Plane::throttleEngineAudioPitchControl, "0.100"},
      {"altitude", &Plane::altitude, "0.000"},
  };
  for (const Case& c : cases) {
    const std::string m = c.member;
    // Rounding is needed because a float such as 0.1 becomes 0.10000000149 as a Lua number. The
    // starting value is read before the write, so a member bound to a field written earlier in the
    // loop would show 42.25 here.
    EXPECT_EQ(Text("return string.format('%.3f', jet()." + m + ")"), c.before) << m;
    // 42.25 has an exact float representation, so both the C++ comparison and the printed text can
    // be exact.
    Run("jet()." + m + " = 42.25");
    EXPECT_EQ(plane->*c.field, 42.25f) << m;
    EXPECT_EQ(Text("return jet()." + m), "42.25") << m;
  }
  struct Flag {
    const char* member;
    bool Plane::*field;
  };
  const Flag flags[] = {{"airbrake", &Plane::airbrake}, {"gearsRetracted", &Plane::gearsRetracted}, {"isAirborne", &Plane::isAirborne}};
  for (const Flag& f : flags) {
    const std::string m = f.member;
    EXPECT_EQ(Text("return jet()." + m), "false") << m;
    Run("jet()." + m + " = true");
    EXPECT_TRUE(plane->*f.field) << m;
    EXPECT_EQ(Text("return jet()." + m), "true") << m;
  }
  // The loop above left baseLift at 42.25, and that is the value the refused write must preserve.
  EXPECT_NE(Error("jet().baseLift = 'high'"), "");
  EXPECT_EQ(plane->baseLift, 42.25f) << "a refused write changes nothing";
}

TEST_F(AirplaneScripts, AnAirplaneValueHasTheVehicleMembersAndItsKind) {
  EXPECT_EQ(Text("return kindOf(jet())"), "Airplane");
  EXPECT_EQ(Text("return tostring(jet().isAirplane) .. tostring(jet().isCar) .. tostring(jet().isHelicopter) .. tostring(jet().isBoat)"),
            "truefalsefalsefalse");
  // The expected text is joined from four answers: 2 seats, empty, not full, and the same name as
  // the plain value.
  EXPECT_EQ(Text("return #jet().seats .. tostring(jet().isEmpty) .. tostring(jet().isFull) .. tostring(jet().name == vehicle.name)"),
            "2truefalsetrue");
  EXPECT_EQ(Text("jet().health = 250 return vehicle.health"), "250") << "one vehicle behind both values";
  // The two calls build separate proxies, so equality has to look at the plane behind them.
  EXPECT_EQ(Text("return jet() == jet() and jet().gameObject == vehicle.gameObject"), "true");
  // isAirplane looks at the real object and is true, while the value's own kind stays "Vehicle".
  EXPECT_EQ(Text("return kindOf(vehicle) .. tostring(vehicle.isAirplane)"), "Vehicletrue");
  // The flight model's values are not members of a plain "Vehicle" value.
  EXPECT_NE(Error("return vehicle.baseLift").find("'Vehicle' has no member 'baseLift'"), std::string::npos);
}

TEST_F(AirplaneScripts, ThrusterAndLandingGearObjects) {
  GameObject* nozzle = GameObject::Create("Nozzle");
  GameObject* gearA = GameObject::Create("Gear A");
  GameObject* gearB = GameObject::Create("Gear B");
  // The object pointers are captured by value. A name other than "nozzle" or "a" gives the second
  // gear object.
  Engine().lua().SetFunction("object", [=](const std::string& n) {
    return GameObjectProxy::New(n == "nozzle" ? nozzle : n == "a" ? gearA : gearB);
  });
  EXPECT_EQ(Text("return jet().thruster"), "nil");
  EXPECT_EQ(Text("jet().thruster = object('nozzle').transform return kindOf(jet().thruster) .. jet().thruster.name"),
            "TransformNozzle");
  EXPECT_EQ(plane->thruster.get(), nozzle->transform());
  // Assigning nil is accepted and clears the reference on the plane, not only in the script.
  EXPECT_EQ(Text("jet().thruster = nil return jet().thruster"), "nil");
  EXPECT_EQ(plane->thruster.get(), nullptr);

  EXPECT_EQ(Text("return #jet().landingGearActivationObjects"), "0");
  Run("jet().landingGearActivationObjects = { object('a'), object('b') }");
  ASSERT_EQ(plane->landingGearActivationObjects.size(), 2u);
  EXPECT_EQ(Text("local l = jet().landingGearActivationObjects return #l .. l[1].name .. l[2].name"), "2Gear AGear B");
  // Removing an entry changes only the list that was read. To change the plane's list, a script
  // has to assign a whole table, as above.
  EXPECT_EQ(Text("local l = jet().landingGearActivationObjects l[1] = nil return #jet().landingGearActivationObjects"), "2")
      << "a copy at each read";
  // The plane's own gear action reaches the objects a script handed it.
  plane->RetractLandingGear();
  // Retracting switches both objects off and sets the flag that scripts read; extending switches
  // them on again.
  EXPECT_FALSE(gearA->activeSelf());
  EXPECT_FALSE(gearB->activeSelf());
  EXPECT_EQ(Text("return jet().gearsRetracted"), "true");
  plane->ExtendLandingGear();
  EXPECT_TRUE(gearA->activeSelf());
  // An empty table empties the plane's list.
  Run("jet().landingGearActivationObjects = {}");
  EXPECT_TRUE(plane->landingGearActivationObjects.empty());
}

TEST_F(AirplaneScripts, ADestroyedPlaneEndsTheCallWithAnError) {
  // The global keeps the proxy beyond the life of the plane; calling jet() again later would build
  // a new one instead.
  Run("held = jet()");
  // No step is run between the destruction and the read, so the error has to come at once and not
  // only after a later update.
  Object::Destroy(plane->gameObject());
  EXPECT_NE(Error("return held.baseLift"), "");
}

}  // namespace
}  // namespace fp::test
