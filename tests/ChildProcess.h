#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace childprocess {

// Runs `body` in a forked copy of the test process and returns what it reported as wrong (empty
// when all held). A limit set there (a full disk stood in for by a file-size limit) ends with it.
// The child writes past a limit with SIGXFSZ ignored, so a write fails with EFBIG as on a full disk
// instead of killing the process.
// Forks with a pipe the child writes into: the child gets 0 and the pipe's write end in `fd`, the
// parent the child's id and the read end; -1 (and no child) when either step fails.
inline pid_t ForkWithPipe(int& fd) {
  int ends[2];
  if (::pipe(ends) != 0)
    return -1;
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return -1;
  }
  ::close(child == 0 ? ends[0] : ends[1]);
  fd = child == 0 ? ends[1] : ends[0];
  return child;
}

inline std::string InChild(const std::function<std::string()>& body) {
  int fd = -1;
  const pid_t child = ForkWithPipe(fd);
  if (child < 0)
    return "no child";
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    std::string report = body();
    if (report.empty())
      report = "ok";
    for (size_t done = 0; done < report.size();) {
      const ssize_t n = ::write(fd, report.data() + done, report.size() - done);
      if (n <= 0)
        break;
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status))
    return "the child died: " + report;
  return report == "ok" ? std::string() : report.empty() ? std::string("the child reported nothing") : report;
}

// Files written from now on cannot grow beyond `bytes`.
inline void LimitFileSize(rlim_t bytes) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Room again: back to the most the process may have.
inline void LiftFileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Collects what did not hold, for InChild to hand back.
struct Checks {
  void That(bool holds, const std::string& what) {
    if (!holds)
      failures += what + "; ";
  }
  std::string failures;
};

// Reads what is in the pipe now, waiting up to waitMs for something to arrive. False at its end.
inline bool ReadSome(int fd, std::string& into, int waitMs) {
  pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
  if (::poll(&ready, 1, waitMs) <= 0)
    return true;
  char buffer[256];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n <= 0)
    return false;
  into.append(buffer, static_cast<size_t>(n));
  return true;
}

// Runs `body` (given the pipe to say things into) in a forked copy of the test process and kills it
// `delay` after it said `cue` (or after its start when cue is empty; at most `timeout` is waited
// for the cue). Returns everything it said.
inline std::string RunAndKill(const std::function<void(int fd)>& body, const std::string& cue,
                              std::chrono::microseconds delay, std::chrono::seconds timeout) {
  int fd = -1;
  const pid_t child = ForkWithPipe(fd);
  if (child < 0)
    return "no child";
  if (child == 0) {
    body(fd);
    ::_exit(0);
  }
  std::string said;
  const auto giveUp = std::chrono::steady_clock::now() + timeout;
  while (!cue.empty() && said.find(cue) == std::string::npos && std::chrono::steady_clock::now() < giveUp)
    if (!ReadSome(fd, said, 100))
      break;
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  while (ReadSome(fd, said, 200)) {
  }
  ::close(fd);
  return said;
}

} // namespace childprocess
