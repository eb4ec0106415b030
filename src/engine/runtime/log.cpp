/*
 * Sends each message to stderr and to a list of registered callbacks, all kept in one
 * mutex-guarded state. The level and exception helpers only build text; everything ends in Write,
 * which echoes under the lock and then calls the callbacks. LogCapture is one such callback,
 * storing entries for later queries.
 */
#include "engine/runtime/log.h"

#include <cstdio>
#include <mutex>

namespace fp {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool echo = true;
  LogLevel echoLevel = LogLevel::Info;
};

// Built on first use, so code running during static initialization can log too.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogEntry entry{level, std::string(message)};
  std::vector<Sink> sinks;
  {
    std::lock_guard<std::mutex> lock(State().mutex);
    // The echo level filters stderr alone; sinks receive messages of every level. The comparison
    // relies on the order of the enumerators.
    if (State().echo && level >= State().echoLevel) {
      std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    }
    sinks.reserve(State().sinks.size());
    // Works on copies, so a sink added or removed by a running sink counts from the next Write.
    for (auto& [id, sink] : State().sinks) sinks.push_back(sink);
  }
  // Sinks run outside the lock so a sink may log itself.
  for (auto& sink : sinks) sink(entry);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Exception(const std::exception& e, std::string_view context) {
  // Context "Start of 'Door'" and what() "bad index" give "Start of 'Door': bad index".
  std::string text = context.empty() ? std::string() : std::string(context) + ": ";
  text += e.what();
  Write(LogLevel::Exception, text);
}

void Log::Exception(std::string_view context) {
  std::string text = context.empty() ? std::string("unknown exception")
                                     : std::string(context) + ": unknown exception";
  Write(LogLevel::Exception, text);
}

// Call only while an exception is being handled: the bare throw rethrows it to recover its type,
// and with none active it ends the program.
void Log::CurrentException(std::string_view context) {
  try {
    throw;
  } catch (const std::exception& e) {
    Exception(e, context);
  } catch (...) {
    Exception(context);
  }
}

int Log::AddSink(Sink sink) {
  std::lock_guard<std::mutex> lock(State().mutex);
  // Ids count up from 1 and are not reused after removal.
  int id = State().nextId++;
  State().sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard<std::mutex> lock(State().mutex);
  auto& sinks = State().sinks;
  for (auto it = sinks.begin(); it != sinks.end(); ++it) {
    if (it->first == id) {
      sinks.erase(it);
      return;
    }
  }
}

void Log::SetEcho(bool echo) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().echo = echo;
}

void Log::SetEchoLevel(LogLevel minimum) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().echoLevel = minimum;
}

LogCapture::LogCapture() {
  // The sink holds this object's address until the destructor removes it.
  sink_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

bool LogCapture::Contains(std::string_view text) const {
  for (auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  for (auto& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

// Counts this exact level, not the more severe ones.
int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (auto& e : entries_)
    if (e.level == level) ++n;
  return n;
}

}  // namespace fp
