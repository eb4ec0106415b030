/*
 * Holds the listeners that scripts add to an event, each a behaviour, a method name and a data
 * value, and keeps the stack of events being raised. BeginInvoke pushes an event and EndInvoke
 * takes it off; CallScriptListeners leaves the stack alone and calls the methods by name through
 * ScriptedBehaviour::Call. The stack is one for all events, so nested raises of different events
 * count towards the same limit.
 */
#include "core/script_event.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "scripting/script_console.h"
#include "scripting/script_engine.h"
#include "scripting/scripted_behaviour.h"
#include "scripting/vornscript_manager.h"

namespace fp {

namespace {
// The pointers do not own their events, so an entry must go before its event does.
std::vector<ScriptEventBase*>& Stack() {
  static std::vector<ScriptEventBase*> stack;
  return stack;
}
}  // namespace

ScriptEventBase::~ScriptEventBase() {
  // An event that goes while it is being invoked leaves the stack with it.
  auto& stack = Stack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

const std::vector<ScriptEventBase*>& ScriptEventBase::CallStack() { return Stack(); }

ScriptEventBase& ScriptEventBase::GetCurrentEvent() {
  if (Stack().empty()) throw LuaError(LuaErrorKind::Runtime, "The ScriptEvent callstack is empty");
  return *Stack().back();
}

const LuaState* ScriptEventBase::ScriptState() {
  ScriptEngine* engine = VornscriptManager::engine();
  return engine ? &engine->lua() : nullptr;
}

// A false return has pushed nothing, so only a true one may be paired with EndInvoke; otherwise an
// outer raise of the same event would lose its entry.
bool ScriptEventBase::BeginInvoke() {
  if (static_cast<int>(Stack().size()) > MAX_CALL_STACK_SIZE) {
    ScriptConsole::LogError(
        "Event Call Stack is full, escaping event callback. If you see this message, one or more scripts generated "
        "an event feedback loop.");
    return false;
  }
  Stack().push_back(this);
  return true;
}

void ScriptEventBase::EndInvoke() {
  auto& stack = Stack();
  // Searched from the top, because an event raised again by its own listener is on the stack
  // twice: [A, B, A] must become [A, B].
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (*it == this) {
      // base() points one past the element a reverse iterator stands for; stepping on by one first
      // gives the forward iterator of that very element.
      stack.erase(std::next(it).base());
      return;
    }
}

void ScriptEventBase::AddListener(ScriptedBehaviour* behaviour, const std::string& methodName, const LuaValue& data) {
  if (!behaviour || !behaviour->HasMethod(methodName))
    throw LuaError(LuaErrorKind::Runtime, "cannot find method '" + methodName + "'");
  // A second add of the same behaviour and method changes nothing: after adding with data 1 and
  // then 2, the listener keeps 1.
  for (const Listener& l : listeners_)
    if (l.script.get() == behaviour && l.methodName == methodName) return;
  listeners_.push_back({Ref<ScriptedBehaviour>(behaviour), methodName, data});
}

void ScriptEventBase::AddListener(const LuaValue& self, const std::string& methodName, const LuaValue& data) {
  AddListener(ScriptedBehaviourFromLuaValue(self), methodName, data);
}

void ScriptEventBase::RemoveListener(ScriptedBehaviour* behaviour, const std::string& methodName) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (it->script.get() == behaviour && it->methodName == methodName) {
      // AddListener lets no pair in twice, so one erase is enough.
      listeners_.erase(it);
      return;
    }
}

void ScriptEventBase::RemoveListener(const LuaValue& self, const std::string& methodName) {
  RemoveListener(ScriptedBehaviourFromLuaValue(self), methodName);
}

void ScriptEventBase::RemoveInvalidListeners() {
  std::erase_if(listeners_, [](const Listener& l) {
    ScriptedBehaviour* b = l.script.get();
    return b == nullptr || b->IsPendingDestroy();
  });
}

LuaValue ScriptEventBase::GetCurrentInvokingListenerData() const { return invokingData_; }

ScriptedBehaviour* ScriptEventBase::ScriptedBehaviourFromLuaValue(const LuaValue& self) {
  if (!self.IsTable()) throw LuaError(LuaErrorKind::Runtime, "expected a table");
  if (ScriptedBehaviour* found = ScriptedBehaviour::FindInstance(self)) return found;
  throw LuaError(LuaErrorKind::Runtime, "cannot find associated ScriptedBehaviour");
}

void ScriptEventBase::CallScriptListeners(const std::function<std::vector<LuaValue>()>& makeArgs) {
  // The listeners there were when the raise began; one removed meanwhile is still skipped when its
  // behaviour has gone.
  const std::vector<Listener> snapshot = listeners_;
  // Made once per raise, so the listeners share one set of values.
  const std::vector<LuaValue> args = makeArgs();
  for (const Listener& l : snapshot) {
    ScriptedBehaviour* behaviour = l.script.get();
    if (!behaviour || behaviour->IsPendingDestroy()) continue;
    invokingData_ = l.data;
    behaviour->Call(l.methodName, args);
  }
}

void ReportScriptEventListenerFailure(const std::string& eventName, const std::exception& e) {
  ScriptConsole::LogException(e, "Listener of " + eventName);
}

}  // namespace fp
