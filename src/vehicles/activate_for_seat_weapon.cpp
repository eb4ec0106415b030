/*
 * While the seat is occupied, shows the object whose index matches the active weapon and hides the
 * others. An empty seat keeps the last state.
 */
#include "vehicles/activate_for_seat_weapon.h"

#include <algorithm>
#include <exception>

namespace fp {

void ActivateForSeatWeapon::LateUpdate() {
  Seat* s = seat.get();
  if (!s || !s->IsOccupied()) return;
  const size_t n = std::min(s->weapons.size(), objects.size());
  for (size_t i = 0; i < n; ++i)
    if (GameObject* go = objects[i].get()) go->SetActive(s->weapons[i] && s->weapons[i] == s->activeWeapon);
}

}  // namespace fp
