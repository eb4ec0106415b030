#pragma once
// The frame loop. One frame: systems' input; Start of new components; the fixed steps the clock owes (FixedUpdate, systems'
// physics step, fixed-step routines); Start of new components; Update; due routines, delayed calls
// and main-thread callbacks; LateUpdate; systems' rendering (and the OnGUI pass when a system asks
// for it); end-of-frame routines; deferred destroys; due scene loads; the clock advances.
#include "engine/runtime/std_function.h"

namespace fp {

class Component;

// A platform service that takes part in the frame (input, physics, rendering, audio ...).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within each phase.
  virtual int SystemOrder() const { return 0; }
  // Start of the frame: poll input, window events.
  virtual void BeginFrame() {}
  // After the FixedUpdate callbacks of one fixed step: the physics step and its contact callbacks.
  virtual void FixedStep(float dt) { (void)dt; }
  // After LateUpdate: cameras, rendering, UI, overlays.
  virtual void Render() {}
  // After the end-of-frame routines and destroys.
  virtual void EndFrame() {}
  // Everything was unloaded by Engine::Reset.
  virtual void OnEngineReset() {}
};

class Engine {
 public:
  // Runs one frame that took `frameSeconds` of real time (unscaled).
  static void Frame(float frameSeconds);
  static void RunFrames(int frames, float frameSeconds);

  static void AddSystem(EngineSystem* system);
  static void RemoveSystem(EngineSystem* system);

  // Whether the OnGUI pass runs after rendering (the debug-overlay system turns it on).
  static void SetGuiPassEnabled(bool enabled);

  // Calls fn on every live, started component in callback order (an exception is logged).
  static void ForEachLiveComponent(const std::function<void(Component*)>& fn);

  // Destroys every scene, object and template, clears routines and delayed calls, resets the
  // clock and the systems, then runs the run's reset callbacks (RunReset): the state of a fresh
  // run. Tests call it before and after each case.
  static void Reset();

  // Runs OnApplicationQuit on live components and asks the loop to stop.
  static void Quit();
  static bool quitRequested();
};

}  // namespace fp
