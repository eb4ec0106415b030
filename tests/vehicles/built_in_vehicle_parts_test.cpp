// The small parts of the built-in vehicle templates, seen working on the templates themselves: the
// cars' horn and gear lever, the saloon's wheel list, the tank's repair kit, turret dial and fuel
// drums, the turrets' sight, hand wheel and aim dot, the aircraft's rocket pods, weapon sights,
// flare lamp, engine exhaust and drag, and the rotor of the special-operations intro's helicopter.
#include <gtest/gtest.h>

#include <string>

#include "air_water_fixture.h"
#include "actors/hitbox.h"
#include "ai/ai_actor_controller.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/object/template_library.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "support/physics_helpers.h"
#include "vehicles/aim_transform.h"
#include "vehicles/aiming_wheel.h"
#include "vehicles/aircraft_drag.h"
#include "vehicles/animation_driven_vehicle.h"
#include "vehicles/arcade_car.h"
#include "vehicles/car_horn.h"
#include "vehicles/auto_repair_vehicle_weapon.h"
#include "vehicles/directional_drag_force.h"
#include "vehicles/engine_powered_particles.h"
#include "vehicles/mounted_stabilized_turret.h"
#include "vehicles/mounted_stabilized_turret_ui_aim_indicator.h"
#include "vehicles/plane.h"
#include "vehicles/rocket_pod_shader_controller.h"
#include "vehicles/splash_rotor.h"
#include "vehicles/seat.h"
#include "vehicles/shifter.h"
#include "vehicles/unlock_wheels.h"
#include "weapons/vehicle_destructible_hitbox.h"

