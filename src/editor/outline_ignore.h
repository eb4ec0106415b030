#pragma once
#include <vector>

#include "engine/object/component.h"

namespace fp {

// Marks an object the outline effect leaves alone.
class OutlineIgnore : public MonoBehaviour {};

}  // namespace fp
