#include "engine/runtime/engine.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine_internal.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"

namespace fp {
namespace detail {

EngineState& State() {
  static EngineState state;
  return state;
}

void RegisterComponent(Component* c) {
  auto& life = c->life();
  if (life.registered || dynamic_cast<Transform*>(c)) return;
  auto& bucket = State().buckets[c->ExecutionOrder()];
  life.registered = true;
  life.bucketOrder = c->ExecutionOrder();
  life.bucketIndex = bucket.size();
  bucket.push_back(c);
  State().pendingStart.push_back(Ref<Component>(c));
}

void UnregisterComponent(Component* c) {
  auto& life = c->life();
  if (!life.registered) return;
  auto& bucket = State().buckets[life.bucketOrder];
  if (life.bucketIndex < bucket.size() && bucket[life.bucketIndex] == c) bucket[life.bucketIndex] = nullptr;
  life.registered = false;
  State().bucketsHaveHoles = true;
}

void StopRoutinesOf(Component* c) {
  for (auto& e : State().routines)
    if (e.owner.get() == c) e.stopped = true;
}

void CancelInvokesOf(Component* c) {
  for (auto& e : State().invokes)
    if (e.owner.get() == c) e.cancelled = true;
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

// Calls fn on every live, started component, in execution order then in order of arrival.
// Components added during the pass are not started yet and wait for the next frame.
template <class Fn>
void ForEachLive(const char* what, Fn fn) {
  auto& buckets = State().buckets;
  for (auto& [order, bucket] : buckets) {
    for (size_t i = 0; i < bucket.size(); ++i) {
      Component* c = bucket[i];
      if (!c || !c->life().started || !c->IsLive()) continue;
      detail::Guarded(c, what, fn);
    }
  }
}

void RunStarts() {
  auto pending = std::move(State().pendingStart);
  State().pendingStart.clear();
  for (auto& ref : pending) {
    Component* c = ref.get();
    if (!c || c->life().started || c->IsPendingDestroy()) continue;
    if (!c->IsLive()) {
      State().pendingStart.push_back(ref);  // starts when it is first live
      continue;
    }
    c->life().started = true;
    detail::SafeCall(c, "Start", [](Component* x) { x->Start(); });
  }
}

void RunRoutines(RoutinePhase phase) {
  auto& routines = State().routines;
  // Index loop: a routine may start others, which wait for their own turn.
  size_t count = routines.size();
  for (size_t i = 0; i < count && i < routines.size(); ++i) {
    auto& e = routines[i];
    if (e.stopped) continue;
    Component* owner = e.owner.get();
    if (!owner || owner->IsPendingDestroy()) {
      e.stopped = true;
      continue;
    }
    try {
      // Move the routine out while it runs: it may start routines and grow the list.
      Routine r = std::move(e.routine);
      bool finished = r.Tick(phase);
      auto& again = routines[i];
      if (finished)
        again.stopped = true;
      else
        again.routine = std::move(r);
    } catch (...) {
      routines[i].stopped = true;
      GameObject* go = owner->gameObject();
      Log::CurrentException("routine on '" + (go ? go->name() : std::string("?")) + "'");
    }
  }
  routines.erase(std::remove_if(routines.begin(), routines.end(), [](auto& e) { return e.stopped; }),
                 routines.end());
}

void RunInvokes() {
  auto& invokes = State().invokes;
  double now = Time::timeAsDouble() + 1e-6;
  size_t count = invokes.size();
  for (size_t i = 0; i < count && i < invokes.size(); ++i) {
    if (invokes[i].cancelled || invokes[i].due > now) continue;
    Component* owner = invokes[i].owner.get();
    if (!owner || owner->IsPendingDestroy()) {
      invokes[i].cancelled = true;
      continue;
    }
    std::string name = invokes[i].name;
    if (invokes[i].repeatRate > 0.0f)
      invokes[i].due += invokes[i].repeatRate;
    else
      invokes[i].cancelled = true;
    GameObject* go = owner->gameObject();
    // A call due on an inactive object is skipped (a repeating one stays scheduled).
    if (!go || !go->activeInHierarchy()) continue;
    try {
      owner->CallByName(name);
    } catch (...) {
      Log::CurrentException("invoked '" + name + "' on '" + go->name() + "'");
    }
  }
  invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](auto& e) { return e.cancelled; }), invokes.end());
}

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
  if (!State().bucketsHaveHoles) return;
  for (auto& [order, bucket] : State().buckets) {
    size_t w = 0;
    for (size_t r = 0; r < bucket.size(); ++r) {
      if (!bucket[r]) continue;
      bucket[w] = bucket[r];
      bucket[w]->life().bucketIndex = w;
      ++w;
    }
    bucket.resize(w);
  }
  State().bucketsHaveHoles = false;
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
    ForEachLive("FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    float dt = Time::fixedDeltaTime();
    ForEachSystem([dt](EngineSystem* s) { s->FixedStep(dt); });
    ++State().fixedStepCount;
    RunRoutines(RoutinePhase::FixedUpdate);
    detail::ClockAdvanceFixed();
    detail::ClockEnterFixedStep(false);
  }

  RunStarts();
  ForEachLive("Update", [](Component* c) { c->Update(); });
  RunRoutines(RoutinePhase::Update);
  RunInvokes();
  RunDelayedDestroys();
  MainThread::RunDue(Time::frameCount());
  ForEachLive("LateUpdate", [](Component* c) { c->LateUpdate(); });

  ForEachSystem([](EngineSystem* s) { s->Render(); });
  if (State().guiPass) ForEachLive("OnGUI", [](Component* c) { c->OnGUI(); });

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
  ForEachLive("callback", [&fn](Component* c) { fn(c); });
}

void Engine::Reset() {
  SceneManager::Reset();
  ProcessDestroyQueue();
  auto& s = State();
  s.buckets.clear();
  s.bucketsHaveHoles = false;
  s.pendingStart.clear();
  s.routines.clear();
  s.invokes.clear();
  s.destroyQueue.clear();
  s.delayedDestroys.clear();
  s.guiPass = false;
  s.inEndOfFrame = false;
  s.fixedStepCount = 0;
  detail::ClockReset();
  MainThread::Clear();
  g_quit = false;
  Application::ResetQuit();
  ForEachSystem([](EngineSystem* sys) { sys->OnEngineReset(); });
}

void Engine::Quit() {
  if (g_quit) return;
  ForEachLive("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
  g_quit = true;
}

bool Engine::quitRequested() { return g_quit || Application::quitRequested(); }

}  // namespace fp
