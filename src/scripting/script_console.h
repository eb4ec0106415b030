#pragma once
// The sink of every message meant for mod and script authors: script output, script errors,
// binding and content errors. Every line goes to the engine log ("Lua: " / "Lua Error: ") and into
// the console's kept lines, which the on-screen console shows while it is open. The error counter
// ("{0} Errors ({1} to view)") is shown while a content mod is tested and the console is closed.
// Reporting never throws: a failure that is logged stays a message and the caller goes on.
#include <cstddef>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class LuaRepl;

class ScriptConsole : public SingletonComponent<ScriptConsole, SingletonRule::LastWins> {
 public:
  static constexpr std::size_t MAX_LINES = 100;
  static constexpr std::size_t MAX_CHARACTERS = 5000;

  // Writes "{0} ... {1}" with the arguments put in place (a placeholder without an argument stays
  // as written).
  template <class... Args>
  static void LogInfo(std::string_view format, const Args&... args) {
    WriteInfo(Format(format, {ToText(args)...}));
  }
  static void LogError(std::string_view message);
  // A caught exception, with what was being done when it was thrown.
  static void LogException(const std::exception& e, std::string_view context = {});

  static std::string Format(std::string_view format, const std::vector<std::string>& args);

  // The kept lines, oldest first (at most MAX_LINES); errors are wrapped in a red colour tag.
  const std::vector<std::string>& lines() const { return lines_; }
  // Errors since the console was last visible.
  int errorCount() const { return errorCount_; }

  bool IsVisible() const { return visible_; }
  void Show();
  void Hide();
  void Toggle();

  // The text shown: the newest lines that fit in MAX_CHARACTERS, oldest first, then the close
  // hint naming the console key.
  std::string OutputText() const;
  // The error counter's text, or empty when it is not shown (console visible, no errors or not
  // testing a content mod). Clears the count while the console is visible.
  std::string ErrorCounterText(bool testingContentMod);
  // The label of the key that toggles the console (the Console binding's positive key).
  static std::string ConsoleKeyLabel();

  // The engine hands over its read-eval-print loop once it is ready (logged as "Ready"); the
  // console keeps it for its prompt and evaluates no input. Gone: the engine is shutting down.
  void OnScriptEngineReady(LuaRepl* repl);
  void OnScriptEngineGone(const LuaRepl* repl);
  LuaRepl* repl() const { return repl_; }
  // "> " before the engine is ready; afterwards the loop's prompt and a blank.
  std::string Prompt() const;

  void Awake() override;
  void OnDestroy() override;
  void OnGUI() override;

 private:
  template <class T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }
  static void WriteInfo(const std::string& line);
  void AppendLines(std::string_view text, const char* colour);

  std::vector<std::string> lines_;
  LuaRepl* repl_ = nullptr;
  int errorCount_ = 0;
  bool visible_ = false;
};

}  // namespace fp
