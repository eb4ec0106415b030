#pragma once
// Where text sits in its box; shared by 3D text meshes and UI text.

#include "engine/object/reflect.h"

namespace fp {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Member names for documents and the editor.
FP_REFLECT_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight)

}  // namespace fp
