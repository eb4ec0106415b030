/*
 * Collects script output and errors, passes them to the engine log and keeps the latest lines for
 * an on-screen panel. The static log functions write to the engine log first and then to the
 * current console instance, if there is one, so messages can be reported before a console exists.
 * AppendLines splits and trims the stored lines, OutputText picks those that fit, and OnGUI draws
 * them. The error count grows in LogError and is cleared by ErrorCounterText while the panel is
 * visible.
 */
#include "scripting/script_console.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/imgui/debug_gui.h"
#include "engine/lua/lua_repl.h"
#include "engine/runtime/log.h"
#include "player/keel_input.h"

namespace fp {

namespace {
std::string Trim(std::string_view s) {
  // Text made of blanks, tabs and line breaks alone has no first character to keep and gives an
  // empty string.
  size_t b = s.find_first_not_of(" \t\n");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\n");
  return std::string(s.substr(b, e - b + 1));
}
}  // namespace

// The last console made is the one that receives the messages.
void ScriptConsole::Awake() {
  SingletonComponent::Awake();
  Hide();
}

void ScriptConsole::OnDestroy() { SingletonComponent::OnDestroy(); }

void ScriptConsole::OnScriptEngineReady(LuaRepl* repl) {
  repl_ = repl;
  LogInfo("Ready");
}

void ScriptConsole::OnScriptEngineGone(const LuaRepl* repl) {
  // Only the loop currently held is cleared, so an old engine that goes away after a new one
  // reported ready does not take the new loop with it.
  if (repl_ == repl) repl_ = nullptr;
}

std::string ScriptConsole::Prompt() const { return repl_ ? std::string(repl_->Prompt()) + " " : std::string("> "); }

// Copies the format and swaps in arguments by index: "{0} of {1}" with "a" and "b" gives "a of b".
// Inserted text is not scanned again, so braces inside an argument stay as they are.
std::string ScriptConsole::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = format.substr(i + 1, close - i - 1);
        // At most five digits are accepted, so the number is 99999 at most and std::stoul cannot
        // overflow or throw.
        bool numeric = digits.find_first_not_of("0123456789") == std::string_view::npos && digits.size() < 6;
        if (numeric) {
          size_t index = std::stoul(std::string(digits));
          if (index < args.size()) {
            out += args[index];
            // Lands on the closing brace; the loop's own increment then steps past it.
            i = close;
            continue;
          }
        }
      }
    }
    out += format[i];
  }
  return out;
}

void ScriptConsole::AppendLines(std::string_view text, const char* colour) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c != '\r') clean += c;
  }
  // The blank goes before the whole message, so only its first line is indented: "a\nb" is kept as
  // " a" and "b". An empty message still adds one line.
  clean = " " + Trim(clean);
  size_t start = 0;
  while (true) {
    size_t nl = clean.find('\n', start);
    std::string piece = clean.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // Each piece gets its own tags, so dropping older lines never splits a pair.
    if (colour) piece = std::string("<color=") + colour + ">" + piece + "</color>";
    lines_.push_back(std::move(piece));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  // Drops from the front, leaving the newest MAX_LINES.
  if (lines_.size() > MAX_LINES) lines_.erase(lines_.begin(), lines_.end() - static_cast<long>(MAX_LINES));
}

void ScriptConsole::WriteInfo(const std::string& line) {
  Log::Info("Lua: " + line);
  if (ScriptConsole* console = instance.get()) console->AppendLines(line, nullptr);
}

void ScriptConsole::LogError(std::string_view message) {
  std::string line(message);
  Log::Error("Lua Error: " + line);
  if (ScriptConsole* console = instance.get()) {
    // Counts messages, not lines: an error of three lines adds one.
    console->errorCount_ += 1;
    console->AppendLines("Error: " + line, "red");
  }
}

void ScriptConsole::LogException(const std::exception& e, std::string_view context) {
  LogError(context.empty() ? std::string(e.what()) : std::string(context) + ": " + e.what());
}

void ScriptConsole::Show() { visible_ = true; }
void ScriptConsole::Hide() { visible_ = false; }
void ScriptConsole::Toggle() {
  if (IsVisible()) Hide();
  else Show();
}

std::string ScriptConsole::ConsoleKeyLabel() {
  return KeelInput::GetInput(KeelInput::KeyBinds::Console).PositiveLabel();
}

std::string ScriptConsole::OutputText() const {
  std::string text;
  size_t characters = 0;
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it) {
    // Stops at the first line that does not fit instead of trying older, shorter ones, so the text
    // has no gaps. With lengths 2000, 2500 and 1000 (newest), the last two make 3500 and the first
    // would make 5500, so it is left out. Joining line breaks are not counted.
    if (characters + it->size() > MAX_CHARACTERS) break;
    characters += it->size();
    text = text.empty() ? *it : *it + "\n" + text;
  }
  text += "\n<i><color=grey>Press " + ConsoleKeyLabel() + " to close the console</color></i>";
  return Trim(text);
}

std::string ScriptConsole::ErrorCounterText(bool testingContentMod) {
  if (!testingContentMod) return {};
  if (IsVisible()) {
    errorCount_ = 0;
    return {};
  }
  if (errorCount_ < 1) return {};
  // 999 is shown as "999"; from 1000 on the text is "1000+".
  std::string count = errorCount_ > 999 ? "1000+" : std::to_string(errorCount_);
  return count + " Errors (" + ConsoleKeyLabel() + " to view)";
}

void ScriptConsole::OnGUI() {
  if (IsVisible()) {
    // The console panel: the kept lines over the top part of the screen.
    std::string text = OutputText();
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      // Drops a tag from '<' to the next '>', so "<color=red>Error</color>" is drawn as "Error"; a
      // '<' with no '>' after it stays.
      if (text[i] == '<') {
        size_t close = text.find('>', i);
        if (close != std::string::npos) {
          i = close;
          continue;
        }
      }
      plain += text[i];
    }
    if (DebugGui::BeginWindow("Console", Rect(10, 10, 900, 420))) DebugGui::Text(plain);
    DebugGui::EndWindow();
  }
  // Also called while the panel is open, since that call is what clears the count.
  std::string counter = ErrorCounterText(GameManager::IsTestingContentMod());
  if (!counter.empty()) DebugGui::Label(Rect(5, 5, 400, 50), counter, Color::red());
}

}  // namespace fp
