#pragma once
// Small components below an editor object that react to its selection: lines that take the
// selection colour, an object shown only while selected, and a billboard that faces the camera.
#include <vector>

#include "editor/selectable_object.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/render/line_renderer.h"

namespace fp {

// Marks an object the outline effect leaves alone.
class OutlineIgnore : public MonoBehaviour {};

}  // namespace fp
