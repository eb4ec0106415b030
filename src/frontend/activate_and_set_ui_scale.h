#pragma once
#include "frontend/activate_children.h"

namespace fp {

// Switches its children on as ActivateChildren does.
class ActivateAndSetUIScale : public ActivateChildren {};

}  // namespace fp
