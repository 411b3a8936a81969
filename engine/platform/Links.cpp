/*
 * Opens web links by handing them to xdg-open. Open passes an address through IsOpenable first,
 * then gives it to the custom opener if one is set, otherwise to a spawned process.
 */
#include "engine/platform/Links.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

extern char** environ;

namespace eng {

namespace {

Links::Opener& CustomOpener() {
  static Links::Opener opener;
  return opener;
}

bool SpawnDesktopOpener(const std::string& url) {
  char program[] = "xdg-open";
  // The argv array takes non-const char pointers, so the address is copied into a buffer this
  // function owns.
  std::string address = url;
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    Log::Error("cannot open link: xdg-open is not available");
    return false;
  }
  // The opener finishes on its own time; a detached waiter reaps it so no zombie stays behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

} // namespace

bool Links::IsOpenable(const std::string& url) {
  const bool http = url.rfind("http://", 0) == 0;
  const bool https = url.rfind("https://", 0) == 0;
  if (!http && !https)
    return false;
  const size_t hostStart = https ? 8 : 7;
  if (url.size() <= hostStart || url[hostStart] == '/')
    return false;
  // Unsigned, because iscntrl is undefined for negative char values, which UTF-8 bytes can be.
  for (unsigned char c : url)
    if (std::iscntrl(c) || c == ' ')
      return false;
  return true;
}

bool Links::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Error("link refused (only http and https addresses open): {}", url);
    return false;
  }
  if (CustomOpener())
    return CustomOpener()(url);
  return SpawnDesktopOpener(url);
}

void Links::SetOpener(Opener opener) { CustomOpener() = std::move(opener); }

} // namespace eng
