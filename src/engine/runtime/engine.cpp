#include "engine/runtime/engine.h"

#include <algorithm>

#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine_internal.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/run_reset.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"

namespace fp {
namespace detail {

namespace {
bool g_stateGone = false;  // set when the state below is destroyed at exit
}  // namespace

EngineState& State() {
  static EngineState state;
  // Made after the state, so destroyed before it.
  static struct Watch {
    ~Watch() { g_stateGone = true; }
  } watch;
  return state;
}

namespace {
// The first place in a pass's list (kept in entry order) at or after entry `index`.
auto PlaceFrom(std::vector<PassPlace>& places, uint32_t index) {
  return std::lower_bound(places.begin(), places.end(), index,
                          [](const PassPlace& p, uint32_t i) { return p.index < i; });
}
// The place of entry `index` in a pass's list, or the list's end.
auto FindPlace(std::vector<PassPlace>& places, uint32_t index) {
  auto it = PlaceFrom(places, index);
  return it != places.end() && it->index == index ? it : places.end();
}
}  // namespace

void Bucket::Sync(uint32_t index) {
  const BucketEntry& e = entries[index];
  for (auto& places : passes) {
    auto it = FindPlace(places, index);
    if (it == places.end()) continue;
    *it = PlaceOf(index, e);
  }
}

namespace {
BucketEntry* EntryOf(Component* c) {
  auto& life = c->life();
  if (!life.registered) return nullptr;
  auto& entries = State().buckets[life.bucketOrder].entries;
  return life.bucketIndex < entries.size() && entries[life.bucketIndex].component == c ? &entries[life.bucketIndex]
                                                                                        : nullptr;
}
// After a change of the component's entry: its places in the pass lists copy it again.
void SyncPasses(Component* c) {
  State().buckets[c->life().bucketOrder].Sync(static_cast<uint32_t>(c->life().bucketIndex));
}
}  // namespace

void RegisterComponent(Component* c) {
  auto& life = c->life();
  if (life.registered || dynamic_cast<Transform*>(c)) return;
  auto& bucket = State().buckets[c->ExecutionOrder()];
  life.registered = true;
  life.bucketOrder = c->ExecutionOrder();
  life.bucketIndex = bucket.entries.size();
  GameObject* go = c->gameObject();
  bucket.Add({c, c->callbacks() & ~c->pausedPasses(), life.started, go && go->activeInHierarchy(), c->IsEnabled()});
  State().pendingStart.push_back(Ref<Component>(c));
}

void UnregisterComponent(Component* c) {
  auto& life = c->life();
  if (!life.registered) return;
  if (BucketEntry* e = EntryOf(c)) {
    *e = {};
    SyncPasses(c);
  }
  life.registered = false;
  ++State().bucketHoles;
}

namespace {
// Whether turn a comes before turn b, the two being less than half the numbers apart.
bool TurnBefore(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }
bool EarlierTurnLast(const EngineState::Woken& a, const EngineState::Woken& b) { return TurnBefore(b.turn, a.turn); }

// A component waiting for its Start that is live now goes to the next start pass.
void WakeIfWaiting(Component* c) {
  if (!c->life().waitingToStart || !c->IsLive()) return;
  auto& woken = State().woken;
  woken.push_back({c->life().waitTurn, Ref<Component>(c)});
  std::push_heap(woken.begin(), woken.end(), EarlierTurnLast);
}
}  // namespace

void NoteActiveInHierarchy(GameObject* go) {
  for (auto& c : go->components()) {
    c->life().objectActive = go->activeInHierarchy();
    if (BucketEntry* e = EntryOf(c.get())) {
      e->objectActive = go->activeInHierarchy();
      SyncPasses(c.get());
    }
    WakeIfWaiting(c.get());
    if (c->life().askedForCalls) State().invokes.NoteActive(c.get(), go->activeInHierarchy());
  }
}

void NoteEnabled(Component* c) {
  if (BucketEntry* e = EntryOf(c)) {
    e->enabled = c->IsEnabled();
    SyncPasses(c);
  }
  WakeIfWaiting(c);
}

void NotePassesPaused(Component* c) {
  BucketEntry* e = EntryOf(c);
  if (!e) return;
  const uint32_t wanted = c->callbacks() & ~c->pausedPasses();
  auto& bucket = State().buckets[c->life().bucketOrder];
  const auto at = static_cast<uint32_t>(c->life().bucketIndex);
  for (int p = 0; p < Bucket::PASSES; ++p) {
    const uint32_t bit = 1u << p;
    if (!((e->callbacks ^ wanted) & bit)) continue;
    // The places stay in arrival order; a pass walking them carries on after the place it called.
    auto& places = bucket.passes[p];
    auto it = PlaceFrom(places, at);
    const bool listed = it != places.end() && it->index == at;
    if ((wanted & bit) && !listed) places.insert(it, Bucket::PlaceOf(at, *e));
    else if (!(wanted & bit) && listed) places.erase(it);
  }
  e->callbacks = wanted;
}

void StopRoutinesOf(Component* c) { State().routines.StopAllOf(c); }

void CancelInvokesOf(Component* c) { State().invokes.CancelAllOf(c); }

void ForgetInvokesOf(Component* c) {
  if (!g_stateGone) State().invokes.CancelAllOf(c);
}

void LogCallbackException(Component* c, const char* what) {
  GameObject* go = c->gameObject();
  Log::CurrentException(std::string(what) + " of '" + (go ? go->name() : std::string("?")) + "'");
}

}  // namespace detail

namespace {

using detail::State;

std::vector<EngineSystem*>& Systems() {
  static std::vector<EngineSystem*> systems;
  return systems;
}

bool g_quit = false;

// Whether a pass calls the entry's component: a hole is not started; the rest is
// Component::IsLive, with the object's and the component's state from the entry.
bool Due(const detail::BucketEntry& e, uint32_t callback) {
  return (e.callbacks & callback) && e.started && e.objectActive && e.enabled;
}

// How many places ahead a pass asks the memory for what the call there will read: each call's
// first reads (the class table, the destroy mark, then its own state and its transform's) would
// otherwise wait on memory, one component after another.
constexpr size_t PASS_LOOKAHEAD = 4;
// How much of a component is asked for: the pass knows a component's address, not its class's
// size, so it asks for a fixed span that holds the whole state of the small behaviours that come
// in hundreds (a shot in flight, a map marker) and the head of the large ones. Past the end of a
// small one the lines are its neighbours in the pool, often of the same class and called soon.
// A prefetch never faults, and nothing is read through these addresses.
constexpr size_t COMPONENT_AHEAD_BYTES = 448;

void ReadAhead(const detail::PassPlace& place) {
  const char* c = reinterpret_cast<const char*>(place.component);
  detail::PrefetchRange(c, c + COMPONENT_AHEAD_BYTES);
  const char* t = reinterpret_cast<const char*>(place.transform);
  detail::PrefetchRange(t, t + sizeof(Transform));
}

// Calls fn on every live, started component whose class overrides `callback` (one pass's bit, or
// CB_ALL for any), in execution order then in order of arrival. Components added during the pass
// are not started yet and wait for the next frame.
template <class Fn>
void ForEachLive(const char* what, uint32_t callback, Fn fn) {
  auto& buckets = State().buckets;
  int pass = -1;
  for (int p = 0; p < detail::Bucket::PASSES; ++p)
    if (callback == (1u << p)) pass = p;
  for (auto& [order, bucket] : buckets) {
    // Both lists may grow while the pass runs (a callback adding a component), so each is
    // indexed afresh every time.
    const auto& entries = bucket.entries;
    if (pass < 0) {
      for (size_t i = 0; i < entries.size(); ++i) {
        const detail::BucketEntry& e = entries[i];
        if (!Due(e, callback) || e.component->IsPendingDestroy()) continue;
        detail::Guarded(e.component, what, fn);
      }
      continue;
    }
    // A callback may take places out of this list or put them back (a component pausing or
    // resuming the pass); the walk then goes on after the place it called.
    const auto& places = bucket.passes[pass];
    for (size_t k = 0; k < places.size(); ++k) {
      if (k + PASS_LOOKAHEAD < places.size()) {
        const detail::PassPlace& ahead = places[k + PASS_LOOKAHEAD];
        if (ahead.due) ReadAhead(ahead);
      }
      const detail::PassPlace& place = places[k];
      if (!place.due) continue;
      const uint32_t at = place.index;
      Component* c = place.component;
      if (c->IsPendingDestroy()) continue;
      detail::Guarded(c, what, fn);
      if (k >= places.size() || places[k].index != at)
        k = static_cast<size_t>(std::upper_bound(places.begin(), places.end(), at,
                                                 [](uint32_t i, const detail::PassPlace& p) { return i < p.index; }) -
                                places.begin()) -
            1;
    }
  }
}

// Starts the component if it is live; one that is not (a holstered weapon, say) waits outside the
// pass until it or its object is switched on, so that a pass does not look at every such
// component again on every frame.
void StartOrWait(Component* c) {
  c->life().waitingToStart = false;
  if (!c->IsLive()) {
    c->life().waitingToStart = true;  // starts when it is first live
    return;
  }
  c->life().started = true;
  if (detail::BucketEntry* e = detail::EntryOf(c)) {
    e->started = true;
    detail::SyncPasses(c);
  }
  detail::SafeCall(c, "Start", [](Component* x) { x->Start(); });
}

bool StartDue(Component* c) { return c && !c->life().started && !c->IsPendingDestroy(); }

// Starts the components due to start that are live: first the waiting ones made live since the
// last pass, in the order their Starts came due, then those that came due since, in order. One
// woken by a Start in this pass starts in it when its turn is still ahead, else in the next pass;
// components added meanwhile start in the next pass.
void RunStarts() {
  auto& s = State();
  std::vector<Ref<Component>> pending = std::move(s.pendingStart);
  s.pendingStart.clear();
  if (!s.woken.empty()) {
    std::vector<detail::EngineState::Woken> later;
    bool any = false;
    uint32_t turn = 0;
    while (!s.woken.empty()) {
      std::pop_heap(s.woken.begin(), s.woken.end(), detail::EarlierTurnLast);
      detail::EngineState::Woken w = std::move(s.woken.back());
      s.woken.pop_back();
      Component* c = w.component.get();
      if (!StartDue(c) || !c->life().waitingToStart || c->life().waitTurn != w.turn) continue;
      if (any && !detail::TurnBefore(turn, w.turn)) {
        later.push_back(std::move(w));  // its turn went by in this pass
        continue;
      }
      any = true;
      turn = w.turn;
      StartOrWait(c);
    }
    for (auto& w : later) {
      s.woken.push_back(std::move(w));
      std::push_heap(s.woken.begin(), s.woken.end(), detail::EarlierTurnLast);
    }
  }
  for (auto& ref : pending) {
    Component* c = ref.get();
    if (!StartDue(c)) continue;
    StartOrWait(c);
    if (c->life().waitingToStart) c->life().waitTurn = ++s.lastWaitTurn;
  }
}

void RunRoutines(RoutinePhase phase) { State().routines.RunPhase(phase); }

void RunInvokes() { State().invokes.RunDue(Time::timeAsDouble() + 1e-6); }

void RunDelayedDestroys() {
  auto& list = State().delayedDestroys;
  double now = Time::timeAsDouble() + 1e-6;
  std::vector<Ref<Object>> due;
  for (auto& d : list)
    if (d.due <= now) due.push_back(d.target);
  list.erase(std::remove_if(list.begin(), list.end(), [now](auto& d) { return d.due <= now || !d.target; }),
             list.end());
  for (auto& r : due)
    if (r) Object::Destroy(r.get());
}

void ProcessDestroyQueue() {
  auto& queue = State().destroyQueue;
  // OnDestroy may destroy more objects; those are handled in this same pass.
  while (!queue.empty()) {
    auto batch = std::move(queue);
    queue.clear();
    for (auto& ref : batch) {
      Object* obj = ref.get();
      if (!obj) continue;
      if (auto* go = dynamic_cast<GameObject*>(obj)) {
        go->DestroyNow();
      } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->gameObject()) c->gameObject()->RemoveComponentNow(c);
      } else {
        ReleaseDestroyedAsset(obj);
      }
    }
  }
}

