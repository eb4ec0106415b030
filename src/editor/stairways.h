#pragma once
// A staircase of level geometry: the offset of its top end, a wished step height, its width and
// optional side walls. Build generates its "Staircase" mesh of quads, used both for drawing and
// as the collision mesh of the same object.
// StairwaysExtensions stays here: the staircase's own build helpers.
#include <memory>

#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class Mesh;

class Stairways : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("singleAxis", singleAxis);
    v("targetStepHeight", targetStepHeight);
    v("width", width);
    v("depth", depth);
    v("leftEdge", leftEdge);
    v("rightEdge", rightEdge);
    v("edgeWidth", edgeWidth);
  }

  Vector3 target{0, 0, 0};
  bool singleAxis = true;
  float targetStepHeight = 0.2f;
  float width = 2.0f;
  float depth = 1.0f;
  bool leftEdge = true;
  bool rightEdge = true;
  float edgeWidth = 0.2f;

  // The number of steps: |target.y| / targetStepHeight to the nearest integer, halves to even.
  int StepCount() const;
  // The staircase's mesh; null when it has no step (a top end below half a step, or no run).
  std::shared_ptr<Mesh> BuildMesh() const;
};

struct StairwaysExtensions {
  // The object has a mesh filter with a mesh of at least one vertex.
  static bool IsBuilt(const Stairways& stairs);
  // Makes the mesh the object's mesh filter's mesh and its mesh collider's shape (adding both
  // when missing). A staircase without a step gets an empty mesh.
  static void Build(Stairways& stairs);
};

}  // namespace fp
