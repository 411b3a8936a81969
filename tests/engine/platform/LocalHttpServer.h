#pragma once

// A tiny HTTP server on 127.0.0.1 for tests: it listens on a free port in a thread of its own and
// answers every request with the same canned bytes, or keeps silent, or hangs up. Header-only, so
// both test programs can use it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testhttp {

// The whole answer for a status, extra header lines ("Name: value\r\n" each) and a body.
inline std::string Answer(int status, const std::string& headers, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " Status\r\n" + headers +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

class LocalHttpServer {
public:
  // How the server treats a request once it has read it.
  enum class Behaviour { Answer, Silent, HangUp };

  LocalHttpServer() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
      throw std::runtime_error("test server: no socket");
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // any free port
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0)
      throw std::runtime_error("test server: cannot listen");
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    worker = std::thread([this] { Serve(); });
  }

  ~LocalHttpServer() {
    stopping = true;
    worker.join();
    ::close(listener);
  }

  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Set before the request is made.
  void Respond(std::string bytes) {
    std::lock_guard lock(mutex);
    answer = std::move(bytes);
    behaviour = Behaviour::Answer;
  }
  void Behave(Behaviour how) {
    std::lock_guard lock(mutex);
    behaviour = how;
  }

  int Port() const { return port; }
  std::string Address(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  // The request heads received so far (request line and headers).
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex);
    return requests;
  }

private:
  void Serve() {
    while (!stopping) {
      pollfd waiting{listener, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0)
        continue;
      const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0)
        continue;
      Handle(client);
      ::close(client);
    }
  }

  void Handle(int client) {
    std::string head;
    char chunk[1024];
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < giveUp &&
           !stopping) {
      pollfd readable{client, POLLIN, 0};
      if (::poll(&readable, 1, 20) <= 0)
        continue;
      const ssize_t got = ::recv(client, chunk, sizeof chunk, 0);
      if (got <= 0)
        return;
      head.append(chunk, static_cast<size_t>(got));
    }
    Behaviour how;
    std::string reply;
    {
      std::lock_guard lock(mutex);
      requests.push_back(head.substr(0, head.find("\r\n\r\n")));
      how = behaviour;
      reply = answer;
    }
    if (how == Behaviour::HangUp)
      return;
    if (how == Behaviour::Silent) {
      // Holds the connection open without a word until the client gives up or the test ends.
      while (!stopping) {
        pollfd closed{client, POLLIN, 0};
        if (::poll(&closed, 1, 20) > 0 && ::recv(client, chunk, sizeof chunk, 0) <= 0)
          return;
      }
      return;
    }
    std::string_view rest = reply;
    while (!rest.empty()) {
      const ssize_t sent = ::send(client, rest.data(), rest.size(), MSG_NOSIGNAL);
      if (sent <= 0)
        return;
      rest.remove_prefix(static_cast<size_t>(sent));
    }
  }

  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::thread worker;
  mutable std::mutex mutex;
  std::string answer = Answer(200, "", "");
  Behaviour behaviour = Behaviour::Answer;
  std::vector<std::string> requests;
};

} // namespace testhttp
