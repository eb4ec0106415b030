// Weapons and vehicles as scripts reach them: the ammunition queries, the automatic reload a
// script's write may start, forced and unforced shots, sub-weapons, follow-up spread copies and
// projectiles; vehicle damage, repair, seats and kinds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/actor.h"
#include "core/option_toggle.h"
#include "scripting/proxies/proxy_classes.h"
#include "scripting/script_console.h"
#include "scripting/script_engine.h"
#include "scripting/script_event_manager.h"
#include "scripting_fixture.h"
#include "vehicles/arcade_car.h"
#include "vehicles/helicopter.h"
#include "vehicles/mounted_stabilized_turret.h"
#include "vehicles/mounted_weapon.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/projectile_fixture.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"

namespace fp::test {
namespace {

// The shot scene with the script engine.
class WeaponScripts : public ProjectileTest {
 protected:
  // The base scene comes first, since the console is an object placed in it. The console is made
  // the current instance before the script engine is constructed, so it is already in place when
  // the engine starts.
  void SetUp() override {
    ProjectileTest::SetUp();
    console = GameObject::Create("Console")->AddComponent<ScriptConsole>();
    ScriptConsole::instance = console;
    engine = std::make_unique<ScriptEngine>(ScriptEngine::DefaultOptions(), BuiltinScriptFolder());
    // Gives snippets the script type name of a value, which shows whether an object arrived as its
    // base type or as its own class.
    engine->lua().SetFunction("kindOf", [](LuaStack& s) { return s.TypeNameAt(1); });
  }
  // Takes things down in the reverse order: the engine goes while the scene's objects still exist,
  // then the object cache is emptied, and the base scene is removed last.
  void TearDown() override {
    engine.reset();
    ObjectCache::Clear();
    ProjectileTest::TearDown();
  }
  // A drawn weapon firing the test bullet from one muzzle.
  Weapon* Gun(const std::string& fields = "") {
    // Templates are looked up by name, so the counter gives each gun its own. The second gun of a
    // test cannot pick up the template of the first, even when their fields differ.
    const std::string name = "Scripted Gun " + std::to_string(++guns);
    // Extra configuration fields are placed ahead of the fixed ones, and the comma is added only
    // when there are some, because an empty text would otherwise leave a stray comma in the JSON.
    const std::string doc = R"({ "name": ")" + name + R"(", "components": [ { "type": "Weapon", "fields": {
        "configuration": { )" + (fields.empty() ? "" : fields + ", ") +
                            R"("ammo": 10, "spareAmmo": 20, "cooldown": 0.5, "unholsterTime": 0, "reloadTime": 1,
          "muzzles": ["/M0"], "projectilePrefab": "Test Bullet" } } } ],
      "children": [ { "name": "M0", "transform": { "position": { "x": 0, "y": 50, "z": 0 } } } ] })";
    TemplateLoadResult r = TemplateLoader::LoadText(doc, name + ".json");
    // This is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(r.ok()) << r.message();
    Weapon* w = Instantiate(TemplateLibrary::Find(name))->GetComponent<Weapon>();
    w->Unholster();
    Step(2);
    // The counters belong to the fixture and not to one gun, so shots adds up the projectiles of
    // each gun made here. It counts projectiles rather than trigger pulls; the two agree while a
    // shot spawns one.
    w->onSpawnProjectiles.AddListener([this](const std::vector<Projectile*>& spawned) {
      shots += static_cast<int>(spawned.size());
      for (Projectile* p : spawned) last = p;
    });
    return w;
  }
  // Gives the weapon a living user that is not controlled by the AI. Tests that need a shot call
  // this first, as Shoot raises an error without a user.
  Actor* User(Weapon* w) {
    auto* actor = GameObject::Create("user")->AddComponent<Actor>();
    actor->aiControlled = false;
    actor->dead = false;
    w->SetUser(actor);
    return actor;
  }
  // Keeps just the first result of a snippet; one that returns nothing yields an empty LuaValue
  // instead of an access past the end.
  LuaValue Run(const std::string& source) {
    auto values = engine->lua().Run(source, "case");
    return values.empty() ? LuaValue() : values[0];
  }
  // Wraps the snippet in a function called on the spot, so it can hold several statements before
  // its return and still end up as one string.
  std::string Text(const std::string& source) { return Run("return tostring((function() " + source + " end)())").As<std::string>(); }
  // Expects the snippet to fail and hands back the message, so that callers can search it for the
  // part they care about.
  std::string Error(const std::string& source) {
    LuaCallResult r = engine->lua().TryRun(source, "case");
    EXPECT_FALSE(r.ok) << source;
    return r.error;
  }

  ScriptConsole* console = nullptr;
  std::unique_ptr<ScriptEngine> engine;
  int guns = 0;
  int shots = 0;
  // The projectile spawned most recently. It stays null until a gun made by Gun has fired, so
  // tests assert it before use.
  Projectile* last = nullptr;
};

