#include "vehicles/activate_for_seat_weapon.h"

#include <algorithm>
#include <exception>

#include "actors/actor.h"
#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/runtime/time.h"
#include "engine/ui/rect_transform.h"

namespace fp {

void ActivateForSeatWeapon::LateUpdate() {
  Seat* s = seat.get();
  if (!s || !s->IsOccupied()) return;
  const size_t n = std::min(s->weapons.size(), objects.size());
  for (size_t i = 0; i < n; ++i)
    if (GameObject* go = objects[i].get()) go->SetActive(s->weapons[i] && s->weapons[i] == s->activeWeapon);
}

}  // namespace fp
