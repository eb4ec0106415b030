/*
 * Renders the two probes in turn under different atmospheres, then selects one by swapping the box
 * sizes.
 */
#include "world/reflection_prober.h"

#include "world/time_of_day.h"

namespace fp {

void ReflectionProber::SetupProbes() { StartRoutine(ProbeRoutine()); }

void ReflectionProber::SwitchToNightVision() {
  if (ReflectionProbe* p = normalProbe.get()) p->size = inactiveProbeSize;
  if (ReflectionProbe* p = nightVisionProbe.get()) p->size = activeProbeSize;
}

void ReflectionProber::Reset() {
  if (ReflectionProbe* p = normalProbe.get()) p->size = activeProbeSize;
  if (ReflectionProbe* p = nightVisionProbe.get()) p->size = inactiveProbeSize;
}

Routine ReflectionProber::ProbeRoutine() {
  if (ReflectionProbe* p = normalProbe.get()) p->RenderProbe();
  // The frame ends before the look changes, keeping the night-vision atmosphere out of the normal
  // probe's render.
  co_await Wait::EndOfFrame();
  TimeOfDay* tod = TimeOfDay::instance.get();
  if (!tod) {
    Reset();
    co_return;
  }
  tod->ApplyNightvision();
  if (ReflectionProbe* p = nightVisionProbe.get()) p->RenderProbe();
  co_await Wait::EndOfFrame();
  // The instance is fetched again because it may have gone during the wait.
  if (TimeOfDay* still = TimeOfDay::instance.get()) still->ResetAtmosphere();
}

}  // namespace fp
