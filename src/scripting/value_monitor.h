#pragma once
// A script's watched value: each frame, before the behaviour's update, the monitor method is
// called and, when its result differs from the last one (by the interpreter's equality), the
// callback method gets the new value. The first value is only recorded. While a monitor's
// methods run, CurrentEvent answers for it (listenerData is its data, Consume does nothing).
#include <string>

#include "engine/lua/lua_state.h"
#include "scripting/lua_class.h"

namespace fp {

class ScriptedBehaviour;

class ValueMonitor {
 public:
  std::string monitorMethodName;
  std::string callbackMethodName;
  LuaValue monitorData;
  bool isDebugMonitor = false;
  std::string label;
  LuaClass::Method monitorMethod;
  LuaClass::Method callbackMethod;
  LuaValue lastValue;
  // The text a debug monitor shows.
  std::string shownText;

  // Resolves the methods through the behaviour and records the current value (no callback).
  void UpdateMethodPointers(ScriptedBehaviour& behaviour);
  // Polls once; a failure is logged and keeps the old value, so the change is reported again.
  void Update(ScriptedBehaviour& behaviour);
  void OnRemoved() {}

  // The monitor whose methods are being called, or null.
  static ValueMonitor* invokingMonitor;
  static bool IsInvokingCallbackEvent() { return invokingMonitor != nullptr; }
};

}  // namespace fp