// The four queries are checked together for each state, because the negative sizes give special
// meanings that affect them differently.
TEST_F(WeaponScripts, AmmunitionQueriesTruthTable) {
  Weapon* w = Gun();
  engine->lua().SetGlobal("w", w);
  struct Row {
    int magazine, ammo, maxSpare, spare;
    const char* expected;  // isFull isEmpty hasSpareAmmo hasLoadedAmmo
  };
  // With a magazine of -1 the weapon counts as full and loaded whatever its ammo. isEmpty still
  // looks at the ammo alone, so the last row is full and empty at once.
  const Row rows[] = {
      {10, 10, 20, 5, "true false true true"},
      {10, 0, 20, 0, "false true false false"},
      {10, 3, -2, 0, "false false true true"},   // unlimited spare ammunition
      {-1, -1, 20, 0, "true false false true"},  // no magazine
      {-1, 0, 0, 0, "true true false true"},
  };
  for (const Row& r : rows) {
    // The fields are set from C++ and not through the script's ammo property, since a script write
    // may start the automatic reload and disturb the state being queried.
    w->configuration.ammo = r.magazine;
    w->ammo = r.ammo;
    w->configuration.spareAmmo = r.maxSpare;
    w->spareAmmo = r.spare;
    EXPECT_EQ(Text("return tostring(w.isFull) .. ' ' .. tostring(w.isEmpty) .. ' ' .. tostring(w.hasSpareAmmo) .. ' ' .. "
                   "tostring(w.hasLoadedAmmo)"),
              r.expected)
        << "magazine " << r.magazine << " ammo " << r.ammo << " spare " << r.maxSpare << "/" << r.spare;
  }
}

TEST_F(WeaponScripts, EmptyingTheMagazineSchedulesTheAutomaticReloadOnlyWhenAllowed) {
  // The expectation follows the option's default instead of assuming one. If the default is on,
  // both passes expect a reload; if it is off, just the forced one does.
  const bool optionOn = OptionToggle::DefaultFor(OptionToggle::Id::AutoReload);
  for (bool force : {false, true}) {
    Weapon* w = Gun(std::string(R"("autoReloadDelay": 0.2, "forceAutoReload": )") + (force ? "true" : "false"));
    w->spareAmmo = 20;
    engine->lua().SetGlobal("w", w);
    // Has to be a script write: the step that schedules the reload belongs to the script property,
    // not to the plain field.
    Run("w.ammo = 0");
    EXPECT_EQ(w->IsInvoking("AutoReload"), force || optionOn) << "forceAutoReload " << force;
    Step(20);
    // After these steps the reload may still be under way or already be done, so either the
    // reloading flag or a full magazine of 10 counts as proof.
    EXPECT_EQ(w->reloading || w->ammo == 10, force || optionOn) << "forceAutoReload " << force;
  }
  // Without spare ammunition nothing is scheduled.
  Weapon* dry = Gun(R"("autoReloadDelay": 0.2, "forceAutoReload": true)");
  // Forces the automatic reload on, so the lack of spare ammunition is the one thing left that can
  // hold it back.
  dry->spareAmmo = 0;
  engine->lua().SetGlobal("dry", dry);
  Run("dry.ammo = 0");
  EXPECT_FALSE(dry->IsInvoking("AutoReload"));
  // The magazine size write runs the same step.
  EXPECT_EQ(Text("dry.maxAmmo = 30 return dry.maxAmmo"), "30");
}