namespace fp::test {
namespace {

// A crew member who also fires and aims when the test says so.
class Crew : public Pilot {
 public:
  // The seat polls these overrides, so a test steers the soldier by setting the fields between
  // steps. A value holds until it is changed: `fire` left true across one Step is a tap, left true
  // for longer it is a held key.
  bool Fire() override { return fire; }
  bool Aiming() override { return aim; }
  Vector3 FacingDirection() override { return facing; }
  bool fire = false, aim = false;
  Vector3 facing = Vector3::forward();
};

// Spawns a template and finds its parts by slash-separated paths below the template's root. The
// helpers report trouble with ADD_FAILURE because gtest's ASSERT macros need a function returning
// void. A missing template, part or component therefore comes back as null with the failure
// already logged, and a test that goes on to use the pointer has to assert it first.
class BuiltInVehicleParts : public AirWaterTest {
 protected:
  GameObject* Spawn(const std::string& name, const Vector3& at, float yaw = 0.0f) {
    GameObject* prefab = TemplateLibrary::Find(name);
    if (!prefab) {
      ADD_FAILURE() << "no template " << name;
      return nullptr;
    }
    return Instantiate(prefab, at, Quaternion::Euler(0.0f, yaw, 0.0f));
  }
  // A soldier of team 0 in the named seat of the vehicle (a bot unless `bot` is false).
  Crew* Seat_(Vehicle* v, const char* seatPath, bool bot = true) {
    // The soldier starts 3 m from the vehicle along the world's x axis, whatever the vehicle's
    // yaw, and is then put straight into the seat.
    Actor* a = LightSoldier(0, v->transform()->position() + Vector3(-3.0f, 0.0f, 0.0f), bot);
    auto* c = a->gameObject()->AddComponent<Crew>();
    // The link is needed both ways: the controller must know its soldier, and the soldier must ask
    // this controller for its input. It is made before the soldier enters the seat.
    c->actor = a;
    a->controller = c;
    Transform* t = v->transform()->Find(seatPath);
    // A wrong path and an object without a Seat both end in null here and give the same failure.
    // The controller is still returned, with its soldier left standing outside.
    Seat* seat = t ? t->gameObject()->GetComponent<Seat>() : nullptr;
    if (!seat) {
      ADD_FAILURE() << "no seat " << seatPath;
      return c;
    }
    if (!a->EnterSeat(seat, true)) ADD_FAILURE() << "could not take " << seatPath;
    return c;
  }
  // Fetches a component by type from the object at `path`. The two failure messages tell a wrong
  // path from an object that exists but lacks the component.
  template <class T>
  static T* Part(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    if (!t) {
      ADD_FAILURE() << "no part " << path;
      return nullptr;
    }
    T* c = t->gameObject()->GetComponent<T>();
    if (!c) ADD_FAILURE() << path << " lacks the component";
    return c;
  }
  // Inside the tests this helper hides the engine's type of the same name, so `Object(go, path)`
  // is a lookup. `Object::Destroy` still reaches the type, since a name before `::` is never
  // resolved to a function.
  static GameObject* Object(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    if (!t) ADD_FAILURE() << "no part " << path;
    return t ? t->gameObject() : nullptr;
  }
};

// Compares axis by axis through DeltaAngle, so that angles on both sides of the wrap count as
// close: 359.9 against 0.1 is 0.2 apart, not 359.8.
void ExpectAngles(const Vector3& got, const Vector3& want, const char* what, float tolerance = 0.2f) {
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(Mathf::DeltaAngle(got[i], want[i]), 0.0f, tolerance) << what << " axis " << i;
}

// ---- cars

TEST_F(BuiltInVehicleParts, TheCarsDriverHoldsAHornThatSoundsOnTheFireKeyAndMarksTheDriver) {
  FlatGround();
  for (const char* name : {"Jeep", "Jeep Machine Gun", "Saloon"}) {
    SCOPED_TRACE(name);
    GameObject* car = Spawn(name, Vector3(0, 0.3f, 0));
    Vehicle* v = car->GetComponent<Vehicle>();
    Crew* c = Seat_(v, "Driver Seat");
    // A step is 0.02 s, so 50 steps make one second.
    Step(50);  // past the horn's 0.8 s between soundings
    CarHorn* horn = Part<CarHorn>(car, "Horn");
    ASSERT_NE(horn, nullptr);
    ASSERT_EQ(v->seats[0]->activeWeapon.get(), horn) << "the driver's seat weapon is drawn on entry";
    // The horn sits in the weapon slot yet must not count as armament, so this query stays false
    // although the seat has an active weapon.
    EXPECT_FALSE(v->seats[0]->HasActiveWeaponNonHorn());
    AudioSource* sound = horn->audioSource.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->clip, nullptr) << "the horn's clip reads";
    EXPECT_FALSE(sound->isPlaying());
    Actor* driver = c->actor.get();
    EXPECT_FALSE(driver->IsHighlighted());
    c->fire = true;
    // Fire is held for a single step, enough for one sounding. Held longer, the horn would sound
    // again after its 0.8 s and push back the end of the highlight measured below.
    Step(1);
    c->fire = false;
    EXPECT_TRUE(sound->isPlaying());
    // The tolerance is one 0.02 s frame plus a little for rounding.
    EXPECT_NEAR(horn->lastFireTime, Time::time(), 0.021f) << "sounded in that frame";
    Step(1);
    EXPECT_TRUE(driver->IsHighlighted()) << "a loud horn marks its driver";
    EXPECT_TRUE(v->IsHighlighted()) << "and the car with him";
    // Five seconds, clear of the four that the mark lasts.
    Step(5 * 50);
    EXPECT_FALSE(driver->IsHighlighted()) << "for 4 s";
    // Each car spawns at the same spot, so this one has to be gone before the next round.
    Object::Destroy(car);
    Step(1);
  }
}

TEST_F(BuiltInVehicleParts, ABotDriverHonksAtATeammateBlockingTheWayAndOnlyThen) {
  FlatGround();
  GameObject* go = Spawn("Jeep", Vector3(0, 0.3f, 0));
  Vehicle* jeep = go->GetComponent<Vehicle>();
  AiActorController* bot = QuietBot(registry, Vector3(-3, 0, 0));
  ASSERT_TRUE(bot->actor->EnterSeat(jeep->seats[0].get(), false));
  Step(50);
  CarHorn* horn = Part<CarHorn>(go, "Horn");
  ASSERT_EQ(jeep->seats[0]->activeWeapon.get(), horn);
  // A way ahead, and a soldier's hit zone in the block sensor's box ahead of the bonnet.
  bot->waypoints = {Vector3(0, 0, 60)};
  // The path is written into the bot by hand: one leg from the origin to 60 m along +z, the way
  // the jeep's nose points, so that the soldier at z = 2.6 stands in its way.
  bot->waypointIndex = 0;
  bot->hasPath = true;
  bot->lastWaypoint = Vector3();
  bot->currentWaypoint = Vector3(0, 0, 60);
  struct Case {
    int team;
    bool honks;
  };
  // The enemy comes first, so a honk left over from the teammate's round cannot be mistaken for
  // one at the enemy.
  for (const Case& k : {Case{1, false}, Case{0, true}}) {
    Actor* other = LightSoldier(k.team, Vector3(0.3f, 0, 2.6f));
    BoxCollider* zone = StaticBoxCollider(Vector3(0.3f, 0.8f, 2.6f), Vector3(0.5f, 1.6f, 0.5f), Hitbox::LAYER, "Hit zone");
    // The hit zone is an object of its own, tied to the soldier through `parent` alone. That is
    // why both are switched off separately at the end of the round.
    zone->gameObject()->AddComponent<Hitbox>()->parent = other;
    Step(1);
    // The bot's decisions are ticked by hand, so `blockerAhead` and `fire` can be read right
    // afterwards without waiting for its own schedule.
    for (int i = 0; i < 3; ++i) bot->TickAiCoroutines();
    EXPECT_EQ(bot->blockerAhead, k.honks) << "team " << k.team;
    EXPECT_EQ(bot->fire, k.honks) << "team " << k.team;
    if (k.honks) {
      // Puts the last sounding far into the past, so the 0.8 s gap cannot hold back the honk
      // expected in the next step.
      horn->lastFireTime = -100.0f;
      Step(1);
      EXPECT_TRUE(horn->audioSource->isPlaying());
      EXPECT_NEAR(horn->lastFireTime, Time::time(), 0.021f);
    }
    zone->gameObject()->SetActive(false);
    other->gameObject()->SetActive(false);
  }
  // With both soldiers switched off, the bot has to let go of the key by itself; nothing in the
  // test resets `fire`.
  Step(1);
  for (int i = 0; i < 3; ++i) bot->TickAiCoroutines();
  EXPECT_FALSE(bot->fire) << "the way is clear again";
}

TEST_F(BuiltInVehicleParts, TheGearLeverLeansThirtyDegreesForwardInForwardGearAndBackInReverse) {
  FlatGround();
  GameObject* go = Spawn("Jeep", Vector3(0, 0.3f, 0));
  auto* jeep = go->GetComponent<ArcadeCar>();
  Shifter* lever = Part<Shifter>(go, "Dashboard/Gear Lever");
  ASSERT_TRUE(jeep && lever);
  EXPECT_EQ(lever->car.get(), jeep);
  // The lean is added to these angles, so the expected pose is `rest` plus 30 degrees about x at
  // full forward, and `rest` itself in reverse.
  const Vector3 rest = lever->startAngles;
  Crew* c = Seat_(jeep, "Driver Seat");
  Step(2);
  ASSERT_FALSE(jeep->inReverseGear);
  // 5 per second: fully forward 0.2 s after the driver's forward gear, half-way after 0.1 s.
  Step(15);
  // The amount moves by 5 * 0.02 = 0.1 a step and stops at 1. The 17 steps since the driver got in
  // would give 1.7, so it has reached its end.
  EXPECT_FLOAT_EQ(lever->forwardAmount, 1.0f);
  ExpectAngles(lever->transform()->localEulerAngles(), rest + Vector3(30, 0, 0), "forward gear");
  c->wheel = Vector2(0, -1);
  // The moment of the gear change depends on the car's physics, so the loop waits for it, for 4 s
  // at most.
  for (int i = 0; i < 200 && !jeep->inReverseGear; ++i) Step(1);
  ASSERT_TRUE(jeep->inReverseGear);
  const float shifted = lever->forwardAmount;
  // The lever may or may not have moved already in the step that changed the gear, so 1.0 and 0.9
  // are both right. The next check measures from this reading instead of from 1.
  EXPECT_GE(shifted, 0.9f - 1e-4f);
  Step(4);
  // Four steps of 0.1 take off 0.4. The ten after that could take off 1.0 more, which is enough to
  // reach the stop at 0 from either starting value.
  EXPECT_NEAR(lever->forwardAmount, shifted - 0.4f, 1e-4f) << "moving back at 5 per second";
  Step(10);
  EXPECT_FLOAT_EQ(lever->forwardAmount, 0.0f);
  ExpectAngles(lever->transform()->localEulerAngles(), rest, "reverse gear");
}

TEST_F(BuiltInVehicleParts, TheSaloonListsItsFourWheelColliders) {
  GameObject* go = Spawn("Saloon", Vector3(0, 0.5f, 0));
  auto* list = go->GetComponent<UnlockWheels>();
  ASSERT_NE(list, nullptr);
  // Together with the loop this pins the list down: four entries, and each of the four named
  // wheels among them, leaves no room for a duplicate or a stranger.
  ASSERT_EQ(list->wheels.size(), 4u);
  for (const char* wheel : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"}) {
    WheelCollider* w = Part<WheelCollider>(go, wheel);
    bool listed = false;
    for (const Ref<WheelCollider>& r : list->wheels) listed = listed || r.get() == w;
    EXPECT_TRUE(listed) << wheel;
  }
}

// ---- tank

TEST_F(BuiltInVehicleParts, TheTankDriversRepairKitMendsAHundredAtMostEveryTenSeconds) {
  FlatGround();
  GameObject* go = Spawn("Tank", Vector3(0, 0.5f, 0));
  Vehicle* tank = go->GetComponent<Vehicle>();
  Crew* c = Seat_(tank, "Driver Seat");
  Step(10 * 50);  // the kit's first use waits its 10 s too
  auto* kit = Part<AutoRepairVehicleWeapon>(go, "Repair Kit");
  ASSERT_NE(kit, nullptr);
  ASSERT_EQ(tank->seats[0]->activeWeapon.get(), kit);
  EXPECT_FLOAT_EQ(kit->repairAmount, 100.0f);
  // Far enough below the tank's 3000 that the two repairs of 100 are not cut short by the limit.
  tank->health = 2000.0f;
  c->fire = true;
  Step(1);
  EXPECT_FLOAT_EQ(tank->health, 2100.0f);
  Step(9 * 50);  // held for 9 s more
  EXPECT_FLOAT_EQ(tank->health, 2100.0f);
  // The key has now been down for 1 + 450 + 52 = 503 steps, or 10.06 s. That is just past the
  // second use and far from a third, so exactly one more hundred is due.
  Step(52);
  EXPECT_FLOAT_EQ(tank->health, 2200.0f) << "again after 10 s";
  c->fire = false;
  tank->health = 3000.0f;
  // The wait lets the kit become ready again, so that it is the health limit and not the cooldown
  // that keeps the tank at 3000.
  Step(10 * 50);
  c->fire = true;
  Step(2);
  EXPECT_FLOAT_EQ(tank->health, 3000.0f) << "never above the tank's 3000";
}

TEST_F(BuiltInVehicleParts, TheTanksTurretDialShowsTheTowersBearingOnTheHull) {
  // The hull is turned by 40 degrees so that a dial reading the world bearing would fail: with the
  // tower at 25 on the hull, its world yaw is 65, and the needle must show 25.
  GameObject* go = Spawn("Tank", Vector3(0, 50, 0), 40.0f);
  Rigidbody* hull = go->GetComponent<Rigidbody>();
  hull->SetIsKinematic(true);
  Transform* tower = go->transform()->Find("Tower");
  ASSERT_NE(tower, nullptr);
  // The tower has a rigidbody of its own. Both bodies are kinematic so that the tank hangs still
  // and the physics does not undo the rotation set by the test.
  tower->gameObject()->GetComponent<Rigidbody>()->SetIsKinematic(true);
  Transform* needle = go->transform()->Find("Turret Dial/Needle");
  ASSERT_NE(needle, nullptr);
  for (float yaw : {0.0f, 25.0f, -10.0f}) {
    // The hull's rotation comes first in the product, which makes `yaw` an angle about the hull's
    // own up axis.
    tower->SetRotation(go->transform()->rotation() * Quaternion::Euler(0, yaw, 0));
    Step(1);
    const Vector3 e = needle->localEulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(e.z, yaw), 0.0f, 0.2f) << "tower at " << yaw;
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, 0.0f), 0.0f, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(e.y, 0.0f), 0.0f, 0.01f);
  }
}

