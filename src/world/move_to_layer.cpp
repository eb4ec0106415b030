#include "world/move_to_layer.h"

#include <exception>

#include "core/extensions.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "vehicles/seat.h"

namespace fp {

// ---- MoveToLayer

void MoveToLayer::Awake() { gameObject()->SetLayer(layer); }

}  // namespace fp