// Follows one gun through a series of shots, so the counts build on each other: ammo goes 10, 9, 8
// and must stay there for each refused or consumed shot.
TEST_F(WeaponScripts, ForcedAndUnforcedShotsAndAConsumedFireEvent) {
  Weapon* w = Gun();
  engine->lua().SetGlobal("w", w);
  EXPECT_NE(Error("w:Shoot(false)").find("no user"), std::string::npos);
  EXPECT_EQ(shots, 0);
  User(w);
  Step(30);  // past the cooldown measured from the start
  Run("w:Shoot(false)");
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(w->ammo, 9);
  // Cooling down: an unforced shot is refused, a forced one goes.
  EXPECT_EQ(Text("return w.isCoolingDown and not w.canFire"), "true");
  // The refusal is silent: the call raises no error, and only the unchanged shot count shows that
  // nothing was fired.
  Run("w:Shoot(false)");
  EXPECT_EQ(shots, 1);
  Run("w:Shoot(true)");
  EXPECT_EQ(shots, 2);
  EXPECT_EQ(w->ammo, 8);
  // A listener that consumes the fire event stops the shot, forced or not.
  ASSERT_NE(w->onFireScriptable, nullptr);
  w->onFireScriptable->AddListener([w] { w->onFireScriptable->Consume(); });
  Run("w:Shoot(true)");
  // Neither a projectile nor a round may be spent, so the consumed event has to stop the shot
  // before the ammunition is taken.
  EXPECT_EQ(shots, 2);
  EXPECT_EQ(w->ammo, 8);
  // The shot's projectile keeps a script's writes.
  ASSERT_NE(last, nullptr);
  engine->lua().SetGlobal("p", last);
  // The three writes are read back as one sum, 12 + 3 + 0 = 15; the next check confirms that the
  // damage reached the C++ configuration.
  EXPECT_EQ(Text("p.damage = 12 p.balanceDamage = 3 p.gravityMultiplier = 0 return p.damage + p.balanceDamage + p.gravityMultiplier"), "15");
  EXPECT_EQ(last->configuration.damage, 12.0f);
  EXPECT_EQ(Text("return kindOf(p.sourceWeapon) .. ' ' .. tostring(p.sourceWeapon == w)"), "Weapon true");
  EXPECT_EQ(Text("p.velocity = Vector3(0, 0, 5) return p.velocity"), "(0.0, 0.0, 5.0)");
  EXPECT_NE(Error("p.velocity = nil").find("argument 'value' is nil"), std::string::npos);
}

// Sub-weapon indices start at 0, and -1 stands for the weapon itself, while the Lua list
// alternativeWeapons starts at 1. EquipSubWeapon(1) therefore selects b, the second one added.
TEST_F(WeaponScripts, SubWeaponIndexRules) {
  Weapon* w = Gun();
  Weapon* a = Gun();
  Weapon* b = Gun();
  Weapon* c = Gun();
  engine->lua().SetGlobal("w", w);
  engine->lua().SetGlobal("a", a);
  engine->lua().SetGlobal("b", b);
  engine->lua().SetGlobal("c", c);
  // Without sub-weapons there is nothing to move on to, so the index stays at -1.
  EXPECT_EQ(Text("w:NextSubWeapon() return w.activeSubWeaponIndex"), "-1");
  EXPECT_EQ(Text("return w.activeSubWeapon == w"), "true");
  // AddSubWeapon returns the index of the new entry; the three results 0, 1 and 2 are joined into
  // one text.
  EXPECT_EQ(Text("return w:AddSubWeapon(a) .. w:AddSubWeapon(b) .. w:AddSubWeapon(c)"), "012");
  EXPECT_EQ(a->parentWeapon.get(), w);
  EXPECT_EQ(Text("return #w.alternativeWeapons"), "3");
  EXPECT_EQ(Text("local list = w.alternativeWeapons list[1] = nil return #w.alternativeWeapons"), "3") << "a copy at each read";
  EXPECT_EQ(Text("w:EquipSubWeapon(1) return w.activeSubWeaponIndex .. tostring(w.activeSubWeapon == b)"), "1true");
  EXPECT_EQ(Text("w:NextSubWeapon() return w.activeSubWeaponIndex"), "2");
  // Stepping on from the last index, 2, leads back to the weapon itself and not to index 0.
  EXPECT_EQ(Text("w:NextSubWeapon() return w.activeSubWeaponIndex"), "-1");
  // With three entries the highest index is 2, so 3 is the first one that must be refused.
  EXPECT_NE(Error("w:RemoveSubWeapon(3)").find("no sub-weapon 3"), std::string::npos);
  EXPECT_NE(Error("w:EquipSubWeapon(7)").find("no sub-weapon 7"), std::string::npos);
  EXPECT_EQ(Text("return #w.alternativeWeapons .. w.activeSubWeaponIndex"), "3-1") << "a refused call changes nothing";
  EXPECT_EQ(Text("w:RemoveSubWeapon(b) return #w.alternativeWeapons"), "2");
  EXPECT_EQ(b->parentWeapon.get(), nullptr);
  EXPECT_NE(Error("w:RemoveSubWeapon(b)").find("no sub-weapon of this one"), std::string::npos);
  // RemoveSubWeapon takes either a weapon or an index. After b is gone the list holds a and c, and
  // removing index 0 leaves c.
  EXPECT_EQ(Text("w:RemoveSubWeapon(0) return #w.alternativeWeapons"), "1");
}