TEST_F(BuiltInVehicleParts, ATankFuelDrumPassesItsHitsToTheTankAndBurstsOff) {
  FlatGround();
  GameObject* go = Spawn("Tank", Vector3(0, 0.5f, 0));
  Vehicle* tank = go->GetComponent<Vehicle>();
  Step(30);
  auto* drum = Part<VehicleDestructibleHitbox>(go, "Fuel Drum L");
  ASSERT_NE(drum, nullptr);
  EXPECT_EQ(drum->vehicle.get(), tank);
  // Fetched before the burst on purpose: afterwards the wreck has left the tank's hierarchy, and
  // its path would no longer find it.
  GameObject* wreck = Object(go, "Fuel Drum L Wreck");
  ASSERT_NE(wreck, nullptr);
  EXPECT_FALSE(wreck->activeSelf());
  // The drum keeps the tank's armour figures: small arms do nothing, heavy arms a tenth.
  EXPECT_FALSE(drum->IsDamagedByRating(ArmorRating::SmallArms));
  EXPECT_TRUE(drum->IsDamagedByRating(ArmorRating::HeavyArms));
  EXPECT_FLOAT_EQ(drum->GetDamageMultiplier(ArmorRating::HeavyArms), 0.1f);
  EXPECT_FLOAT_EQ(drum->GetDamageMultiplier(ArmorRating::AntiTank), 1.0f);
  const float before = tank->health;
  // Damage takes the amount as it is. The 0.1 for heavy arms is not applied here, so the whole 200
  // comes off the tank. The drum survives this hit and goes with the next 100, so it holds 300.
  drum->Damage(nullptr, 200.0f);
  EXPECT_FLOAT_EQ(tank->health, before - 200.0f) << "the hit goes on to the tank";
  EXPECT_FALSE(drum->isDead);
  EXPECT_TRUE(drum->gameObject()->activeSelf());
  drum->Damage(nullptr, 100.0f);  // exactly to 0
  EXPECT_FLOAT_EQ(tank->health, before - 300.0f);
  EXPECT_TRUE(drum->isDead);
  EXPECT_FALSE(drum->gameObject()->activeSelf());
  EXPECT_TRUE(wreck->activeSelf());
  EXPECT_NE(wreck->transform()->parent(), go->transform()) << "the burst drum falls off the tank";
  EXPECT_NE(Object(go, "Fuel Drum R"), nullptr);
  EXPECT_TRUE(Object(go, "Fuel Drum R")->activeSelf()) << "the other drum stays";
}

