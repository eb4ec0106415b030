#pragma once
// A script coroutine driven from the host: resume it with values, get what it yields or returns.
#include <string>
#include <vector>

#include "engine/lua/lua_stack.h"
#include "engine/lua/lua_value.h"

namespace fp {

enum class LuaThreadStatus {
  Suspended,  // not started yet, or yielded
  Running,    // the thread that is running now
  Normal,     // active, but it resumed another coroutine
  Dead        // finished, or stopped by an error
};

const char* LuaThreadStatusName(LuaThreadStatus status);

struct LuaResumeResult {
  bool ok = false;        // false: the coroutine stopped with an error (or could not be resumed)
  bool finished = false;  // true: it returned; false with ok: it yielded
  std::vector<LuaValue> values;  // what it yielded or returned
  LuaErrorKind errorKind = LuaErrorKind::Runtime;
  std::string error;      // with the script position
  std::string traceback;  // the coroutine's stack at the error
  explicit operator bool() const { return ok; }
};

class LuaThread {
 public:
  LuaThread() = default;
  // thread must hold a script thread (coroutine) value.
  explicit LuaThread(LuaValue thread) : thread_(std::move(thread)) {}

  template <class... A>
  LuaResumeResult Resume(const A&... args) const {
    lua_detail::HostFrame frame(thread_.Core());
    LuaStack& s = frame.Stack();
    s.Reserve(static_cast<int>(sizeof...(A)) + 1);
    (LuaPush(s, args), ...);
    return ResumeTop(s, static_cast<int>(sizeof...(A)));
  }
  LuaThreadStatus Status() const;
  const LuaValue& Value() const { return thread_; }

 private:
  LuaResumeResult ResumeTop(LuaStack& s, int argCount) const;
  LuaValue thread_;
};

}  // namespace fp
