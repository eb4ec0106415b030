#pragma once
#include "engine/object/component.h"

namespace fp {

// The outline effect's marker: an object that carries it, enabled, is drawn outlined.
class SelectionOutline : public Behaviour {};

}  // namespace fp