// ---- turrets

TEST_F(BuiltInVehicleParts, TheMachineGunSightStandsUpWhileTheGunnerAims) {
  FlatGround();
  GameObject* go = Spawn("Machine Gun Turret", Vector3(0, 0, 0));
  Vehicle* turret = go->GetComponent<Vehicle>();
  auto* sight = Part<AimTransform>(go, "Gun Mount/Pitch/Sight");
  ASSERT_NE(sight, nullptr);
  Step(2);
  EXPECT_FLOAT_EQ(sight->aim, 0.0f) << "folded while the seat is empty";
  Crew* c = Seat_(turret, "Gunner Seat");
  // A gunner in the seat is not enough to raise the sight; he has to aim.
  Step(10);
  EXPECT_FLOAT_EQ(sight->aim, 0.0f);
  c->aim = true;
  Actor* gunner = c->actor.get();
  // The soldier starts aiming some time after the key goes down, so the test waits for the
  // soldier's state and not for its own flag.
  for (int i = 0; i < 60 && !gunner->IsAiming(); ++i) Step(1);
  ASSERT_TRUE(gunner->IsAiming());
  // The sight may have begun to rise in the step that ended the wait, so the speed is measured
  // from here: two steps of 5 * 0.02 add 0.2.
  const float started = sight->aim;
  Step(2);  // 5 per second
  EXPECT_NEAR(sight->aim, started + 0.2f, 1e-4f);
  Step(15);
  EXPECT_FLOAT_EQ(sight->aim, 1.0f);
  Transform* up = sight->aimTransform.get();
  // At 1 the sight must match `aimTransform` in place and rotation, and at 0 it must match
  // `idleTransform`. Both are compared in world space.
  EXPECT_LT(Vector3::Distance(sight->transform()->position(), up->position()), 1e-3f);
  EXPECT_LT(Quaternion::Angle(sight->transform()->rotation(), up->rotation()), 0.1f);
  c->aim = false;
  for (int i = 0; i < 120 && gunner->IsAiming(); ++i) Step(1);
  ASSERT_FALSE(gunner->IsAiming());
  // Twelve steps of 0.1 cover the whole way from 1 to 0 with two to spare.
  Step(12);
  EXPECT_FLOAT_EQ(sight->aim, 0.0f);
  Transform* folded = sight->idleTransform.get();
  EXPECT_LT(Vector3::Distance(sight->transform()->position(), folded->position()), 1e-3f);
  EXPECT_LT(Quaternion::Angle(sight->transform()->rotation(), folded->rotation()), 0.1f);
}

