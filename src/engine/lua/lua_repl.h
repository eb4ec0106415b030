#pragma once
// An interactive read-eval-print loop on a state, with the classic prompts: "> " for a new
// statement, ">> " while a statement is incomplete. An expression prints its values; a line
// starting with "=" is read as "return ...".
#include <string>
#include <string_view>

#include "engine/lua/lua_value.h"

namespace fp {

class LuaState;

struct LuaReplResult {
  std::string output;       // the values of an expression joined by tabs, or the error message
  bool error = false;       // the input did not compile or failed while running
  bool incomplete = false;  // the input needs more lines; nothing ran
};

class LuaRepl {
 public:
  static constexpr const char* PROMPT = "> ";
  static constexpr const char* CONTINUE_PROMPT = ">> ";

  // Runs input in env (the shared globals when env is nil).
  explicit LuaRepl(const LuaState& state, LuaValue env = {});

  const char* Prompt() const { return pending_.empty() ? PROMPT : CONTINUE_PROMPT; }
  LuaReplResult Feed(std::string_view line);
  // Drops an incomplete statement.
  void Reset() { pending_.clear(); }

 private:
  const LuaState* state_;
  LuaValue env_;
  std::string pending_;
};

}  // namespace fp
