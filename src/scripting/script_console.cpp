#include "scripting/script_console.h"

#include "engine/runtime/log.h"

namespace fp {

void ScriptConsole::Awake() { SingletonComponent::Awake(); }

void ScriptConsole::OnDestroy() { SingletonComponent::OnDestroy(); }

std::string ScriptConsole::Format(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = format.substr(i + 1, close - i - 1);
        bool numeric = digits.find_first_not_of("0123456789") == std::string_view::npos && digits.size() < 6;
        if (numeric) {
          size_t index = std::stoul(std::string(digits));
          if (index < args.size()) {
            out += args[index];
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

void ScriptConsole::Append(const std::string& line) {
  if (ScriptConsole* console = instance.get()) {
    console->lines_.push_back(line);
    if (console->lines_.size() > MAX_LINES) console->lines_.erase(console->lines_.begin());
  }
}

void ScriptConsole::WriteInfo(const std::string& line) {
  Append(line);
  Log::Info("Lua: " + line);
}

void ScriptConsole::LogError(std::string_view message) {
  std::string line(message);
  Append(line);
  Log::Error("Lua: " + line);
}

void ScriptConsole::LogException(const std::exception& e, std::string_view context) {
  std::string line = context.empty() ? std::string(e.what()) : std::string(context) + ": " + e.what();
  Append(line);
  Log::Error("Lua: " + line);
}

}  // namespace fp