TEST_F(BuiltInVehicleParts, TheAntiTankElevationWheelTurnsFiveTimesTheLaunchersPitch) {
  GameObject* go = Spawn("Anti-Tank Turret", Vector3(0, 0, 0));
  Transform* pitch = go->transform()->Find("Launcher/Pitch");
  Transform* wheel = go->transform()->Find("Launcher/Elevation Wheel");
  ASSERT_TRUE(pitch && wheel);
  // The wheel's mounting angles about x and y have to survive; the launcher's pitch drives z
  // alone.
  const Vector3 own = wheel->localEulerAngles();
  struct Case {
    float pitch, wheelZ;
  };
  // The wheel's z is five times the pitch: 12 gives 60, and -25 gives -125. DeltaAngle accepts the
  // last one even if it is read back as 235.
  for (const Case& k : {Case{0, 0}, Case{-10, -50}, Case{12, 60}, Case{-25, -125}}) {
    pitch->SetLocalEulerAngles(Vector3(k.pitch, 0, 0));
    Step(1);
    const Vector3 e = wheel->localEulerAngles();
    EXPECT_NEAR(Mathf::DeltaAngle(e.z, k.wheelZ), 0.0f, 0.05f) << "launcher at " << k.pitch;
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, own.x), 0.0f, 0.05f);
    EXPECT_NEAR(Mathf::DeltaAngle(e.y, own.y), 0.0f, 0.05f);
  }
}

TEST_F(BuiltInVehicleParts, TheApcGunnersHudPlacesTheAimDotByTheTurretsJoints) {
  FlatGround();
  GameObject* go = Spawn("APC", Vector3(0, 0.3f, 0));
  Vehicle* apc = go->GetComponent<Vehicle>();
  GameObject* hud = Object(go, "Gunner HUD");
  ASSERT_NE(hud, nullptr);
  Step(2);
  EXPECT_FALSE(hud->activeSelf());
  // The HUD is meant for the player, so this soldier is not a bot.
  Seat_(apc, "Gunner Seat", /*bot=*/false);
  Step(2);
  EXPECT_TRUE(hud->activeSelf()) << "the seated player sees the gunner's HUD";
  auto* dot = Part<MountedStabilizedTurretUIAimIndicator>(go, "Gunner HUD/Aim Panel/Aim Dot");
  ASSERT_NE(dot, nullptr);
  MountedStabilizedTurret* gun = dot->turret.get();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun, Part<MountedStabilizedTurret>(go, "Turret/Pitch"));
  // Left enabled, the turret would go on aiming and overwrite the angles set below.
  gun->SetEnabled(false);  // the test turns the joints itself
  // No bearing clamp: yaw / 360 + 0.5 across; the pitch between its clamp of -45..10 upwards.
  struct Case {
    float yaw, pitch, x, y;
  };
  // Worked through for yaw -36 and pitch -17.5: x = -36 / 360 + 0.5 = 0.4, and y = (-17.5 + 45) /
  // 55 = 0.5. Level, the pitch gives 45 / 55, about 0.82. The second and third cases sit on the
  // two ends of the pitch clamp.
  for (const Case& k : {Case{0, 0, 0.5f, 45.0f / 55.0f}, Case{90, -45, 0.75f, 0.0f}, Case{150, 10, 0.5f + 150.0f / 360.0f, 1.0f},
                        Case{-36, -17.5f, 0.4f, 0.5f}}) {
    gun->bearingTransform->SetLocalEulerAngles(Vector3(0, k.yaw, 0));
    gun->pitchTransform->SetLocalEulerAngles(Vector3(k.pitch, 0, 0));
    Step(1);
    auto* rect = dynamic_cast<RectTransform*>(dot->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->anchorMin().x, k.x, 1e-3f) << k.yaw << ", " << k.pitch;
    // Positive pitch points the gun down while anchors count from the bottom up, hence the flip:
    // at pitch 10, y is 1 and the dot sits at anchor 0, the lower edge.
    EXPECT_NEAR(rect->anchorMin().y, 1.0f - k.y, 1e-3f) << k.yaw << ", " << k.pitch;
    // Equal anchors keep the dot a point; if they differed, the rectangle would stretch with the
    // panel.
    EXPECT_EQ(rect->anchorMin(), rect->anchorMax());
  }
}

