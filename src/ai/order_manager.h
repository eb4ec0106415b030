#pragma once
// The squad orders of a match. The static entry forwards to the scene's manager. Today there are
// no orders: the match start and the refresh do nothing.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class SpawnPoint;

class OrderManager : public SingletonComponent<OrderManager, SingletonRule::LastWins> {
 public:
  // Match start; empty today.
  virtual void StartGame() {}
  // Re-evaluates every spawn point's orders and re-sorts the per-team order lists.
  static void RefreshAllOrders() {
    if (OrderManager* m = instance.get()) m->RefreshOrders();
  }
  // A spawn point changed owner during play: its orders are rebuilt.
  static void NewOwnerOfSpawn(SpawnPoint* point) {
    if (OrderManager* m = instance.get()) m->OnNewOwnerOfSpawn(point);
  }

 protected:
  virtual void RefreshOrders() {}
  virtual void OnNewOwnerOfSpawn(SpawnPoint* point) { (void)point; }
};

}  // namespace fp