// Several script properties have other names than the configuration fields behind them, so the
// tests read the C++ side as well as the script side.
TEST_F(WeaponScripts, ConfigurationStateAndFollowupSpreadCopies) {
  Weapon* w = Gun(R"("followupSpreadGain": 0.1, "followupMaxSpreadHip": 0.4)");
  engine->lua().SetGlobal("w", w);
  EXPECT_EQ(Text("w.heat = 1.5 return w.heat"), "1.5");
  EXPECT_EQ(Text("w.recoilSnapFrequency = 9 w.recoilSnapMagnitude = 2 return w.recoilSnapFrequency"), "9");
  EXPECT_EQ(w->configuration.snapFrequency, 9.0f);
  EXPECT_EQ(Text("w.effectivenessAir = Effectiveness.Preferred return w.effectivenessAir"), "2");
  EXPECT_EQ(Text("w.isAuto = true return w.isAuto"), "true");
  EXPECT_TRUE(w->configuration.autoFire);
  EXPECT_EQ(Text("w:LockWeapon() local l = w.isLocked w:UnlockWeapon() return tostring(l) .. tostring(w.isLocked)"), "truefalse");
  // A read is a copy: changing it and not writing it back leaves the weapon as it was.
  EXPECT_EQ(Text("local f = w.followupSpread f.spreadGain = 0.9 return string.format('%.1f %.1f', f.maxSpreadHip, w.followupSpread.spreadGain)"),
            "0.4 0.1");
  // To change the weapon, a script reads the record, edits it and writes the whole of it back. The
  // field it left alone, the hip maximum of 0.4, must survive that round trip.
  Run("local f = w.followupSpread f.spreadGain = 0.9 f.proneMultiplier = 0.25 w.followupSpread = f");
  EXPECT_FLOAT_EQ(w->configuration.followupSpreadGain, 0.9f);
  EXPECT_FLOAT_EQ(w->configuration.followupSpreadProneMultiplier, 0.25f);
  EXPECT_FLOAT_EQ(w->configuration.followupMaxSpreadHip, 0.4f);
  EXPECT_NE(Error("w.followupSpread = nil").find("argument 'value' is nil"), std::string::npos);
  EXPECT_EQ(Text("return #w.muzzleTransforms .. w.muzzleTransforms[1].name"), "1M0");
  EXPECT_EQ(Text("return w.currentMuzzleTransform.name"), "M0");
  EXPECT_EQ(Text("w.baseSpread = 0.5 return w.currentSpreadMagnitude"), "0.5");
}