// ---- aircraft

TEST_F(BuiltInVehicleParts, TheRocketPodsShowTheLoadedShareOfTheirEightRockets) {
  GameObject* go = Spawn("Attack Helicopter", Vector3(0, 0.2f, 0));
  Vehicle* heli = go->GetComponent<Vehicle>();
  Crew* c = Seat_(heli, "Pilot Seat");
  Step(40);
  auto* pod = Part<RocketPodShaderController>(go, "Rocket Pod L/Barrel");
  ASSERT_NE(pod, nullptr);
  Weapon* weapon = pod->weapon.get();
  // The pod must watch the very weapon the pilot fires, in his first slot, or its count would not
  // follow the shots.
  ASSERT_EQ(weapon, heli->seats[0]->weapons[0].get());
  ASSERT_EQ(weapon->configuration.ammo, 8);
  ASSERT_TRUE(pod->material);
  const char* cutoff = "_CutoffUV";
  EXPECT_FLOAT_EQ(pod->material->GetFloat(cutoff), 1.0f);
  c->fire = true;
  // One step of fire launches a single rocket. The second step gives the pod time to show the new
  // count, 7 / 8 = 0.875.
  Step(1);
  c->fire = false;
  Step(1);
  ASSERT_EQ(weapon->ammo, 7);
  EXPECT_FLOAT_EQ(pod->material->GetFloat(cutoff), 7.0f / 8.0f);
  EXPECT_EQ(pod->shownAmmo, 7);
  // Its own material: the other pod still shows all eight.
  auto* other = Part<RocketPodShaderController>(go, "Rocket Pod R/Barrel");
  EXPECT_FLOAT_EQ(other->material->GetFloat(cutoff), 1.0f);
  EXPECT_NE(other->material.get(), pod->material.get());
  EXPECT_NE(Part<RocketPodShaderController>(go, "Rocket Pod L/Barrel"), nullptr);
  // Set 40 m aside so that it does not stand in the helicopter.
  GameObject* plane = Spawn("Attack Plane", Vector3(40, 0.2f, 0));
  EXPECT_NE(Part<RocketPodShaderController>(plane, "Wing Rockets/Barrel"), nullptr);
}

TEST_F(BuiltInVehicleParts, TheWeaponSightShownIsTheActiveSeatWeapons) {
  struct Case {
    const char* vehicle;
    const char* seat;
    const char* sights[2];
  };
  const Case cases[] = {{"Attack Plane", "Pilot Seat", {"Weapon Sights/Gun Sight", "Weapon Sights/Rocket Sight"}},
                        {"Attack Helicopter", "Gunner Seat", {"Weapon Sights/Gun Sight", "Weapon Sights/Missile Sight"}}};
  float x = 0.0f;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.vehicle);
    GameObject* go = Spawn(k.vehicle, Vector3(x, 0.2f, 0));
    x += 40.0f;
    Vehicle* v = go->GetComponent<Vehicle>();
    GameObject* first = Object(go, k.sights[0]);
    GameObject* second = Object(go, k.sights[1]);
    ASSERT_TRUE(first && second);
    Step(2);
    // Neither sight is hidden before somebody sits down, so the checks after entry prove that it
    // is the seat's weapon that hides the second one.
    EXPECT_TRUE(first->activeSelf() && second->activeSelf()) << "an empty seat leaves them as they are";
    Crew* c = Seat_(v, k.seat, /*bot=*/false);
    Step(2);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // Slot 1 is the second weapon, matching the second sight of the case. The 40 steps after it
    // give the change 0.8 s to finish.
    c->actor->SwitchWeapon(1);
    Step(40);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
  }
}

