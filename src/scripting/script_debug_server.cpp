/*
 * Listens on the loopback address and answers each connection with one line about the attached
 * scripts. The constructor binds the socket and starts the thread that runs AcceptLoop; the
 * destructor stops that thread before it closes the socket. Attach and Detach change the list from
 * other threads while Greeting reads it, so all of them hold mutex_.
 */
#include "scripting/script_debug_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace fp {

ScriptDebugServer::ScriptDebugServer(int port) {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0) throw std::runtime_error(std::string("cannot make a socket: ") + std::strerror(errno));
  // Lets a new server bind the port while connections of an earlier one still linger in the
  // system.
  int yes = 1;
  ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(socket_, 4) != 0) {
    // The reason is read before the close, which may overwrite errno.
    std::string why = std::strerror(errno);
    ::close(socket_);
    throw std::runtime_error("cannot listen on " + std::string(BIND_ADDRESS) + ":" + std::to_string(port) + ": " + why);
  }
  // Asks the system for the real port: with port 0 it was chosen by bind.
  socklen_t length = sizeof address;
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, because the loop uses socket_ at once.
  thread_ = std::thread([this] { AcceptLoop(); });
}

ScriptDebugServer::~ScriptDebugServer() {
  // The order matters: the loop sees the flag after its current wait of at most 100 ms, and the
  // socket may be closed only once the thread no longer uses it.
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  if (socket_ >= 0) ::close(socket_);
}

std::string ScriptDebugServer::boundAddress() const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return text;
}

void ScriptDebugServer::Attach(const std::string& name, std::vector<std::string> sourceNames) {
  std::lock_guard lock(mutex_);
  // A known name keeps its place in the greeting; only its sources are replaced.
  for (auto& entry : attached_)
    if (entry.first == name) {
      entry.second = std::move(sourceNames);
      return;
    }
  attached_.emplace_back(name, std::move(sourceNames));
}

void ScriptDebugServer::Detach(const std::string& name) {
  std::lock_guard lock(mutex_);
  for (auto it = attached_.begin(); it != attached_.end(); ++it)
    if (it->first == name) {
      attached_.erase(it);
      return;
    }
  throw std::invalid_argument("no script host named '" + name + "' is attached");
}

std::vector<std::string> ScriptDebugServer::attachedNames() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& entry : attached_) names.push_back(entry.first);
  return names;
}

std::string ScriptDebugServer::Greeting() const {
  std::lock_guard lock(mutex_);
  // Builds one line: the title, then for a host "A" with two sources "; A: one.txt two.txt", and a
  // line break.
  std::string line = "Vornscript Debug Server";
  for (const auto& [name, sources] : attached_) {
    line += "; " + name + ":";
    for (const std::string& s : sources) line += " " + s;
  }
  return line + "\n";
}

void ScriptDebugServer::AcceptLoop() {
  while (!stopping_) {
    pollfd p{socket_, POLLIN, 0};
    // The timeout makes the loop look at stopping_ ten times a second even when nobody connects;
    // timeouts and errors both go round again.
    if (::poll(&p, 1, 100) <= 0 || !(p.revents & POLLIN)) continue;
    int client = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    // Greeting releases the mutex before the send, so a slow client does not hold up Attach or
    // Detach. MSG_NOSIGNAL keeps a client that has already hung up from raising SIGPIPE.
    std::string hello = Greeting();
    (void)::send(client, hello.data(), hello.size(), MSG_NOSIGNAL);
    ::close(client);
    // Counts accepted clients, whether or not the line got through.
    ++served_;
  }
}

}  // namespace fp
