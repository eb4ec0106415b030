/*
 * Polls a script method and reports when its result changes. UpdateMethodPointers has to run
 * before Update, as it resolves the methods and records the baseline that the first poll is
 * compared with.
 */
#include "scripting/value_monitor.h"

#include "scripting/script_console.h"
#include "scripting/script_engine.h"
#include "scripting/scripted_behaviour.h"

namespace fp {

ValueMonitor* ValueMonitor::invokingMonitor = nullptr;

namespace {
// Clears the pointer on every way out of the scope, including early returns and exceptions from a
// script call.
struct Invoking {
  explicit Invoking(ValueMonitor* m) { ValueMonitor::invokingMonitor = m; }
  ~Invoking() { ValueMonitor::invokingMonitor = nullptr; }
};
}  // namespace

void ValueMonitor::UpdateMethodPointers(ScriptedBehaviour& behaviour) {
  monitorMethod = behaviour.GetMethod(monitorMethodName);
  if (!isDebugMonitor) callbackMethod = behaviour.GetMethod(callbackMethodName);
  Invoking scope(this);
  try {
    lastValue = monitorMethod.Call();
    if (isDebugMonitor) shownText = lastValue.ToString();
  } catch (const std::exception& e) {
    ScriptConsole::LogException(e);
  }
}

void ValueMonitor::Update(ScriptedBehaviour& behaviour) {
  Invoking scope(this);
  try {
    LuaValue value = monitorMethod.Call();
    ScriptEngine* engine = behaviour.luaClass().engine;
    // A last value of 3 and a new 3 end the poll here; a new 4 goes on. Without an engine,
    // LuaValue's own equality decides.
    if (engine ? engine->ScriptEquals(value, lastValue) : value == lastValue) return;
    if (isDebugMonitor) {
      shownText = value.ToString();
    } else if (callbackMethod) {
      // A failing callback leaves the old value, so the same change is reported next frame.
      callbackMethod.Call({value});
      if (engine && engine->lastCallFailed()) return;
    }
    lastValue = value;
  } catch (const std::exception& e) {
    ScriptConsole::LogException(e);
  }
}

}  // namespace fp