void CompactBuckets() {
  auto& s = State();
  if (s.bucketHoles == 0) return;
  size_t entries = 0;
  for (auto& [order, bucket] : s.buckets) entries += bucket.entries.size();
  if (s.bucketHoles * 8 < entries) return;
  for (auto& [order, bucket] : s.buckets) {
    std::vector<detail::BucketEntry> kept = std::move(bucket.entries);
    bucket.entries.clear();
    for (auto& places : bucket.passes) places.clear();
    for (const detail::BucketEntry& e : kept) {
      if (!e.component) continue;
      e.component->life().bucketIndex = bucket.entries.size();
      bucket.Add(e);
    }
  }
  s.bucketHoles = 0;
}

template <class Fn>
void ForEachSystem(Fn fn) {
  auto systems = Systems();
  for (EngineSystem* s : systems) {
    try {
      fn(s);
    } catch (...) {
      Log::CurrentException("engine system " + detail::ShortTypeName(typeid(*s)));
    }
  }
}

}  // namespace

void Engine::Frame(float frameSeconds) {
  detail::ClockBeginFrame(frameSeconds);
  ForEachSystem([](EngineSystem* s) { s->BeginFrame(); });

  // A component starts before its first FixedUpdate as well as before its first Update.
  RunStarts();
  while (detail::ClockConsumeFixedStep()) {
    detail::ClockEnterFixedStep(true);
    ForEachLive("FixedUpdate", CB_FIXED_UPDATE, [](Component* c) { c->FixedUpdate(); });
    float dt = Time::fixedDeltaTime();
    ForEachSystem([dt](EngineSystem* s) { s->FixedStep(dt); });
    ++State().fixedStepCount;
    RunRoutines(RoutinePhase::FixedUpdate);
    detail::ClockAdvanceFixed();
    detail::ClockEnterFixedStep(false);
  }

  RunStarts();
  ForEachLive("Update", CB_UPDATE, [](Component* c) { c->Update(); });
  RunRoutines(RoutinePhase::Update);
  RunInvokes();
  RunDelayedDestroys();
  MainThread::RunDue(Time::frameCount());
  ForEachLive("LateUpdate", CB_LATE_UPDATE, [](Component* c) { c->LateUpdate(); });

  ForEachSystem([](EngineSystem* s) { s->Render(); });
  if (State().guiPass) ForEachLive("OnGUI", CB_ON_GUI, [](Component* c) { c->OnGUI(); });

  State().inEndOfFrame = true;
  RunRoutines(RoutinePhase::EndOfFrame);
  State().inEndOfFrame = false;

  ProcessDestroyQueue();
  SceneManager::ProcessPending();
  ProcessDestroyQueue();
  CompactBuckets();
  ForEachSystem([](EngineSystem* s) { s->EndFrame(); });
  detail::ClockEndFrame();
}

