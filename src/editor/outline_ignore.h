#pragma once
// Small components below an editor object that react to its selection: lines that take the
// selection colour, an object shown only while selected, and a billboard that faces the camera.
#include <vector>

#include "engine/object/component.h"

namespace fp {

// Marks an object the outline effect leaves alone.
class OutlineIgnore : public MonoBehaviour {};

}  // namespace fp
