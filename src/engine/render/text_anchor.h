#pragma once
// Where text sits in its box; shared by 3D text meshes and UI text.

namespace fp {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

}  // namespace fp
