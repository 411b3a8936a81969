#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace eng {

// How one request may go: its time limit and the most body it accepts.
struct HttpOptions {
  double timeoutSeconds = 5;         // the whole exchange, connecting included
  size_t maxBodyBytes = 1024 * 1024; // a larger answer is an error, not a memory spike
};

// What came back from one request: the status, the headers and the body, or what went wrong.
struct HttpResponse {
  int status = 0;                             // 0 when no answer arrived
  std::map<std::string, std::string> headers; // names in lower case; repeated headers joined by ", "
  std::string body;
  std::string error; // empty when an answer arrived, whatever its status

  bool Ok() const { return error.empty(); }
  // A header's value by name in any case, or null.
  const std::string* Header(std::string_view name) const;
};

// Plain HTTP requests through libcurl (opened at the first request): always with a time limit, never through
// a shell, and only to the address asked for (redirects are not followed, proxies are bypassed for this
// machine).
class Http {
public:
  // Fetches an http:// or https:// address. Blocks the calling thread until the answer, an error
  // or the time limit; safe to call from any thread.
  static HttpResponse Get(const std::string& url, const HttpOptions& options = {});
};

} // namespace eng
