#pragma once
// State of the frame loop shared by the object, scene and runtime code of the core library.
// Not for use outside src/engine/object, scene and runtime.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/scheduler.h"

namespace fp::detail {

struct DelayedDestroy {
  Ref<Object> target;
  double due = 0.0;
};

// A component listed for frame callbacks, with the callbacks its class overrides (less the
// passes it paused), whether it has
// started and whether its game object is active in the hierarchy (kept up to date by the object),
// so that a pass skips it without touching it or its object.
// What a frame pass reads of a component before calling it, so that it touches the component
// itself only to call it.
struct BucketEntry {
  Component* component = nullptr;
  uint32_t callbacks = 0;
  bool started = false;
  bool objectActive = false;
  bool enabled = false;
};

// One place in a frame pass's list: the entry's index, and a copy of what the pass reads of the
// entry (whether it is due: started, its object active, enabled; a hole never is), so that a walk
// reads its own list in order and touches only the components it calls.
struct PassPlace {
  uint32_t index = 0;
  bool due = false;
  Component* component = nullptr;
  // The component's transform (kept for its life), so that a walk can ask the memory for it a
  // few places ahead without reading the component first; null for a hole.
  const Transform* transform = nullptr;
};

// The components of one execution order, in order of arrival, and for each frame pass the places
// (in arrival order) of those whose class overrides that pass's callback and that did not pause
// the pass: most components override none, so a pass walks only its own few instead of every
// entry.
struct Bucket {
  static constexpr int PASSES = 4;  // FixedUpdate, Update, LateUpdate, OnGUI: bits 0 to 3
  std::vector<BucketEntry> entries;
  std::vector<PassPlace> passes[PASSES];
  static bool Due(const BucketEntry& e) { return e.started && e.objectActive && e.enabled; }
  static PassPlace PlaceOf(uint32_t index, const BucketEntry& e) {
    return {index, Due(e), e.component, e.component ? e.component->transform() : nullptr};
  }
  void Add(const BucketEntry& e) {
    const auto index = static_cast<uint32_t>(entries.size());
    for (int p = 0; p < PASSES; ++p)
      if (e.callbacks & (1u << p)) passes[p].push_back(PlaceOf(index, e));
    entries.push_back(e);
  }
  // Copies entry `index`'s state into its places, after a change of the entry.
  void Sync(uint32_t index);
};

struct EngineState {
  // Components that get frame callbacks, by execution order; null slots (holes) left by removed
  // components are compacted at the end of a frame once they are an eighth of the entries, so
  // the order of the rest is kept and a frame that removes a few does not renumber them all.
  std::map<int, Bucket> buckets;
  size_t bucketHoles = 0;
  std::vector<Ref<Component>> pendingStart;
  // A component whose Start was due while it was not live waits, marked (waitingToStart) with the
  // number of its turn (waitTurn), until it is live. Only a component made live can be: each one
  // woken so is kept here, and the next start pass starts those still live in the order their
  // Starts came due, ahead of pendingStart.
  struct Woken {
    uint32_t turn = 0;
    Ref<Component> component;
  };
  std::vector<Woken> woken;  // a heap, earliest turn on top
  uint32_t lastWaitTurn = 0;
  RoutineScheduler routines;
  InvokeScheduler invokes;
  std::vector<Ref<Object>> destroyQueue;
  std::vector<DelayedDestroy> delayedDestroys;
  bool guiPass = false;
  bool inEndOfFrame = false;
  long long fixedStepCount = 0;
};

EngineState& State();

// Lists a component for frame callbacks and for Start.
void RegisterComponent(Component* c);
void UnregisterComponent(Component* c);
// Tells go's components and the lists that go's activeInHierarchy changed.
void NoteActiveInHierarchy(GameObject* go);
// Tells the lists that the component was switched on or off.
void NoteEnabled(Component* c);
// Takes the component out of, or puts it back into, the frame passes it paused or resumed.
void NotePassesPaused(Component* c);
// Ends every routine the component owns (without running any more of it).
void StopRoutinesOf(Component* c);
void CancelInvokesOf(Component* c);
// The same for a component being freed; nothing once the frame loop's state is gone at exit.
void ForgetInvokesOf(Component* c);
// Logs the exception being handled, naming the callback and the object it ran on.
void LogCallbackException(Component* c, const char* what);
// Runs fn(c) and logs an exception instead of letting it escape.
template <class Fn>
void Guarded(Component* c, const char* what, Fn&& fn) {
  try {
    fn(c);
  } catch (...) {
    LogCallbackException(c, what);
  }
}
inline void SafeCall(Component* c, const char* what, void (*fn)(Component*)) { Guarded(c, what, fn); }

// Clock control for the frame loop.
void ClockBeginFrame(float frameSeconds);
void ClockEnterFixedStep(bool inFixed);
void ClockAdvanceFixed();
void ClockEndFrame();
void ClockReset();
bool ClockConsumeFixedStep();  // true while the accumulator owes a fixed step

}  // namespace fp::detail
