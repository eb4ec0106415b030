/*
 * Resumes script coroutines from the host and reports their state. Resume pushes the arguments on
 * the host's Lua stack and hands over to ResumeTop, which checks the state, moves the arguments to
 * the coroutine's own stack, runs it and brings back its results or its error. Status and
 * ResumeTop both rest on StatusOf, which reads core.resuming, the stack of coroutines being
 * resumed with the innermost last.
 */
#include "engine/lua/lua_thread.h"

#include "engine/lua/lua_internal.h"

namespace fp {

const char* LuaThreadStatusName(LuaThreadStatus status) {
  switch (status) {
    case LuaThreadStatus::Suspended: return "suspended";
    case LuaThreadStatus::Running: return "running";
    case LuaThreadStatus::Normal: return "normal";
    case LuaThreadStatus::Dead: return "dead";
  }
  return "?";
}

namespace {

LuaThreadStatus StatusOf(lua_detail::Core& core, lua_State* co) {
  switch (lua_status(co)) {
    case LUA_YIELD: return LuaThreadStatus::Suspended;
    case LUA_OK: {
      // LUA_OK covers a coroutine that is active, not yet started or finished. A frame at level 0
      // means active: running if it is the innermost resume, normal otherwise.
      lua_Debug ar;
      if (lua_getstack(co, 0, &ar) > 0) {
        return !core.resuming.empty() && core.resuming.back() == co ? LuaThreadStatus::Running : LuaThreadStatus::Normal;
      }
      // With no frame, an unstarted coroutine still has its function on the stack, while a
      // finished one is empty once its results are moved off.
      return lua_gettop(co) == 0 ? LuaThreadStatus::Dead : LuaThreadStatus::Suspended;
    }
    default: return LuaThreadStatus::Dead;
  }
}

lua_State* ThreadOf(LuaStack& s, const LuaValue& value) {
  value.Push(s);
  lua_State* co = lua_tothread(s.Raw(), -1);
  // The pointer outlives the pop because value's registry reference keeps the coroutine alive.
  lua_pop(s.Raw(), 1);
  return co;
}

}  // namespace

LuaThreadStatus LuaThread::Status() const {
  // Tested first because HostFrame throws on a closed state.
  if (!thread_.Core() || !thread_.Core()->L) return LuaThreadStatus::Dead;
  lua_detail::HostFrame frame(thread_.Core());
  lua_State* co = ThreadOf(frame.Stack(), thread_);
  return co ? StatusOf(*thread_.Core(), co) : LuaThreadStatus::Dead;
}

LuaResumeResult LuaThread::ResumeTop(LuaStack& s, int argCount) const {
  lua_State* L = s.Raw();
  lua_detail::Core& core = lua_detail::CoreOf(L);
  LuaResumeResult result;
  lua_State* co = ThreadOf(s, thread_);
  if (!co) {
    result.error = "not a coroutine";
    return result;
  }
  LuaThreadStatus status = StatusOf(core, co);
  if (status != LuaThreadStatus::Suspended) {
    result.error = std::string("cannot resume a ") + LuaThreadStatusName(status) + " coroutine";
    return result;
  }
  // lua_xmove does not grow the target stack, so room is made beforehand.
  if (!lua_checkstack(co, argCount + 1)) {
    result.errorKind = LuaErrorKind::Memory;
    result.error = "too many arguments to resume";
    return result;
  }
  lua_xmove(L, co, argCount);
  int code;
  core.resuming.push_back(co);
  {
    lua_detail::Entry entry(core, co);
    code = lua_resume(co, L, argCount);
  }
  core.resuming.pop_back();
  // A script that caught its memory error and yielded or returned before its next hook still failed.
  if ((code == LUA_OK || code == LUA_YIELD) && core.memoryExhausted) {
    lua_settop(co, 0);
    lua_pushliteral(co, "memory limit exceeded");
    code = LUA_ERRRUN;
  }
  if (code == LUA_OK || code == LUA_YIELD) {
    int count = lua_gettop(co);
    if (!lua_checkstack(L, count + 1)) {
      lua_settop(co, 0);
      result.errorKind = LuaErrorKind::Memory;
      result.error = "too many results to resume";
      return result;
    }
    lua_xmove(co, L, count);
    // With 2 results and a top of 5, base is 4; the values are read at 4 and 5, then the stack is
    // cut back to 3.
    int base = lua_gettop(L) - count + 1;
    for (int i = 0; i < count; ++i) result.values.push_back(LuaValue::FromStack(s, base + i));
    lua_settop(L, base - 1);
    result.ok = true;
    result.finished = code == LUA_OK;
    return result;
  }
  result.errorKind = lua_detail::KindOf(core, code);
  result.error = lua_detail::ErrorText(core, co, -1, code);
  // An error does not unwind the coroutine's stack, so its frames can still be traced here.
  luaL_traceback(L, co, nullptr, 0);
  result.traceback = lua_tostring(L, -1);
  lua_pop(L, 1);
  return result;
}

}  // namespace fp
