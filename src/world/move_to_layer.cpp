/*
 * Assigns the configured layer to the game object once, in Awake.
 */
#include "world/move_to_layer.h"

#include <exception>

namespace fp {

void MoveToLayer::Awake() { gameObject()->SetLayer(layer); }

}  // namespace fp