// The entry is shared with the global list, so giving it a prefab later in the test is seen by the
// scripts that fetch it from the list. It is the last entry throughout, which is how the snippets
// find it.
TEST_F(WeaponScripts, CatalogueEntries) {
  auto entry = std::make_shared<WeaponEntry>();
  entry->name = "Test Carbine";
  entry->slot = WeaponSlot::Secondary;
  entry->tags = {"rifle", "short"};
  entry->usableByAi = false;
  WeaponManager::allWeapons.push_back(entry);
  LuaValue found = Run(
      "for _, e in ipairs(WeaponManager.allWeapons) do if e.name == 'Test Carbine' then "
      "return e.slot .. ' ' .. #e.tags .. e.tags[2] .. ' ' .. tostring(e.isUsableByAi) .. ' ' .. "
      "tostring(WeaponManager.IsWeaponAvailableToTeam(e, Team.Blue)) end end");
  // The text packs four facts: slot 1, two tags with "short" as the second, not usable by the AI,
  // and not available to the blue team.
  EXPECT_EQ(found.As<std::string>(), "1 2short false false");
  EXPECT_NE(Error("WeaponManager.IsWeaponAvailableToTeam(WeaponManager.allWeapons[#WeaponManager.allWeapons], 3)").find("no team 3"),
            std::string::npos);
  // A loadout starts empty; nil clears an entry.
  EXPECT_EQ(Text("local l = LoadoutSet() return tostring(l.primary) .. tostring(l.secondary) .. tostring(l.gear1) .. "
                 "tostring(l.gear2) .. tostring(l.gear3)"),
            "nilnilnilnilnil");
  EXPECT_EQ(Text("local l = LoadoutSet() l.gear2 = WeaponManager.allWeapons[#WeaponManager.allWeapons] local n = l.gear2.name "
                 "l.gear2 = nil return n .. tostring(l.gear2)"),
            "Test Carbinenil");
  // An entry without a weapon template cannot make a model; nil poses are named.
  EXPECT_NE(Error("WeaponManager.allWeapons[#WeaponManager.allWeapons]:InstantiateImposter(Vector3.zero, Quaternion.identity)")
                .find("has no weapon"),
            std::string::npos);
  // The nil position is reported although the entry still has no weapon either, so arguments are
  // checked before the entry itself.
  EXPECT_NE(Error("WeaponManager.allWeapons[#WeaponManager.allWeapons]:InstantiateImposter(nil, nil)").find("argument 'position' is nil"),
            std::string::npos);
  EXPECT_NE(Error("WeaponManager.allWeapons[#WeaponManager.allWeapons]:InstantiateImposter(Vector3.zero, nil)")
                .find("argument 'rotation' is nil"),
            std::string::npos);
  // With a third-person model: the model alone, placed at the pose.
  const char* doc = R"({ "name": "Imposter Gun", "components": [ { "type": "Weapon", "fields": { "thirdPersonTransform": "/Model" } } ],
      "children": [ { "name": "Model" } ] })";
  TemplateLoadResult r = TemplateLoader::LoadText(doc, "imposter.json");
  ASSERT_TRUE(r.ok()) << r.message();
  // Set only now, because the refusals above rely on an entry without a prefab.
  entry->prefab = TemplateLibrary::Find("Imposter Gun");
  EXPECT_EQ(Text("local g = WeaponManager.allWeapons[#WeaponManager.allWeapons]:InstantiateImposter(Vector3(1, 2, 3), Quaternion.identity) "
                 "return g.name .. ' ' .. tostring(g.transform.position) .. ' ' .. tostring(g.transform.parent)"),
            "Model (1.0, 2.0, 3.0) nil");
  Step();
  EXPECT_NE(GameObject::Find("Model"), nullptr);
  // The model must have been taken out of the weapon it was instantiated with: it has no parent,
  // and no Weapon is found on it or above it.
  EXPECT_EQ(GameObject::Find("Model")->GetComponentInParent<Weapon>(), nullptr);
  // The list is static and outlives the test, so the entry is taken off again for the tests that
  // follow.
  WeaponManager::allWeapons.pop_back();
}

