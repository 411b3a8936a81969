#pragma once

#include <functional>
#include <string>

namespace eng {

// Opens web links in the desktop's browser.
class Links {
public:
  // Opens an http or https address; anything else is refused. The opener is started directly,
  // without a shell, so the address can never become a command. Returns whether it started.
  static bool Open(const std::string& url);
  // Whether an address may be opened: http(s), a host, no spaces or control characters.
  static bool IsOpenable(const std::string& url);

  // Replaces the way links are opened (tests observe the addresses); null restores the desktop's.
  using Opener = std::function<bool(const std::string&)>;
  static void SetOpener(Opener opener);
};

} // namespace eng