TEST_F(BuiltInVehicleParts, TheFlareLampIsRedThroughTheTwentySecondCooldown) {
  float x = 0.0f;
  for (const char* name : {"Attack Helicopter", "Transport Helicopter", "Attack Plane", "Bomber Plane"}) {
    SCOPED_TRACE(name);
    GameObject* go = Spawn(name, Vector3(x, 0.2f, 0));
    x += 40.0f;
    Vehicle* v = go->GetComponent<Vehicle>();
    GameObject* ready = Object(go, "Flare Lamp/Ready");
    GameObject* waiting = Object(go, "Flare Lamp/Not Ready");
    ASSERT_TRUE(ready && waiting);
    Step(1);
    EXPECT_TRUE(ready->activeSelf());
    EXPECT_FALSE(waiting->activeSelf());
    // Called on the vehicle itself, so the lamp is tested without a crew.
    v->FireCountermeasures();
    Step(1);
    EXPECT_FALSE(ready->activeSelf());
    EXPECT_TRUE(waiting->activeSelf());
    // With the step above this makes 951 steps, or 19.02 s. The next 51 bring it to 1002 steps, or
    // 20.04 s, just past the cooldown.
    Step(19 * 50);
    EXPECT_TRUE(waiting->activeSelf()) << "after 19 s";
    Step(51);
    EXPECT_TRUE(ready->activeSelf()) << "after 20 s";
    EXPECT_FALSE(waiting->activeSelf());
    Object::Destroy(go);
    Step(1);
  }
}

