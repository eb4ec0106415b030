#pragma once
// A realtime reflection probe rendered on request: a box of the level (centre and size) whose
// surroundings are captured when RenderProbe is called. A probe of size zero covers nothing and
// is out of use. The renderer keeps no cube maps yet, so a render is counted and nothing is drawn.
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class ReflectionProbe : public Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("size", size);
    v("center", center);
    v("intensity", intensity);
  }

  Vector3 size{10, 10, 10};
  Vector3 center{0, 0, 0};
  float intensity = 1.0f;

  // Captures the probe's surroundings now; returns the render's number (1 for the first).
  int RenderProbe() { return ++renderCount_; }
  int renderCount() const { return renderCount_; }
  // True when the box covers any volume.
  bool InUse() const { return size.x > 0 && size.y > 0 && size.z > 0; }

 private:
  int renderCount_ = 0;
};

}  // namespace fp
