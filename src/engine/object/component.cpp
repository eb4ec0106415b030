/*
 * Carries out the calls by name, the step routines, the copying and the switching on and off of
 * components. A component keeps the functions registered under names, while delayed calls and
 * started routines are handed to the schedulers in detail::State(), with the component passed
 * along as their owner. A name therefore has to be registered before Invoke or StartRoutine can
 * use it; otherwise they log a warning and start nothing. The name tables are made at the first
 * registration, so a component that registers none carries only null pointers.
 */
#include "engine/object/component.h"

#include <unordered_map>

#include "engine/runtime/engine_internal.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"

namespace fp {
namespace {
using RemapHook = void (*)(Component&, const ObjectRemap&);
// Null until ComponentRegistry::Add installs the registry's function; until then
// Component::RemapReferences changes nothing.
RemapHook g_remapHook = nullptr;
}  // namespace

namespace detail {
void SetReferenceRemapHook(RemapHook hook) { g_remapHook = hook; }
}  // namespace detail

struct ObjectRemap::Table : std::unordered_map<const Object*, Object*> {};
// The elements of an unordered_map stay where they are when the table grows, which is what lets
// FindInvokable hand out a pointer to a stored function.
struct Component::Invokables : std::unordered_map<std::string, std::function<void()>> {};
struct Component::RoutineFactories : std::unordered_map<std::string, std::function<Routine()>> {};

ObjectRemap::ObjectRemap() : map_(std::make_unique<Table>()) {}
// Defined here and not in the header, because destroying the unique_ptr needs the complete Table.
ObjectRemap::~ObjectRemap() = default;
void ObjectRemap::Add(const Object* from, Object* to) { (*map_)[from] = to; }
Object* ObjectRemap::Find(const Object* from) const {
  auto it = map_->find(from);
  return it == map_->end() ? nullptr : it->second;
}

Component::Component() = default;

// A copy belongs to no object yet and has its own life; registered names are not copied because
// they call into the original (components register them in Awake).
Component::Component(const Component& other)
    : Object(other), cloner_(other.cloner_), callbacks_(other.callbacks_), pausedPasses_(other.pausedPasses_) {}

// A component is freed through its object's destruction, which cancels its calls first; one freed
// any other way (its scene freeing what no root reaches) must not leave calls behind that name it.
Component::~Component() {
  if (life_.askedForCalls) detail::ForgetInvokesOf(this);
}

void Component::SetPassesPaused(uint32_t passes, bool paused) {
  // Collision and trigger bits cannot be paused and are dropped: CB_UPDATE | CB_TRIGGER_ENTER
  // (0x82) becomes 0x02.
  passes &= CB_FIXED_UPDATE | CB_UPDATE | CB_LATE_UPDATE | CB_ON_GUI;
  // With CB_UPDATE (2) paused, pausing CB_LATE_UPDATE (4) gives 6, and resuming CB_UPDATE then
  // leaves 4.
  const uint32_t next = paused ? pausedPasses_ | passes : pausedPasses_ & ~passes;
  if (next == pausedPasses_) return;
  // Stored before the note goes out, since the note carries only the component and not the new
  // mask.
  pausedPasses_ = next;
  detail::NotePassesPaused(this);
}

// A null owner detaches the component and clears both pointers. The transform is copied once, so
// transform() does not go through the object afterwards.
void Component::AttachTo(GameObject* owner) {
  gameObject_ = owner;
  transform_ = owner ? owner->transform() : nullptr;
}

const std::string& Component::tag() const {
  // The tag is returned by reference, so the fallback for a component without an object has to
  // outlive the call.
  static const std::string untagged = "Untagged";
  return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

void Component::MarkPendingDestroy() {
  Object::MarkPendingDestroy();
  if (life_.askedForCalls) detail::State().invokes.NoteDestroyed(this);
}

// The cloner knows the real class, which a copy made through Component alone would cut off.
// Callers must expect null for a component without one.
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
  if (!invokables_) invokables_ = std::make_unique<Invokables>();
  (*invokables_)[std::move(name)] = std::move(fn);
}

bool Component::HasInvokable(std::string_view name) const {
  return invokables_ && invokables_->count(std::string(name)) > 0;
}

std::function<void()>* Component::FindInvokable(std::string_view name) {
  if (!invokables_) return nullptr;
  auto it = invokables_->find(std::string(name));
  return it == invokables_->end() ? nullptr : &it->second;
}

// Runs the function at once, inside this call. An unknown name gives false without a log line,
// unlike Invoke.
bool Component::CallByName(std::string_view name) {
  std::function<void()>* fn = FindInvokable(name);
  if (!fn) return false;
  (*fn)();
  return true;
}

void Component::Invoke(std::string_view name, float delay) {
  std::function<void()>* fn = FindInvokable(name);
  if (!fn) {
    Log::Warning("Trying to invoke '" + std::string(name) + "' on a component that has no such method");
    return;
  }
  // The scheduler gets an absolute time: at 12.0 seconds a delay of 0.5 is due at 12.5. The rate
  // of -1 stands for a single call.
  detail::State().invokes.Add(this, std::string(name), fn, Time::timeAsDouble() + delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
  std::function<void()>* fn = FindInvokable(name);
  if (!fn) {
    Log::Warning("Trying to invoke '" + std::string(name) + "' on a component that has no such method");
    return;
  }
  // A rate of 0 or less cannot space out repeats, so it turns into the -1 that Invoke passes; the
  // one call still waits for its delay.
  if (repeatRate <= 0.0f) {
    Log::Warning("InvokeRepeating '" + std::string(name) + "' needs a positive rate; calling it once");
    repeatRate = -1.0f;
  }
  detail::State().invokes.Add(this, std::string(name), fn, Time::timeAsDouble() + delay, repeatRate);
}

void Component::CancelInvoke() { detail::CancelInvokesOf(this); }

void Component::CancelInvoke(std::string_view name) { detail::State().invokes.Cancel(this, name); }

bool Component::IsInvoking() const { return detail::State().invokes.IsInvoking(this); }

bool Component::IsInvoking(std::string_view name) const { return detail::State().invokes.IsInvoking(this, name); }

namespace {
// Runs a routine up to its first wait and, unless it ended there, hands it to the frame loop.
RoutineHandle Launch(Component* owner, Routine routine, std::string name) {
  // Every way out before the end returns a handle with id 0, so the caller cannot tell a routine
  // that finished at once from one that was refused or threw.
  if (!routine.valid()) return {};
  GameObject* go = owner->gameObject();
  if (!go || !go->activeInHierarchy()) {
    Log::Warning("A routine cannot start on '" + (go ? go->name() : std::string("?")) + "': the object is inactive");
    return {};
  }
  // The first step runs here, before the caller has a handle. Resume returning true means that the
  // routine has ended and nothing is left to schedule.
  try {
    if (routine.Resume()) return {};
  } catch (...) {
    // An exception in the first step ends the routine and is logged; it does not reach the code
    // that started it.
    Log::CurrentException("routine on '" + go->name() + "'");
    return {};
  }
  return {detail::State().routines.Add(owner, std::move(routine), std::move(name))};
}
}  // namespace

RoutineHandle Component::StartRoutine(Routine routine) { return Launch(this, std::move(routine), std::string()); }

void Component::RegisterRoutine(std::string name, std::function<Routine()> factory) {
  if (!routineFactories_)
    routineFactories_ = std::make_unique<RoutineFactories>();
  (*routineFactories_)[std::move(name)] = std::move(factory);
}

RoutineHandle Component::StartRoutine(std::string_view name) {
  if (!routineFactories_ || !routineFactories_->count(std::string(name))) {
    Log::Warning("No routine named '" + std::string(name) + "' on this component");
    return {};
  }
  // The factory makes a new routine for each start, so one name can be started repeatedly. It is
  // called before Launch checks that the object is active.
  return Launch(this, (*routineFactories_)[std::string(name)](), std::string(name));
}

void Component::StopRoutine(RoutineHandle handle) { detail::State().routines.Stop(this, handle.id); }

void Component::StopRoutine(std::string_view name) { detail::State().routines.Stop(this, name); }

void Component::StopAllRoutines() { detail::StopRoutinesOf(this); }

// Stores the switch and tells the frame passes in each case, but calls OnEnable or OnDisable only
// on an awoken component of an active object that is not being destroyed. Setting the present
// value again does nothing.
void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  detail::NoteEnabled(this);
  GameObject* go = gameObject();
  if (!go || !go->activeInHierarchy() || !life().awoken || IsPendingDestroy()) return;
  if (enabled && !life().enabledCalled) {
    // Marked before the callback runs: if OnEnable itself calls SetEnabled(false), the nested call
    // finds the mark, clears it and runs OnDisable, so the two stay paired.
    life().enabledCalled = true;
    detail::SafeCall(this, "OnEnable", [](Component* c) { c->OnEnable(); });
  } else if (!enabled && life().enabledCalled) {
    life().enabledCalled = false;
    detail::SafeCall(this, "OnDisable", [](Component* c) { c->OnDisable(); });
  }
}

}  // namespace fp