// The turret is reached in two ways: through the global as a plain Weapon, and through asTurret as
// its own script type, which is the one that offers the turret members.
TEST_F(WeaponScripts, StabilizedTurretLimitsAndAims) {
  GameObject* go = GameObject::Create("Turret");
  auto* turret = go->AddComponent<MountedStabilizedTurret>();
  GameObject* bearing = GameObject::Create("Bearing");
  bearing->transform()->SetParent(go->transform());
  turret->bearingTransform = bearing->transform();
  // The pitch is limited to the range from -10 to 40, the values the notch cases start from.
  turret->clampY = {true, -10.0f, 40.0f};
  engine->lua().SetGlobal("turret", static_cast<Weapon*>(turret));
  engine->lua().SetFunction("asTurret", [turret] { return MountedStabilizedTurretProxy::New(turret); });
  Run("t = asTurret()");
  // No notches: the pitch clamp's own limits, as the two output results after nil.
  EXPECT_EQ(Text("local r, lo, hi = t:GetNotchedClampYValues(30) return tostring(r) .. ' ' .. lo .. ' ' .. hi"), "nil -10 40");
  // Exactly on a notch the whole height applies.
  turret->clampNotch.push_back({MountedStabilizedTurret::ClampYNotch::Type::AffectMax, 90.0f, 10.0f, 5.0f, 25.0f});
  // The notch affects just the maximum: 40 less its height of 25 gives 15, and the minimum stays
  // at -10. At bearing 0 the notch is out of reach and the full range returns.
  EXPECT_EQ(Text("local r, lo, hi = t:GetNotchedClampYValues(90) return lo .. ' ' .. hi"), "-10 15");
  EXPECT_EQ(Text("local r, lo, hi = t:GetNotchedClampYValues(0) return lo .. ' ' .. hi"), "-10 40");
  // With both clamps off any point can be aimed at, behind the turret too.
  turret->clampY.enabled = false;
  turret->clampX.enabled = false;
  EXPECT_EQ(Text("return tostring(t:CanAimAt(Vector3(0, 0, -50))) .. tostring(t:IsClampedTurret())"), "truefalse");
  EXPECT_NE(Error("t:CanAimAt(nil)").find("argument 'position' is nil"), std::string::npos);
  EXPECT_NE(Error("t.springMaxOffset = nil").find("argument 'value' is nil"), std::string::npos);
  EXPECT_EQ(Text("t.springMaxOffset = Vector2(1, 2) t.useSpring = true return tostring(t.springMaxOffset) .. tostring(t.useSpring)"),
            "(1.0, 2.0)true");
  // A turret is a weapon: the weapon members work on it, and it is accepted where a mounted
  // weapon is expected.
  EXPECT_EQ(Text("t.ammo = 3 return t.ammo .. tostring(t.user) .. tostring(t:IsMountedWeapon())"), "3niltrue");
  // The pointer was handed over as a Weapon, so the script sees that type even though the object
  // is a turret.
  EXPECT_EQ(Text("return kindOf(turret)"), "Weapon");
}

// A vehicle with the given number of seats (none: a seatless one).
template <class Kind = ArcadeCar>
Kind* MakeVehicle(int seatCount) {
  GameObject* go = GameObject::Create("Vehicle");
  auto* v = go->AddComponent<Kind>();
  for (int i = 0; i < seatCount; ++i) {
    GameObject* s = GameObject::Create("Seat " + std::to_string(i));
    s->transform()->SetParent(go->transform());
    auto* seat = s->AddComponent<Seat>();
    // The link is set in both directions by hand: the seat knows its vehicle and the vehicle lists
    // the seat. The order of creation matters, as the first seat in the list is the driver's.
    seat->vehicle = v;
    v->seats.push_back(seat);
  }
  return v;
}

// Only the burning flag changes between the two checks, so it alone accounts for the refusal. The
// property canFire and the method CanFire must agree in both states.
TEST_F(WeaponScripts, AMountedWeaponOfABurningVehicleCannotFire) {
  ArcadeCar* car = MakeVehicle(1);
  GameObject* gun = GameObject::Create("Mounted Gun");
  gun->transform()->SetParent(car->transform());
  auto* mounted = gun->AddComponent<MountedWeapon>();
  mounted->seat = car->seats[0].get();
  mounted->configuration.ammo = 10;
  mounted->ammo = 10;
  Step(30);
  engine->lua().SetFunction("asMounted", [mounted] { return MountedWeaponProxy::New(mounted); });
  EXPECT_EQ(Text("local m = asMounted() return tostring(m.canFire) .. tostring(m:CanFire()) .. tostring(m.seat.isDriverSeat)"),
            "truetruetrue");
  car->burning = true;
  EXPECT_EQ(Text("local m = asMounted() return tostring(m.canFire) .. tostring(m:CanFire())"), "falsefalse");
  EXPECT_NE(Error("asMounted():Fire(nil, true)").find("argument 'direction' is nil"), std::string::npos);
  EXPECT_NE(Error("asMounted():OnWeaponFire(Vector3.zero, nil)").find("argument 'fireDirection' is nil"), std::string::npos);
  EXPECT_EQ(Text("local m = asMounted() m:Hide() m:Show() return tostring(m:IsMountedWeapon())"), "true");
}

