#pragma once
// The movement types that a level's navigation graphs are scanned for: on foot, by car and by boat.

namespace fp {

enum class PathfindingBoxType { Infantry = 0, Car = 1, Boat = 2 };

}  // namespace fp
