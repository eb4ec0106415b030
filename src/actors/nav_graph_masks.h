#pragma once
// The graph masks of the navigation graphs scanned for each movement type (0 while none is). The
// path-finding manager sets them after each scan; path queries of every folder read them.
#include "actors/pathfinding_box_type.h"

namespace fp {

struct NavGraphMasks {
  static inline int infantry = 0;
  static inline int car = 0;
  static inline int boat = 0;

  // The mask of the movement type's graphs (an unknown type reads as infantry).
  static int ForType(PathfindingBoxType type) {
    if (type == PathfindingBoxType::Car) return car;
    if (type == PathfindingBoxType::Boat) return boat;
    return infantry;
  }
};

}  // namespace fp
