#pragma once
// An off-mesh link of the path finding (the base of ladders). When the graphs are scanned a link
// that IsOk adds a node at each end to the link graph and connects them to the navigation mesh.
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class PathfindingLink : public MonoBehaviour {
 public:
  virtual bool IsOk() const { return true; }
  virtual Vector3 StartPosition() const = 0;
  virtual Vector3 EndPosition() const = 0;
};

}  // namespace fp