TEST_F(BuiltInVehicleParts, TheExhaustFlowsWithTheEnginesPower) {
  float x = 0.0f;
  for (const char* name : {"Attack Helicopter", "Attack Plane"}) {
    SCOPED_TRACE(name);
    GameObject* go = Spawn(name, Vector3(x, 0.2f, 0));
    x += 40.0f;
    Vehicle* v = go->GetComponent<Vehicle>();
    auto* exhaust = Part<EnginePoweredParticles>(go, "Exhaust");
    ASSERT_NE(exhaust, nullptr);
    ParticleSystem* smoke = exhaust->particles.get();
    ASSERT_NE(smoke, nullptr);
    // The rate set up on the template stands for full power; the running rate is this figure times
    // the engine's power, so half power would emit half as much.
    const float full = exhaust->baseRateOverTime;
    EXPECT_GT(full, 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(v->engine.power, 0.0f);
    EXPECT_FALSE(smoke->emissionEnabled) << "a cold engine";
    Seat_(v, "Pilot Seat");
    // The engine takes a while to start after the pilot gets in. The loop waits up to 4 s for the
    // first sign of power, and the ten steps after it let the smoke follow.
    for (int i = 0; i < 200 && v->engine.power <= 0.0f; ++i) Step(1);
    Step(10);
    ASSERT_GT(v->engine.power, 0.0f);
    EXPECT_TRUE(smoke->emissionEnabled);
    EXPECT_NEAR(smoke->rateOverTimeMultiplier, v->engine.power * full, 1e-3f);
  }
}

TEST_F(BuiltInVehicleParts, ThePlanesDragGrowsWithSpeedAlongEachAxis) {
  for (const char* name : {"Attack Plane", "Bomber Plane"}) {
    SCOPED_TRACE(name);
    // The yaw of 30 degrees sets the plane's axes apart from the world's, so drag worked out on
    // world axes would give other figures. The height keeps it clear of the ground.
    GameObject* go = Spawn(name, Vector3(0, 300, 0), 30.0f);
    go->GetComponent<Plane>()->SetEnabled(false);  // the test sets the motion
    Rigidbody* body = go->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    auto* drag = go->GetComponent<AircraftDrag>();
    auto* keel = go->GetComponent<DirectionalDragForce>();
    ASSERT_TRUE(drag && keel);
    EXPECT_FLOAT_EQ(drag->baseDrag, 0.15f);
    EXPECT_FLOAT_EQ(drag->baseAngularDrag, 2.0f);
    // 10 m/s sideways, 5 down and 100 forward in the plane's own axes.
    const Vector3 local(10, -5, 100);
    body->SetVelocity(go->transform()->TransformDirection(local));
    body->SetAngularVelocity(Vector3());
    Step(1);
    // The speed along each axis counts by its size, so the sink of -5 adds drag like a climb
    // would: 0.15 + 0.1 + 0.025 + 0.05 = 0.325. The angular figure is 2 + 0.1 + 0.05 + 0.5 = 2.65.
    EXPECT_NEAR(body->drag(), 0.15f + 10 * 0.01f + 5 * 0.005f + 100 * 0.0005f, 1e-4f);
    EXPECT_NEAR(body->angularDrag(), 2.0f + 10 * 0.01f + 5 * 0.01f + 100 * 0.005f, 1e-4f);
    // The fin's push against the sideslip and the sink, none along the nose.
    body->SetVelocity(go->transform()->TransformDirection(local));
    // The acceleration comes in world axes and is turned back into the plane's. Its signs oppose
    // the motion: to -x against the slide to +x, and upwards against the sink.
    const Vector3 push = go->transform()->InverseTransformDirection(keel->DragAcceleration());
    EXPECT_NEAR(push.x, -3.0f, 1e-3f);
    EXPECT_NEAR(push.y, 0.25f, 1e-3f);
    EXPECT_NEAR(push.z, 0.0f, 1e-3f);
    EXPECT_EQ(keel->forceApplyPoint.get(), go->transform()->Find("Keel Point"));
    Object::Destroy(go);
    Step(1);
  }
}

// ---- the walker

TEST_F(BuiltInVehicleParts, TheWalkerStridesAndTurnsByItsAnimationAndStaysUpright) {
  FlatGround();
  GameObject* go = Spawn("Walker", Vector3(0, 0.3f, 0));
  auto* walker = go->GetComponent<AnimationDrivenVehicle>();
  ASSERT_NE(walker, nullptr);
  Animator* animator = walker->animator.get();
  ASSERT_NE(animator, nullptr);
  ASSERT_TRUE(animator->runtimeAnimatorController()) << "its animator document is read";
  EXPECT_NE(walker->characterController.get(), nullptr);
  Crew* c = Seat_(walker, "Pilot Seat");
  // The walker is spawned 0.3 m up, so it gets a second to settle before its resting place is
  // taken.
  Step(50);
  EXPECT_NEAR(go->transform()->position().y, 0.0f, 0.2f) << "it stands on the ground";
  EXPECT_TRUE(animator->GetBool("touching ground"));
  const Vector3 rest = go->transform()->position();
  Step(50);
  EXPECT_LT(Vector3::Distance(go->transform()->position(), rest), 0.05f) << "standing still without input";
  // Full forward: the input rises over 16 frames, then the stride's root motion carries it at 1.5 m/s.
  c->wheel = Vector2(0, 1);
  Step(16);
  EXPECT_FLOAT_EQ(animator->GetFloat("input forward"), 1.0f);
  EXPECT_TRUE(animator->GetBool("moving"));
  // Another second lets the stride reach its steady pace, so the 2 s measured next hold no
  // start-up.
  Step(50);
  const Vector3 from = go->transform()->position();
  const Vector3 ahead = go->transform()->forward();
  Step(100);
  const Vector3 walked = go->transform()->position() - from;
  // Only the part of the way along the starting heading counts, so drifting sideways would not
  // help to reach the 3 m.
  EXPECT_NEAR(Vector3::Dot(walked, ahead), 3.0f, 0.25f) << "1.5 m/s for 2 s";
  EXPECT_NEAR(walked.y, 0.0f, 0.05f);
  // Turning on the spot: 45 degrees a second, and never tipping over.
  c->wheel = Vector2(1, 0);
  // The same 16 frames of rising input and a second to settle as for walking, here also giving the
  // old stride time to die out.
  Step(16 + 50);
  const float yaw0 = go->transform()->eulerAngles().y;
  const Vector3 at = go->transform()->position();
  Step(100);
  // DeltaAngle gives the turn as a signed angle, so the result is right even if the yaw passes 360
  // on the way, and a turn to the wrong side fails.
  EXPECT_NEAR(Mathf::DeltaAngle(yaw0, go->transform()->eulerAngles().y), 90.0f, 6.0f) << "45 degrees a second for 2 s";
  EXPECT_LT(Vector3::Distance(go->transform()->position(), at), 0.3f) << "on the spot";
  // A dot product of 0.9999 allows a lean of about 0.8 degrees.
  EXPECT_GT(Vector3::Dot(go->transform()->up(), Vector3::up()), 0.9999f);
  // Let go: it stops.
  c->wheel = Vector2();
  // The input needs its time to fall as well, so the standstill is measured after that.
  Step(16 + 50);
  const Vector3 stopped = go->transform()->position();
  const float yaw1 = go->transform()->eulerAngles().y;
  Step(50);
  EXPECT_LT(Vector3::Distance(go->transform()->position(), stopped), 0.05f);
  EXPECT_NEAR(Mathf::DeltaAngle(yaw1, go->transform()->eulerAngles().y), 0.0f, 0.5f);
}

// ---- scenery

TEST_F(BuiltInVehicleParts, TheIntroHelicoptersRotorSpinsAThousandDegreesASecond) {
  GameObject* intro = Spawn("Raid Intro", Vector3(0, 0, 0));
  ASSERT_NE(intro, nullptr);
  auto* rotor = Part<SplashRotor>(intro, "Departing Helicopter/Rotor Mast/Rotor");
  ASSERT_NE(rotor, nullptr);
  Transform* mast = rotor->transform()->parent();
  // The steps add up over the rounds, so the rotor is checked after 1, 8 and 28 frames.
  for (int frames : {1, 7, 20}) {
    Step(frames);
    const Vector3 e = rotor->transform()->localEulerAngles();
    // The frame's game time is the one at its start.
    const float frameTime = Time::time() - 0.02f;
    // The angle follows from the game time itself and is not summed up frame by frame. At 0.54 s,
    // for example, it is 540 degrees, which DeltaAngle treats as 180.
    EXPECT_NEAR(Mathf::DeltaAngle(e.z, frameTime * 1000.0f), 0.0f, 0.05f) << "at " << frameTime << " s";
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, 0.0f), 0.0f, 0.01f);
    // The mast stands the spin axis upright.
    EXPECT_NEAR(Vector3::Dot(mast->forward(), Vector3::up()), 1.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace fp::test
