// The script API's shape: the proxy classes in order with their families, names and base
// conversions; the enums with their numbers; the globals; conversions that do not chain.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/lua/lua_state.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting/proxies/registrar.h"
#include "scripting_fixture.h"
#include "vehicles/arcade_car.h"
#include "vehicles/mounted_stabilized_turret.h"

namespace fp::test {
namespace {

// Pins the script API to fixed positions, counts and names, so that a class or enum added, dropped
// or moved shows up as a failure. The first tests read the registration tables directly and need
// no interpreter. The later ones ask a live interpreter whether the names are there, which numbers
// the enums give and which proxy conversions a call accepts. A deliberate change to the API has to
// be matched by the counts and indices here.
TEST(Registrar, ProxyClassesInOrderWithFamilies) {
  const auto& list = Registrar::GetProxyTypes();
  // The size check stops the test on failure, because the lines below index the list up to 111.
  ASSERT_EQ(list.size(), 112u);
  EXPECT_EQ(list[0].scriptName, "Mathf");
  EXPECT_EQ(list[5].scriptName, "Vector3");
  EXPECT_EQ(list[10].scriptName, "Transform");
  EXPECT_EQ(list[52].scriptName, "Actor");
  EXPECT_EQ(list[75].scriptName, "Car");
  EXPECT_EQ(list[106].scriptName, "GameEvents");
  EXPECT_EQ(list[111].scriptName, "SgmLoadoutAcceptedArgs");
  // A missing key starts at zero in the map. The four family counts add up to 12 + 20 + 3 + 77 =
  // 112, so no class falls outside these families.
  std::map<ProxyFamily, int> counts;
  std::set<std::string_view> names;
  for (const auto& info : list) {
    counts[info.family]++;
    names.insert(info.scriptName);
  }
  EXPECT_EQ(names.size(), 112u) << "script names are unique";
  EXPECT_EQ(counts[ProxyFamily::Value], 12);
  EXPECT_EQ(counts[ProxyFamily::Static], 20);
  EXPECT_EQ(counts[ProxyFamily::DummyValue], 3);
  EXPECT_EQ(counts[ProxyFamily::Reference], 77);
}

// Covers rows where the script name, the proxy class and the wrapped type differ, such as Car,
// ArcadeCarProxy and ArcadeCar, next to rows where they follow the plain pattern, such as Screen.
TEST(Registrar, ClassNamesAndTargetKindsOfTheTellingRows) {
  struct Row {
    const char* script;
    const char* cls;
    const char* target;
  };
  const Row rows[] = {
      {"Car", "ArcadeCarProxy", "ArcadeCar"},
      {"Airplane", "AirplaneProxy", "Plane"},
      {"Mutator", "MutatorEntryProxy", "MutatorEntry"},
      {"GameEvents", "VornscriptEventsProxy", "VornscriptEvents"},
      {"PathfindingNode", "WPathfindingNodeProxy", "WPathfindingNode"},
      {"DamageInfo", "WDamageInfoProxy", "WDamageInfo"},
      {"Player", "WPlayerProxy", "WPlayer"},
      {"Screen", "ScreenProxy", "Screen"},
      {"EffectUi", "EffectUiProxy", "EffectUi"},
      {"Button", "ButtonProxy", "Button"},
  };
  for (const Row& r : rows) {
    int i = ProxyIndex(r.script);
    // A negative index means the name was not found. The test must stop there, since the index is
    // used on the table next.
    ASSERT_GE(i, 0) << r.script;
    EXPECT_EQ(kProxyClasses[i].className, r.cls);
    EXPECT_EQ(kProxyClasses[i].targetKind, r.target);
  }
}

TEST(Registrar, TwentySixBaseConversions) {
  std::map<std::string, std::string> bases;
  for (const auto& info : kProxyClasses) {
    // A negative baseIndex marks a class without a base. Otherwise it is a position in the same
    // table, and just the direct base is recorded.
    if (info.baseIndex >= 0) bases[std::string(info.scriptName)] = std::string(kProxyClasses[info.baseIndex].scriptName);
  }
  // The size is checked before the lookups below, because operator[] on a std::map inserts a
  // missing key and would change the count.
  EXPECT_EQ(bases.size(), 26u);
  EXPECT_EQ(bases["RectTransform"], "Transform");
  EXPECT_EQ(bases["LineRenderer"], "Renderer");
  EXPECT_EQ(bases["SphereCollider"], "Collider");
  EXPECT_EQ(bases["SoundBank"], "MonoBehaviour");
  EXPECT_EQ(bases["CapturePoint"], "SpawnPoint");
  EXPECT_EQ(bases["Car"], "Vehicle");
  EXPECT_EQ(bases["MountedStabilizedTurret"], "MountedWeapon");
  EXPECT_EQ(bases["MountedWeapon"], "Weapon");
  EXPECT_EQ(bases.count("Vehicle"), 1u);
  EXPECT_EQ(bases.count("Transform"), 0u);
}

// A separate suite name is needed because GoogleTest does not let TEST and TEST_F share one. The
// fixture's interpreter already has the types registered.
class RegistrarState : public ScriptingTest {};

TEST_F(RegistrarState, ExposesTheGlobalsAndEnums) {
  const LuaState& lua = Engine().lua();
  std::vector<std::string> globals = Registrar::GlobalNames();
  // The 112 proxy classes and 27 enums make 139 names. The enums follow the classes, so index 112
  // is the first enum and 138 the last.
  ASSERT_EQ(globals.size(), 139u);
  EXPECT_EQ(globals[112], "PrimitiveType");
  EXPECT_EQ(globals[138], "Effectiveness");
  for (const std::string& name : globals) EXPECT_FALSE(lua.GetGlobal(name).IsNil()) << name;
  ASSERT_EQ(Registrar::GetAllowedTypes().size(), 27u);

  struct Anchor {
    const char* expr;
    double value;
  };
  // Picks values from the ends and the gaps of the enums. Names may share a number, as Opaque and
  // OpaqueAndVehicles do with 3, numbers may be negative, and flags combine: FreezePosition 14
  // plus FreezeRotation 112 gives FreezeAll 126.
  const Anchor anchors[] = {
      {"KeyCode.None", 0},           {"KeyCode.Backspace", 8},     {"KeyCode.Tab", 9},
      {"KeyCode.Return", 13},        {"KeyCode.Escape", 27},       {"KeyCode.Space", 32},
      {"KeyCode.Alpha0", 48},        {"KeyCode.Alpha9", 57},       {"KeyCode.A", 97},
      {"KeyCode.Z", 122},            {"KeyCode.Delete", 127},      {"KeyCode.Keypad0", 256},
      {"KeyCode.UpArrow", 273},      {"KeyCode.F1", 282},          {"KeyCode.LeftShift", 304},
      {"KeyCode.Mouse0", 323},       {"KeyCode.JoystickButton0", 330}, {"KeyCode.Joystick8Button19", 509},
      {"HumanBodyBones.Hips", 0},    {"HumanBodyBones.RightLittleDistal", 53},
      {"HumanBodyBones.UpperChest", 54}, {"HumanBodyBones.LastBone", 55},
      {"HumanBodyBones.LeftThumbProximal", 24},
      {"RigidbodyConstraints.None", 0}, {"RigidbodyConstraints.FreezePositionX", 2},
      {"RigidbodyConstraints.FreezePosition", 14}, {"RigidbodyConstraints.FreezeRotation", 112},
      {"RigidbodyConstraints.FreezeAll", 126},
      {"Team.Neutral", -1},          {"Team.Blue", 0},             {"Team.Red", 1},
      {"ArmorRating.SmallArms", 0},  {"ArmorRating.HeavyArms", 1}, {"ArmorRating.AntiTank", 2},
      {"ForceMode.Acceleration", 5}, {"RaycastTarget.Opaque", 3},  {"RaycastTarget.OpaqueAndVehicles", 3},
      {"RaycastTarget.ProjectileHit", -12618245}, {"RaycastTarget.ActorWalkable", 2232321},
      {"KeyBinds.Horizontal", 0},    {"KeyBinds.Console", 44},     {"KeyBinds.ReloadScripts", 45},
      {"KeyBinds.AutoHover", 46},    {"WeaponSlot.Primary", 0},    {"VehicleSpawnType.Avenger2L2A", 14},
      {"AudioMixer.MusicSting", 8},  {"SeatCameraType.FreelookArmed", 3}, {"Effectiveness.Preferred", 2},
      {"Distance.Auto", 4},          {"LoadoutType.SmokeScreen", 6}, {"FormationType.Custom", 7},
      {"OrderType.PatrolWaypoints", 6}, {"PrimitiveType.Quad", 5},  {"AvatarIKHint.RightElbow", 3},
  };
  for (const Anchor& a : anchors) {
    EXPECT_EQ(Run(std::string("return ") + a.expr).As<double>(), a.value) << a.expr;
  }
  // Numbers 0 to 55 make 56 names, with LastBone counted as one of them. KeyBinds runs from 0 to
  // 46 and so has 47.
  EXPECT_EQ(Run("local n = 0 for _ in pairs(HumanBodyBones) do n = n + 1 end return n").As<double>(), 56);
  EXPECT_EQ(Run("local n = 0 for _ in pairs(KeyBinds) do n = n + 1 end return n").As<double>(), 47);
  // Enums are read-only for scripts.
  EXPECT_FALSE(Engine().lua().TryRun("Team.Blue = 5", "t").ok);
}

TEST_F(RegistrarState, SecondRegistrationOfOneInterpreterIsRefused) {
  // The fixture has registered the types in this interpreter before the test body runs, so this
  // call is the second one and reports false.
  EXPECT_FALSE(Registrar::RegisterTypes(Engine().lua()));
  // A new interpreter gets its own registration.
  LuaState other;
  EXPECT_TRUE(Registrar::RegisterTypes(other));
}

// Car converts to Vehicle and the turret to MountedWeapon, one step each. Weapon lies two steps
// from the turret, through MountedWeapon, and a call that needs both steps fails.
TEST_F(RegistrarState, BaseConversionsAreSingleSteps) {
  using CarProxy = FP_PROXY("Car");
  using VehicleProxy = FP_PROXY("Vehicle");
  using BehaviourProxy = FP_PROXY("MonoBehaviour");
  using TurretProxy = FP_PROXY("MountedStabilizedTurret");
  using MountedProxy = FP_PROXY("MountedWeapon");
  using WeaponProxy = FP_PROXY("Weapon");
  const LuaState& lua = Engine().lua();
  GameObject* go = GameObject::Create("Jeep");
  // Returning the object's name shows that the converted proxy still reaches the same vehicle. The
  // null branch covers a script passing nil.
  lua.SetFunction("takesVehicle", [](VehicleProxy* v) { return v ? v->target().gameObject()->name() : std::string("nil"); });
  lua.SetFunction("takesBehaviour", [](BehaviourProxy* b) { return b != nullptr; });
  lua.SetFunction("takesMounted", [](MountedProxy* m) { return m != nullptr; });
  lua.SetFunction("takesWeapon", [](WeaponProxy* w) { return w != nullptr; });
  // The proxies wrap the game's own components.
  lua.SetGlobal("car", CarProxy::New(go->AddComponent<ArcadeCar>()));
  lua.SetGlobal("turret", TurretProxy::New(GameObject::Create("Turret")->AddComponent<MountedStabilizedTurret>()));
  EXPECT_EQ(Run("return takesVehicle(car)").As<std::string>(), "Jeep");
  // The refusal is an error of the call itself. Had the conversion just produced a null pointer,
  // the function would have returned false and the run would have counted as ok.
  EXPECT_FALSE(lua.TryRun("return takesBehaviour(car)", "t").ok);
  EXPECT_TRUE(Run("return takesMounted(turret)").As<bool>());
  EXPECT_FALSE(lua.TryRun("return takesWeapon(turret)", "t").ok);
  // The converted value is the vehicle's own proxy, from the cache.
  lua.SetFunction("vehicleOf", [](VehicleProxy* v) { return VehicleProxy::New(v->TargetObject()); });
  EXPECT_TRUE(Run("return vehicleOf(car) == vehicleOf(car)").As<bool>());
  // Both values reach the same vehicle, but one is a Vehicle proxy and the other a Car proxy, so
  // they do not compare equal.
  EXPECT_FALSE(Run("return vehicleOf(car) == car").As<bool>());
}

}  // namespace
}  // namespace fp::test
