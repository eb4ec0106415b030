#pragma once
// The squad orders of a match. The static entry forwards to the scene's manager.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class OrderManager : public SingletonComponent<OrderManager> {
 public:
  // Creates the order tables of the match and starts their periodic re-evaluation.
  virtual void StartGame() {}
  // Re-evaluates every spawn point's orders and re-sorts the per-team order lists.
  static void RefreshAllOrders() {
    if (OrderManager* m = instance.get()) m->RefreshOrders();
  }

 protected:
  virtual void RefreshOrders() {}
};

}  // namespace fp
