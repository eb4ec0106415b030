#pragma once
// The script debug server of a test session: a TCP listener for an external code editor. It
// binds the loopback address only (127.0.0.1), so nothing off this machine can reach it, and the
// script engine starts it only while a content mod is being tested. One server serves the whole
// process and outlives the engine that started it; an engine attaches and detaches its scripts.
// A client that connects is answered with one line naming the attached scripts and their source
// files, then the connection is closed. The accepting runs on a thread of the server's own.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fp {

class ScriptDebugServer {
 public:
  static constexpr int DEFAULT_PORT = 41912;
  static constexpr const char* BIND_ADDRESS = "127.0.0.1";

  // Binds 127.0.0.1 on the port (0: a free port the system picks) and starts listening.
  // Throws std::runtime_error when the socket cannot be made, bound or listened on.
  explicit ScriptDebugServer(int port);
  ~ScriptDebugServer();
  ScriptDebugServer(const ScriptDebugServer&) = delete;
  ScriptDebugServer& operator=(const ScriptDebugServer&) = delete;

  int port() const { return port_; }
  // The address the socket is bound to ("127.0.0.1").
  std::string boundAddress() const;

  // Attaches a script host under a name with the file names of its sources (a copy: the server's
  // thread never reads the host's tables); attaching the same name again replaces the list.
  void Attach(const std::string& name, std::vector<std::string> sourceNames);
  // Throws std::invalid_argument when no host of that name is attached.
  void Detach(const std::string& name);
  std::vector<std::string> attachedNames() const;
  int connectionsServed() const { return served_.load(); }

 private:
  void AcceptLoop();
  std::string Greeting() const;

  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> served_{0};
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, std::vector<std::string>>> attached_;
  std::thread thread_;
};

}  // namespace fp
