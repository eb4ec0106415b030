#include "engine/lua/lua_repl.h"

#include "engine/lua/lua_internal.h"

namespace fp {

LuaRepl::LuaRepl(const LuaState& state, LuaValue env) : state_(&state), env_(std::move(env)) {}

namespace {

// A chunk that fails only because it ends too early ("... near <eof>") needs more lines.
bool Incomplete(const LuaError& e) {
  const std::string& m = e.Message();
  static const std::string EOF_MARK = "<eof>";
  return e.Kind() == LuaErrorKind::Syntax && m.size() >= EOF_MARK.size() &&
         m.compare(m.size() - EOF_MARK.size(), EOF_MARK.size(), EOF_MARK) == 0;
}

}  // namespace

LuaReplResult LuaRepl::Feed(std::string_view line) {
  LuaReplResult result;
  if (pending_.empty()) {
    pending_ = line.substr(0, 1) == "=" ? "return " + std::string(line.substr(1)) : std::string(line);
  } else {
    pending_ += "\n";
    pending_ += line;
  }
  LuaValue chunk;
  try {
    // An expression first, so its value is printed; then the line as a statement.
    chunk = state_->Load("return " + pending_, "stdin", env_);
  } catch (const LuaError&) {
    try {
      chunk = state_->Load(pending_, "stdin", env_);
    } catch (const LuaError& e) {
      if (Incomplete(e)) {
        result.incomplete = true;
        return result;
      }
      pending_.clear();
      result.error = true;
      result.output = e.Message();
      return result;
    }
  }
  pending_.clear();
  LuaCallResult run = chunk.PCall();
  if (!run.ok) {
    result.error = true;
    result.output = run.error;
    return result;
  }
  for (std::size_t i = 0; i < run.values.size(); ++i) {
    if (i > 0) result.output += "\t";
    result.output += run.values[i].ToString();
  }
  return result;
}

}  // namespace fp