void Engine::RunFrames(int frames, float frameSeconds) {
  for (int i = 0; i < frames && !g_quit; ++i) Frame(frameSeconds);
}

void Engine::AddSystem(EngineSystem* system) {
  auto& v = Systems();
  if (std::find(v.begin(), v.end(), system) != v.end()) return;
  v.push_back(system);
  std::stable_sort(v.begin(), v.end(), [](EngineSystem* a, EngineSystem* b) { return a->SystemOrder() < b->SystemOrder(); });
}

void Engine::RemoveSystem(EngineSystem* system) {
  auto& v = Systems();
  v.erase(std::remove(v.begin(), v.end(), system), v.end());
}

void Engine::SetGuiPassEnabled(bool enabled) { State().guiPass = enabled; }

void Engine::ForEachLiveComponent(const std::function<void(Component*)>& fn) {
  ForEachLive("callback", CB_ALL, [&fn](Component* c) { fn(c); });
}

void Engine::Reset() {
  SceneManager::Reset();
  ProcessDestroyQueue();
  auto& s = State();
  s.buckets.clear();
  s.bucketHoles = 0;
  s.pendingStart.clear();
  s.woken.clear();
  s.routines.Clear();
  s.invokes.Clear();
  s.destroyQueue.clear();
  s.delayedDestroys.clear();
  s.guiPass = false;
  s.inEndOfFrame = false;
  s.fixedStepCount = 0;
  detail::ClockReset();
  Random::InitState(0);  // the shared stream as a new program has it
  MainThread::Clear();
  g_quit = false;
  Application::ResetQuit();
  ForEachSystem([](EngineSystem* sys) { sys->OnEngineReset(); });
  RunReset::RunAll();
}

void Engine::Quit() {
  if (g_quit) return;
  ForEachLive("OnApplicationQuit", CB_ALL, [](Component* c) { c->OnApplicationQuit(); });
  g_quit = true;
}

bool Engine::quitRequested() { return g_quit || Application::quitRequested(); }

}  // namespace fp