TEST_F(WeaponScripts, VehicleDamageRepairSeatsAndKinds) {
  ArcadeCar* car = MakeVehicle(2);
  car->maxHealth = 1000;
  car->health = 1000;
  car->burnTime = 10;
  Actor* gunner = GameObject::Create("Gunner")->AddComponent<Actor>();
  Actor* heavy = GameObject::Create("Heavy")->AddComponent<Actor>();
  engine->lua().SetGlobal("car", car);
  // Any name other than "gunner" gives the heavy actor.
  engine->lua().SetFunction("actor", [gunner, heavy](const std::string& n) {
    return FP_PROXY("Actor")::New(n == "gunner" ? gunner : heavy);
  });
  // Above 400 the source becomes a high-priority target; 400 itself does not.
  Run("car:Damage(actor('gunner'), 400)");
  EXPECT_FALSE(gunner->IsHighPriorityTarget());
  Run("car:Damage(actor('heavy'), 401)");
  EXPECT_TRUE(heavy->IsHighPriorityTarget());
  // The two hits add up: 1000 - 400 - 401 = 199.
  EXPECT_EQ(Text("return car.health"), "199");
  // A nil source is allowed here. The damage exceeds what is left, so health stops at 0 and the
  // vehicle burns, which is not yet being dead.
  Run("car:Damage(nil, 500)");
  EXPECT_EQ(Text("return car.health .. tostring(car.isBurning) .. tostring(car.isDead)"), "0truefalse");
  // The fire goes out on the repair that ends its count, whatever the amounts.
  EXPECT_EQ(Text("return tostring(car:Repair(1)) .. tostring(car.isBurning)"), "truetrue");
  EXPECT_EQ(Text("car:Repair(500) return tostring(car.isBurning)"), "true");
  EXPECT_EQ(Text("car:Repair(1) return tostring(car.isBurning)"), "false");
  EXPECT_EQ(Text("car.health = 1000 return tostring(car:Repair(10)) .. car.health"), "false1000") << "already at its maximum";
  EXPECT_EQ(Text("car.health = 0 return tostring(car.isDead) .. tostring(car.isBurning)"), "falsefalse") << "a plain write";
  // Seats: the driver's seat is entry 1; empty, partly taken and full.
  EXPECT_EQ(Text("return #car.seats .. tostring(car.seats[1].isDriverSeat) .. tostring(car.seats[2].isDriverSeat)"), "2truefalse");
  EXPECT_EQ(Text("return tostring(car.isEmpty) .. tostring(car.isFull)"), "truefalse");
  // The C++ list starts at 0 and the Lua list at 1, so this is car.seats[2] in the snippets below,
  // and the driver's seat stays free.
  car->seats[1]->occupant = gunner;
  EXPECT_EQ(Text("return tostring(car.isEmpty) .. tostring(car.isFull) .. tostring(car.hasDriver)"), "falsefalsefalse");
  // The only free seat is the driver's.
  EXPECT_EQ(Text("return car:GetEmptySeat(false)"), "nil");
  EXPECT_EQ(Text("return car:GetEmptySeat(true).isDriverSeat"), "true");
  EXPECT_EQ(Text("return car.seats[2].occupant == actor('gunner') and car.seats[2].isOccupied"), "true");
  EXPECT_EQ(Text("return car.seats[2].vehicle == car.seats[1].vehicle and kindOf(car.seats[1].vehicle)"), "Vehicle");
  // A vehicle without seats is both full and empty.
  engine->lua().SetGlobal("bare", MakeVehicle(0));
  EXPECT_EQ(Text("return tostring(bare.isFull) .. tostring(bare.isEmpty)"), "truetrue");
  // Kinds: only the arcade car is a car.
  Helicopter* heli = MakeVehicle<Helicopter>(1);
  // Handed over as a plain Vehicle, to show that isHelicopter goes by the object's real kind and
  // not by the type it was passed as.
  engine->lua().SetGlobal("heli", static_cast<Vehicle*>(heli));
  engine->lua().SetGlobal("heliSeat", heli->seats[0].get());
  EXPECT_EQ(Text("return tostring(car.isCar) .. tostring(car.isHelicopter) .. tostring(car.isBoat) .. tostring(car.isAirplane)"),
            "truefalsefalsefalse");
  EXPECT_EQ(Text("local v = heliSeat.vehicle return kindOf(v) .. tostring(v.isHelicopter) .. tostring(v.isCar)"), "Vehicletruefalse");
  // A kind's own members are reached on a value of that kind.
  engine->lua().SetFunction("asCar", [car] { return ArcadeCarProxy::New(car); });
  engine->lua().SetFunction("asHelicopter", [heli] { return HelicopterProxy::New(heli); });
  EXPECT_EQ(Text("local c = asCar() c.topSpeed = 33 c.tankTurning = true return c.topSpeed .. tostring(c.tankTurning) .. tostring(c:IsChangingGears())"),
            "33truefalse");
  EXPECT_EQ(car->topSpeed, 33.0f);
  EXPECT_EQ(Text("local h = asHelicopter() h.rotorForce = 12 return h.rotorForce .. tostring(h.isHelicopter) .. #h.seats"), "12true1");
  // Each call makes a new proxy, so equality must compare the objects behind the proxies and not
  // the proxies themselves.
  EXPECT_EQ(Text("return asCar() == asCar() and asCar().name == car.name"), "true");
}

