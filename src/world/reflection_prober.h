#pragma once
// The level's two reflection probes: one rendered with the normal look, one with the night-vision
// look. Both are rendered once at match start by the probe routine; the size of a probe's box
// decides which of them is in use.
#include "core/singleton_component.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/reflection_probe.h"

namespace fp {

class ReflectionProber : public SingletonComponent<ReflectionProber, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("normalProbe", normalProbe);
    v("nightVisionProbe", nightVisionProbe);
    v("activeProbeSize", activeProbeSize);
    v("inactiveProbeSize", inactiveProbeSize);
  }

  Ref<ReflectionProbe> normalProbe;
  Ref<ReflectionProbe> nightVisionProbe;
  // The box size that makes a probe cover the whole level, and the one that takes it out of use.
  Vector3 activeProbeSize{9999999.0f, 9999999.0f, 9999999.0f};
  Vector3 inactiveProbeSize{0.0f, 0.0f, 0.0f};

  // Starts the probe routine: the normal probe, then the night-vision probe in the night-vision
  // look, and the normal look back two frames later.
  virtual void SetupProbes();
  void SwitchToNightVision();
  void Reset();

 private:
  Routine ProbeRoutine();
};

}  // namespace fp
