/*
 * Brings a helicopter in to collect the squad and tells the mode when it lifts off.
 * StartExfiltration picks a spawn point and a template, fills the crew seats and orders the crew
 * to the zone; from then on Update does the rest, frame by frame. The helicopter reference links
 * the two: once set it blocks a second start, and without it Update does nothing. The flags
 * slowedDown and liftedOff only go from false to true, so neither change of phase repeats, and the
 * floor from MinimumHeight holds until the slow-down.
 */
#include "missions/raid/exfil_helicopter.h"

#include <cmath>
#include <exception>
#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/order.h"
#include "ai/squad.h"
#include "core/extensions.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/log.h"
#include "modes/objective_ui.h"
#include "modes/vehicle_spawner.h"
#include "player/fps_actor_controller.h"
#include "missions/raid/raid_dialog.h"
#include "missions/raid/raid_mode.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "world/water_level.h"

namespace fp {

namespace {

Vector3 RandomHorizontalDirection() {
  const float a = Random::Range(0.0f, 6.2831853f);
  return Vector3(std::cos(a), 0.0f, std::sin(a));
}

// Drops the vertical part before normalizing. A remainder shorter than about 0.0001 has no usable
// direction, so world +Z stands in for it.
Vector3 HorizontalDirection(Vector3 v) {
  v.y = 0.0f;
  return v.sqrMagnitude() > 1e-8f ? v.normalized() : Vector3(0.0f, 0.0f, 1.0f);
}

bool PhysicsLineTest(const Vector3& from, const Vector3& to, Vector3& hitPoint) {
  RaycastHit hit;
  if (!Physics::Linecast(from, to, hit, ExfilHelicopter::TERRAIN_MASK)) return false;
  hitPoint = hit.point;
  return true;
}

// Keeps the heading but removes pitch and roll. Both velocities are zeroed, otherwise the spin or
// fall would carry on from the new position.
void PutUpright(Vehicle* v, const Vector3& position) {
  Transform* t = v->transform();
  t->SetPositionAndRotation(position, Quaternion::LookRotation(HorizontalDirection(t->forward()), Vector3::up()));
  if (Rigidbody* body = v->rigidbody.get()) {
    body->SetVelocity(Vector3());
    body->SetAngularVelocity(Vector3());
  }
}

}  // namespace

float ExfilHelicopter::MinimumHeight(const Vector3& zone, const Vector3& spawn, const LineTest& test) {
  float height = zone.y + CLEARANCE;
  const Vector3 from = zone + Vector3(0.0f, 100.0f, 0.0f);
  for (int i = 0; i < HEIGHT_TESTS; ++i) {
    // Squaring packs the tests close to the zone: the first reaches 0.0025 of the way, 3.75 m of
    // 1,500 m, the tenth 0.25 or 375 m, and the twentieth the spawn point itself.
    const float t = std::pow(static_cast<float>(i + 1) / static_cast<float>(HEIGHT_TESTS), 2.0f);
    Vector3 hit;
    if (test && test(from, zone + (spawn - zone) * t, hit)) height = hit.y + CLEARANCE;
  }
  return height;
}

int ExfilHelicopter::PassengerSeats(const Vehicle& vehicle) {
  int count = 0;
  for (size_t i = 1; i < vehicle.seats.size(); ++i) {
    const Seat* seat = vehicle.seats[i].get();
    if (!seat) throw std::runtime_error("a seat of the helicopter is missing");
    if (!seat->HasAnyMountedWeapons()) ++count;
  }
  return count;
}

void ExfilHelicopter::StartExfiltration(const Vector3& zone) {
  if (helicopter || !mode) return;
  landingZone = zone;
  FpsActorController* player = FpsActorController::instance.get();
  const Vector3 playerPosition = player && player->actor ? player->actor->Position() : zone;
  // 1. From beyond the zone as seen from the player.
  Vector3 away = zone - playerPosition;
  away.y = 0.0f;
  // At range the random unit vector hardly matters: with the player 100 m from the zone it turns a
  // 200 m vector by at most 0.3 degrees. With the player on the zone, or no player, away is zero
  // and the direction is wholly random.
  const Vector3 d = HorizontalDirection(away * 2.0f + RandomHorizontalDirection());
  // 2. The spawn point, 200 m above the ground there.
  Vector3 s = zone + d * SPAWN_DISTANCE + Vector3(0.0f, SPAWN_HEIGHT, 0.0f);
  RaycastHit ground;
  // The ray starts 1,200 m above the zone's height and ends 800 m below it. Without a hit the
  // spawn point keeps its height relative to the zone.
  if (Physics::Raycast(s + Vector3(0.0f, 1000.0f, 0.0f), Vector3::down(), ground, 2000.0f, TERRAIN_MASK))
    s = ground.point + Vector3(0.0f, SPAWN_HEIGHT, 0.0f);
  // 3. The lowest safe height on the way in.
  minimumHeight = MinimumHeight(zone, s, PhysicsLineTest);
  // 4. The template: the team's own transport when it seats the squad.
  const int squadMembers = mode->attackerSquad ? mode->attackerSquad->MemberCount() : 0;
  GameObject* prefab = VehicleSpawner::GetPrefab(mode->attackingTeam, VehicleSpawner::VehicleSpawnType::TransportHelicopter);
  usedTeamTemplate = false;
  try {
    const Vehicle* v = prefab ? prefab->GetComponentInChildren<Vehicle>(true) : nullptr;
    if (!v) throw std::runtime_error("the team has no transport helicopter");
    // A missing seat throws before usedTeamTemplate is assigned, so the flag stays false and the
    // fallback is taken. Six free seats serve a squad of 6 but not one of 7.
    const int seats = PassengerSeats(*v);
    Log::Info("Found passenger seats: " + std::to_string(seats));
    usedTeamTemplate = UseTeamTemplate(seats, squadMembers);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Exfiltration helicopter: ") + e.what() + "; the mode's own helicopter is used");
  }
  if (!usedTeamTemplate) prefab = mode->exfilHelicopterPrefab.get();
  if (!prefab) {
    Log::Error("Exfiltration helicopter: no helicopter template");
    return;
  }
  // 5. Facing the zone at the safe height.
  const Vector3 at(s.x, minimumHeight, s.z);
  GameObject* go = Instantiate(prefab, at, Quaternion::LookRotation(d * -1.0f, Vector3::up()));
  if (!go) return;
  go->SetActive(true);
  Vehicle* heli = go->GetComponentInChildren<Vehicle>(true);
  if (!heli) {
    Log::Error("Exfiltration helicopter: the template has no vehicle");
    return;
  }
  helicopter = heli;
  heli->isInvulnerable = true;
  heli->canBeTakenOverByPlayerSquad = false;
  heli->countermeasuresCooldown = 5.0f;
  for (const Ref<Seat>& seat : heli->seats)
    if (seat) seat->allowUnderwater = true;
  // 6. The crew.
  std::vector<Actor*> crew;
  ActorManager* registry = ActorManager::instance.get();
  for (size_t i = 0; i < heli->seats.size() && registry; ++i) {
    Seat* seat = heli->seats[i].get();
    if (!seat) continue;
    // In the team's template the crew takes exactly the seats PassengerSeats leaves out: of nine
    // seats with 1 and 2 armed, three go to the crew and six stay free. The fallback crew takes
    // seats 0 to 3, armed or not.
    const bool crewSeat = usedTeamTemplate ? (i == 0 || seat->HasAnyMountedWeapons()) : static_cast<int>(i) < FALLBACK_CREW_SEATS;
    if (!crewSeat) continue;
    Actor* a = registry->CreateAIActor(mode->attackingTeam);
    if (!a) continue;
    a->SpawnAt(Vector3(at.x + 20.0f, minimumHeight, at.z), Quaternion::identity(), mode->GetLoadout(a));
    a->EnterSeat(seat, false);
    a->isInvulnerable = true;
    a->isIgnored = true;
    auto* ai = dynamic_cast<AiActorController*>(a->controller.get());
    if (ai) {
      ai->modifier.canJoinPlayerSquad = false;
      if (i == 0) pilot = ai;
    }
    crew.push_back(a);
  }
  // 7. To the zone.
  auto order = std::make_shared<Order>(Order::OrderType::Move, nullptr, nullptr, true);
  order->SetOverrideTargetPosition(zone);
  // Without a crew there is no squad, and Update then never begins the approach.
  if (!crew.empty()) {
    Squad* squad = Squad::CreateFromActors(crew, nullptr, order, heli, 0.0f);
    squad->allowRequestNewOrders = false;
    squad->allowAutoLeaveVehicle = false;
    crewSquad = squad;
  }
  if (AiActorController* p = pilot.get()) p->targetFlightHeight = FLIGHT_HEIGHT;
  // 8. The marker.
  ObjectiveUi::CreateObjective("Exfiltrate", zone + Vector3(0.0f, 1.0f, 0.0f));
}

bool ExfilHelicopter::WholeSquadAboard() const {
  const Vehicle* heli = helicopter.get();
  const Squad* squad = mode ? mode->attackerSquad.get() : nullptr;
  if (!heli || !squad) return false;
  // Seats are matched by vehicle identity, so a member on foot or in another helicopter holds up
  // the lift-off.
  for (const Ref<ActorController>& c : squad->members) {
    const Actor* a = c ? c->actor.get() : nullptr;
    if (!a || !a->seat || a->seat->vehicle.get() != heli) return false;
  }
  return true;
}

void ExfilHelicopter::Update() {
  Vehicle* heli = helicopter.get();
  if (!heli) return;
  Transform* t = heli->transform();
  // 1. and 2. Put right when turned over or with a seat under water.
  if (t->up().y < 0.0f) PutUpright(heli, t->position() + Vector3(0.0f, 10.0f, 0.0f));
  // This check and the one above come before the liftedOff test, so they still work after
  // lift-off. One wet seat moves the whole helicopter, hence the break.
  for (const Ref<Seat>& seat : heli->seats)
    if (seat && WaterLevel::IsInWater(seat->transform()->position())) {
      PutUpright(heli, landingZone + Vector3(0.0f, 5.0f, 0.0f));
      break;
    }
  if (liftedOff) return;
  Rigidbody* body = heli->rigidbody.get();
  // 4. Never below the safe height on the way in.
  if (!slowedDown && t->position().y < minimumHeight) {
    Vector3 p = t->position();
    p.y = minimumHeight;
    t->SetPosition(p);
    if (body) {
      // Only the vertical speed is cleared: forward flight goes on, while the sink cannot build up
      // against the floor.
      Vector3 v = body->velocity();
      v.y = 0.0f;
      body->SetVelocity(v);
    }
  }
  // 5. Approach and landing.
  Squad* crew = crewSquad.get();
  if (crew && !crew->scriptedLanding) {
    // Measures from where the helicopter will be in 3 s, which leaves room to brake: flying
    // straight in at 50 m/s, it slows down 450 m out and gets the landing order 190 m out.
    const Vector3 ahead = t->position() + (body ? body->velocity() : Vector3()) * LOOK_AHEAD;
    const float x = Extensions::ToGround(ahead - landingZone).magnitude();
    if (ApproachBegins(x) && !slowedDown) {
      slowedDown = true;
      if (AiActorController* p = pilot.get()) {
        p->modifier.vehicleTopSpeedMultiplier = APPROACH_SPEED;
        p->targetFlightHeight = APPROACH_FLIGHT_HEIGHT;
      }
    }
    // Within 40 m is also within 300 m, so slowedDown is already set here and the height floor no
    // longer holds the helicopter up.
    if (LandingBegins(x)) {
      crew->LandAtPosition(landingZone);
      touchedDown = true;
      if (mode && mode->dialog) mode->dialog->OnExfiltrationTouchdown();
    }
  }
  // 6. Boarding and lift-off.
  FpsActorController* player = FpsActorController::instance.get();
  Actor* pa = player ? player->actor.get() : nullptr;
  if (pa && pa->seat && pa->seat->vehicle.get() == heli) {
    // The player is held aboard from the moment of sitting down, even while others are still
    // boarding.
    player->allowExitVehicle = false;
    pa->isInvulnerable = true;
    if (WholeSquadAboard()) {
      // From the next frame on the early return above is taken, so the lift-off order and the
      // mode's call happen once.
      liftedOff = true;
      if (crew) {
        crew->CancelLanding();
        auto away = std::make_shared<Order>(Order::OrderType::Move, nullptr, nullptr, true);
        away->SetOverrideTargetPosition(landingZone + RandomHorizontalDirection() * LIFT_OFF_DISTANCE);
        crew->AssignOrder(away);
      }
      if (mode) mode->OnExfiltrationLiftOff();
    }
  }
}

}  // namespace fp