// The fire and spawn-projectiles events as scripts read them, the AI picks' refusals, a car's
// sound banks and a boat's samplers, and vehicles found by their script type.
TEST_F(WeaponScripts, ShotEventsPicksAndTheKindsOwnObjects) {
  Weapon* w = Gun();
  User(w);
  Step(30);
  engine->lua().SetGlobal("w", w);
  // One script event per read; a listener hears each shot with its projectiles.
  EXPECT_EQ(Text("return w.onSpawnProjectiles == w.onSpawnProjectiles and w.onFire == w.onFire and w.onFire ~= w.onSpawnProjectiles"), "true");
  // The script event scripts read is the one the weapon raises at each shot.
  Run("spawnEvent = w.onSpawnProjectiles");
  auto* wrapped = ScriptEventManager::WrapEngineEvent(w, w->onSpawnProjectiles);
  int heard = 0;
  wrapped->AddListener([&heard](const std::vector<Projectile*>& p) { heard += static_cast<int>(p.size()); });
  engine->lua().SetGlobal("wrapped", ScriptEventProxy::New(wrapped));
  EXPECT_EQ(Text("return spawnEvent == wrapped"), "true");
  // Forced, because the second shot comes at once and the cooldown would refuse an unforced one.
  Run("w:Shoot(true) w:Shoot(true)");
  EXPECT_EQ(shots, 2);
  // The listener on the script event adds up list sizes just as the fixture's counter does, so
  // equal totals show that each shot reached both with its projectiles.
  EXPECT_EQ(heard, 2);
  engine->lua().SetGlobal("fire", ScriptEventProxy::New(w->onFireScriptable));
  EXPECT_EQ(Text("return w.onFire == fire"), "true");
  EXPECT_EQ(Text("return w.uiSprite"), "nil");
  // The AI picks: a missing strategy or a team other than 0 and 1 is refused.
  EXPECT_NE(Error("WeaponManager.GetAiWeaponPrimary(nil, 0)").find("argument 'strategy' is nil"), std::string::npos);
  // Valid team numbers are 0 and 1, so 2 is the first one refused; the strategy is a real one
  // here, which leaves the team as the sole cause.
  EXPECT_NE(Error("WeaponManager.GetAiWeaponLargeGear(LoadoutPickStrategy(), 2)").find("no team 2"), std::string::npos);
  EXPECT_EQ(Text("return WeaponManager.GetAiWeaponSmallGear(LoadoutPickStrategy(), 1)"), "nil") << "an empty list";

  ArcadeCar* car = MakeVehicle(1);
  engine->lua().SetFunction("asCar", [car] { return ArcadeCarProxy::New(car); });
  EXPECT_EQ(Text("return #asCar():GetTrackingMissiles() .. tostring(asCar().brakeSounds)"), "0nil");
  // Vehicles found by type value come as the script type of their own class.
  EXPECT_EQ(Text("local all = GameObject.FindObjectsOfType(Vehicle) return #all .. kindOf(all[1]) .. tostring(all[1].topSpeed ~= nil)"), "1Cartrue");
  engine->lua().SetGlobal("car", car);
  // Searching for a kind that is not in the scene gives an empty list, not nil, so its length can
  // be taken.
  EXPECT_EQ(Text("return kindOf(car.gameObject:GetComponent(Vehicle)) .. #GameObject.FindObjectsOfType(Helicopter)"), "Car0");
  EXPECT_EQ(Text("return kindOf(GameObject.FindObjectOfType(Seat))"), "Seat");
}

}  // namespace
}  // namespace fp::test
