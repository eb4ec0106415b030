// The player's controller: the orders the player gives the own squad, from the strategy screen
// and from the call button's order points, and the hand gestures that go with them.
#include "actors/actor.h"
#include "ai/squad.h"
#include "ai/squad_order_point.h"
#include "ai/strategy_ui.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp {

void FpsActorController::PlayGesture(const char* trigger) {
  Actor* a = actor.get();
  Weapon* w = a ? a->activeWeapon.get() : nullptr;
  // Without a weapon that has an animator there is no gesture, and no routine is started either.
  if (!w || !w->animator) return;
  w->animator->SetTrigger(trigger);
  StartRoutine(GestureRoutine(trigger));
}

// The trigger is taken by value because the coroutine outlives the call that started it and needs
// its own copy after the wait.
Routine FpsActorController::GestureRoutine(std::string trigger) {
  co_await Wait::Seconds(GESTURE_TIME);
  // Actor and weapon are looked up again after the wait, since either may have changed. The reset
  // clears a trigger that no transition consumed, so it cannot fire late.
  Actor* a = actor.get();
  Weapon* w = a ? a->activeWeapon.get() : nullptr;
  if (w && w->animator) w->animator->ResetTrigger(trigger);
}

void FpsActorController::SquadOrderRegroup() {
  // The marker is hidden and the gesture plays even when there is no squad.
  if (Squad* squad = playerSquad.get()) squad->Regroup();
  StrategyUi::HideSquadOrderMarker();
  PlayGesture("call");
}

void FpsActorController::SquadOrderEnterVehicle(Vehicle* vehicle) {
  Squad* squad = playerSquad.get();
  if (!squad || !vehicle) return;
  // The squad receives the vehicle only if it accepted the order to enter.
  if (squad->PlayerOrderEnterVehicle(vehicle)) squad->ReceiveSquadVehicle(vehicle);
}

void FpsActorController::SquadOrderCommandeerVehicle(Vehicle* vehicle) {
  Squad* squad = playerSquad.get();
  if (!squad || !vehicle) return;
  // An unclaimed vehicle is handled as a plain enter order. A claimed one changes hands only if it
  // allows the takeover; otherwise nothing happens.
  if (!vehicle->claimedBySquad) SquadOrderEnterVehicle(vehicle);
  else if (vehicle->canBeTakenOverByPlayerSquad) squad->PlayerSquadTakeOverSquadVehicle(vehicle);
}

void FpsActorController::SquadOrderExitVehicle(Vehicle* vehicle) {
  if (Squad* squad = playerSquad.get()) squad->PlayerOrderExitVehicle(vehicle);
}

void FpsActorController::SquadOrderAttack(SpawnPoint* point) {
  Squad* squad = playerSquad.get();
  if (!squad || !point) return;
  // The squad is ungrouped before it gets the move order. SquadOrderDefend runs the same steps and
  // differs only in its marker type.
  squad->Ungroup();
  squad->PlayerOrderMoveTo(point->transform()->position());
  StrategyUi::SetSquadOrderMarker(point->transform()->position(), StrategyUi::MarkerType::Attack);
}

void FpsActorController::SquadOrderDefend(SpawnPoint* point) {
  Squad* squad = playerSquad.get();
  if (!squad || !point) return;
  squad->Ungroup();
  squad->PlayerOrderMoveTo(point->transform()->position());
  StrategyUi::SetSquadOrderMarker(point->transform()->position(), StrategyUi::MarkerType::Defend);
}

void FpsActorController::SquadOrderGoto(const Vector3& position) {
  Squad* squad = playerSquad.get();
  if (!squad) return;
  squad->Ungroup();
  squad->PlayerOrderMoveTo(position);
  StrategyUi::SetSquadOrderMarker(position, StrategyUi::MarkerType::Goto);
}

void FpsActorController::IssueOrderPoint(SquadOrderPoint* point) {
  if (!point) return;
  // A delegate replaces the built-in handling entirely, so the point's type is not looked at.
  if (point->HasOnIssueDelegate()) {
    point->OnIssue();
    PlayGesture("direct");
    return;
  }
  using T = SquadOrderPoint::Type;
  // Both are searched on the point and its parents, and either may be null. Attack and defend
  // handle a missing spawn point themselves; the enter and commandeer orders return on a null
  // vehicle.
  SpawnPoint* spawn = point->GetComponentInParent<SpawnPoint>();
  Vehicle* vehicle = point->GetComponentInParent<Vehicle>();
  switch (point->type) {
    case T::Attack:
      // Without a spawn point the order becomes a move to the point itself, and the marker shown
      // is then Goto rather than Attack.
      if (spawn) SquadOrderAttack(spawn);
      else SquadOrderGoto(point->transform()->position());
      PlayGesture("direct");
      break;
    case T::Defend:
      if (spawn) SquadOrderDefend(spawn);
      else SquadOrderGoto(point->transform()->position());
      PlayGesture("direct");
      break;
    case T::Enter:
      SquadOrderEnterVehicle(vehicle);
      // Plays whether or not the squad accepted the order.
      PlayGesture("call");
      break;
    case T::Commandeer:
      SquadOrderCommandeerVehicle(vehicle);
      PlayGesture("call");
      break;
    // Every type not listed above is treated as an order to leave the vehicle.
    default:
      SquadOrderExitVehicle(vehicle);
      PlayGesture("call");
      break;
  }
}

}  // namespace fp
