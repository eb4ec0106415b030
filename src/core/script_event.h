#pragma once
// A script-visible event with typed arguments. Raising it (Invoke) calls the game's own listeners
// (host functions, in the order they were added) and then every script listener: a method of a
// scripted behaviour, named by the script, called with the behaviour's instance table and the
// arguments as script values. Any listener may consume the event; later listeners see that, and
// the raiser reads isConsumed right after the raise to skip its own handling. A listener that
// fails is reported to the script console and the remaining listeners still run. Invocations nest
// on one call stack of at most MAX_CALL_STACK_SIZE events: deeper ones are refused with a console
// error, so a feedback loop of events cannot run away.
#include <exception>
#include <stdexcept>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/lua/lua_state.h"
#include "engine/object/event.h"
#include "engine/object/object.h"
#include "engine/runtime/std_function.h"

namespace fp {

class ScriptedBehaviour;

// Writes a failing host listener of the named event to the script console.
void ReportScriptEventListenerFailure(const std::string& eventName, const std::exception& e);

class ScriptEventBase {
 public:
  static constexpr int MAX_CALL_STACK_SIZE = 100;

  struct Listener {
    Ref<ScriptedBehaviour> script;  // weak: the listener does not keep the behaviour alive
    std::string methodName;
    LuaValue data;
  };

  explicit ScriptEventBase(std::string name) : name_(std::move(name)) {}
  virtual ~ScriptEventBase();
  // A copy (an object copied from a template) is the same event with no script listeners yet.
  ScriptEventBase(const ScriptEventBase& other) : name_(other.name_), alive_(std::make_shared<bool>(true)) {}
  ScriptEventBase& operator=(const ScriptEventBase& other) {
    name_ = other.name_;
    return *this;
  }

  const std::string& name() const { return name_; }
  // Expires when the event goes (an actor's own event goes with the actor): a script value that
  // outlives it must not reach it.
  std::weak_ptr<const bool> lifeToken() const { return alive_; }

  // Subscribes the behaviour's method (found through its name variants); the script error
  // "cannot find method '{0}'" when it has none. A second add of the same behaviour and method
  // changes nothing: the first data stays.
  void AddListener(ScriptedBehaviour* behaviour, const std::string& methodName, const LuaValue& data = {});
  // The behaviour whose instance table `self` is.
  void AddListener(const LuaValue& self, const std::string& methodName, const LuaValue& data = {});
  void RemoveListener(ScriptedBehaviour* behaviour, const std::string& methodName);
  void RemoveListener(const LuaValue& self, const std::string& methodName);
  // Drops the listeners whose behaviour is gone or being destroyed.
  void RemoveInvalidListeners();
  const std::vector<Listener>& scriptListeners() const { return listeners_; }

  // Called by a listener during a raise: the raiser will skip its own handling.
  void Consume() { isConsumed = true; }
  // The data of the listener being called (nil when none).
  LuaValue GetCurrentInvokingListenerData() const;

  // The behaviour of a script instance table: "expected a table" when it is not a table,
  // "cannot find associated ScriptedBehaviour" when no initialised behaviour has it.
  static ScriptedBehaviour* ScriptedBehaviourFromLuaValue(const LuaValue& self);

  // Set when a listener consumed the event during the last raise.
  bool isConsumed = false;

 protected:
  // Starts an invocation: false (and a console error) when the call stack is full.
  bool BeginInvoke();
  void EndInvoke();
  // Calls every script listener with the arguments that makeArgs converts (only made when there
  // is a listener to call).
  void CallScriptListeners(const std::function<std::vector<LuaValue>()>& makeArgs);
  // The running script engine's interpreter, or null when scripting has not started.
  static const LuaState* ScriptState();

 public:
  // The event call stack shared by every event: the innermost invocation last.
  static const std::vector<ScriptEventBase*>& CallStack();
  // The innermost event being invoked; the script error "The ScriptEvent callstack is empty".
  static ScriptEventBase& GetCurrentEvent();

 protected:
  // A host value as a script value; nil when it cannot cross (no script type for it).
  template <class T>
  static LuaValue ToScript(const LuaState& lua, const T& value) {
    try {
      if constexpr (std::is_pointer_v<T>) {
        // Objects cross through their script type's converter (the pointee may be incomplete
        // here); a type without one, and a missing object, is nil.
        if (value == nullptr) return {};
        lua_detail::HostFrame frame(lua.Core());
        LuaStack& s = frame.Stack();
        s.Reserve(2);
        if (!s.PushByConverter(LuaTypeId<std::remove_cv_t<std::remove_pointer_t<T>>*>(), &value)) return {};
        return LuaValue::FromStack(s, -1);
      } else {
        return lua.CreateValue(value);
      }
    } catch (const std::exception&) {
      return {};
    }
  }

 private:
  std::string name_;
  std::shared_ptr<const bool> alive_ = std::make_shared<bool>(true);
  std::vector<Listener> listeners_;
  LuaValue invokingData_;
};

template <class... Args>
class ScriptEvent : public Event<Args...>, public ScriptEventBase {
 public:
  using Listener = typename Event<Args...>::Listener;
  using Event<Args...>::AddListener;
  using Event<Args...>::RemoveListener;
  using ScriptEventBase::AddListener;
  using ScriptEventBase::RemoveListener;

  explicit ScriptEvent(std::string name = "ScriptEvent") : ScriptEventBase(std::move(name)) {}

  // Raises the event; returns isConsumed. A listener added meanwhile is called from the next raise;
  // one removed meanwhile is not called again. Refused (returning isConsumed unchanged) when the
  // event call stack is full.
  bool Invoke(Args... args) {
    if (!BeginInvoke()) return isConsumed;
    struct Pop {
      ScriptEventBase* e;
      ~Pop() { static_cast<ScriptEvent*>(e)->EndInvoke(); }
    } pop{this};
    isConsumed = false;
    this->Raise([&](const Listener& fn) {
      try {
        fn(args...);
      } catch (const std::exception& e) {
        ReportListenerFailure(e);
      } catch (...) {
        ReportScriptEventListenerFailure(name(), std::runtime_error("failed with an unknown error"));
      }
    });
    if (!scriptListeners().empty()) {
      if (const LuaState* lua = ScriptState()) {
        CallScriptListeners([&] { return std::vector<LuaValue>{ToScript(*lua, args)...}; });
      }
    }
    return isConsumed;
  }

 private:
  void ReportListenerFailure(const std::exception& e);
};

template <class... Args>
void ScriptEvent<Args...>::ReportListenerFailure(const std::exception& e) {
  ReportScriptEventListenerFailure(name(), e);
}

}  // namespace fp
