#pragma once
// The engine log: every subsystem reports through it; tests capture it with LogCapture.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/std_function.h"

namespace fp {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  // Logs a caught exception; context says what was being done when it was thrown.
  static void Exception(const std::exception& e, std::string_view context = {});
  // Logs an exception of unknown type (catch (...)).
  static void Exception(std::string_view context);
  // Inside a catch block: logs the exception being handled, whatever was thrown, after `context`
  // (what ran, and on what), so each guard of the frame reports the same way.
  static void CurrentException(std::string_view context);
  static void Write(LogLevel level, std::string_view message);

  // Sinks receive every entry; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Whether entries are echoed to stderr (on by default; level filter below).
  static void SetEcho(bool echo);
  static void SetEchoLevel(LogLevel minimum);
};

// Records every log entry while it lives (tests use it to check what was reported).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sink_;
};

}  // namespace fp
