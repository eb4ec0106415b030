#include "engine/object/component.h"

#include "engine/runtime/engine_internal.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {
namespace {
using RemapHook = void (*)(Component&, const ObjectRemap&);
RemapHook g_remapHook = nullptr;
}  // namespace

namespace detail {
void SetReferenceRemapHook(RemapHook hook) { g_remapHook = hook; }
}  // namespace detail

Component::Component() = default;

// A copy belongs to no object yet and has its own life; registered names are not copied because
// they call into the original (components register them in Awake).
Component::Component(const Component& other) : Object(other), cloner_(other.cloner_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
  static const std::string untagged = "Untagged";
  return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

bool Component::IsLive() const {
  return !IsPendingDestroy() && gameObject_ && gameObject_->activeInHierarchy() && IsEnabled();
}

std::unique_ptr<Component> Component::Clone() const {
  if (!cloner_) {
    Log::Error("Component '" + name() + "' cannot be copied: it has no copy constructor and no Clone");
    return nullptr;
  }
  return cloner_(*this);
}

void Component::RemapReferences(const ObjectRemap& remap) {
  if (g_remapHook) g_remapHook(*this, remap);
}

void Component::RegisterInvokable(std::string name, std::function<void()> fn) {
  if (!invokables_) invokables_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
  (*invokables_)[std::move(name)] = std::move(fn);
}

bool Component::HasInvokable(std::string_view name) const {
  return invokables_ && invokables_->count(std::string(name)) > 0;
}

bool Component::CallByName(std::string_view name) {
  if (!invokables_) return false;
  auto it = invokables_->find(std::string(name));
  if (it == invokables_->end()) return false;
  it->second();
  return true;
}

void Component::Invoke(std::string_view name, float delay) {
  if (!HasInvokable(name)) {
    Log::Warning("Trying to invoke '" + std::string(name) + "' on a component that has no such method");
    return;
  }
  detail::State().invokes.push_back({Ref<Component>(this), std::string(name), Time::timeAsDouble() + delay, -1.0f});
}

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
  if (!HasInvokable(name)) {
    Log::Warning("Trying to invoke '" + std::string(name) + "' on a component that has no such method");
    return;
  }
  if (repeatRate <= 0.0f) {
    Log::Warning("InvokeRepeating '" + std::string(name) + "' needs a positive rate; calling it once");
    repeatRate = -1.0f;
  }
  detail::State().invokes.push_back(
      {Ref<Component>(this), std::string(name), Time::timeAsDouble() + delay, repeatRate});
}

void Component::CancelInvoke() { detail::CancelInvokesOf(this); }

void Component::CancelInvoke(std::string_view name) {
  for (auto& e : detail::State().invokes)
    if (e.owner.get() == this && e.name == name) e.cancelled = true;
}

bool Component::IsInvoking() const {
  for (auto& e : detail::State().invokes)
    if (!e.cancelled && e.owner.get() == this) return true;
  return false;
}

bool Component::IsInvoking(std::string_view name) const {
  for (auto& e : detail::State().invokes)
    if (!e.cancelled && e.owner.get() == this && e.name == name) return true;
  return false;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!routine.valid()) return {};
  if (!gameObject_ || !gameObject_->activeInHierarchy()) {
    Log::Warning("A routine cannot start on '" + (gameObject_ ? gameObject_->name() : std::string("?")) +
                 "': the object is inactive");
    return {};
  }
  auto& state = detail::State();
  int id = state.nextRoutineId++;
  // A routine runs at once up to its first wait.
  try {
    if (routine.Resume()) return {};
  } catch (...) {
    Log::CurrentException("routine on '" + gameObject_->name() + "'");
    return {};
  }
  state.routines.push_back({Ref<Component>(this), id, std::string(), std::move(routine), false});
  return {id};
}

void Component::RegisterRoutine(std::string name, std::function<Routine()> factory) {
  if (!routineFactories_)
    routineFactories_ = std::make_unique<std::unordered_map<std::string, std::function<Routine()>>>();
  (*routineFactories_)[std::move(name)] = std::move(factory);
}

RoutineHandle Component::StartRoutine(std::string_view name) {
  if (!routineFactories_ || !routineFactories_->count(std::string(name))) {
    Log::Warning("No routine named '" + std::string(name) + "' on this component");
    return {};
  }
  RoutineHandle h = StartRoutine((*routineFactories_)[std::string(name)]());
  if (h) {
    auto& routines = detail::State().routines;
    for (auto it = routines.rbegin(); it != routines.rend(); ++it)
      if (it->id == h.id) {
        it->name = std::string(name);
        break;
      }
  }
  return h;
}

void Component::StopRoutine(RoutineHandle handle) {
  for (auto& e : detail::State().routines)
    if (e.id == handle.id && e.owner.get() == this) e.stopped = true;
}

void Component::StopRoutine(std::string_view name) {
  for (auto& e : detail::State().routines)
    if (e.owner.get() == this && e.name == name) e.stopped = true;
}

void Component::StopAllRoutines() { detail::StopRoutinesOf(this); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GameObject* go = gameObject();
  if (!go || !go->activeInHierarchy() || !life().awoken || IsPendingDestroy()) return;
  if (enabled && !life().enabledCalled) {
    life().enabledCalled = true;
    detail::SafeCall(this, "OnEnable", [](Component* c) { c->OnEnable(); });
  } else if (!enabled && life().enabledCalled) {
    life().enabledCalled = false;
    detail::SafeCall(this, "OnDisable", [](Component* c) { c->OnDisable(); });
  }
}

}  // namespace fp
