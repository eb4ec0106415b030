#pragma once
// The soldier's stance and the kinds of target it presents; shared by the actor and its
// controllers without pulling in the actor itself.
#include "engine/object/reflect.h"

namespace fp {

enum class ActorStance { Stand = 0, Crouch = 1, Prone = 2 };
FP_REFLECT_ENUM(ActorStance, Stand, Crouch, Prone)

enum class ActorTargetType { Infantry = 0, InfantryGroup = 1, Unarmored = 2, Armored = 3, Air = 4, AirFastMover = 5 };
FP_REFLECT_ENUM(ActorTargetType, Infantry, InfantryGroup, Unarmored, Armored, Air, AirFastMover)

}  // namespace fp
