#include "engine/platform/Http.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace eng {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && space(text.back()))
    text.remove_suffix(1);
  return text;
}

struct Exchange {
  HttpResponse response;
  size_t maxBody = 0;
  bool tooLarge = false;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const size_t bytes = size * count;
  if (exchange->response.body.size() + bytes > exchange->maxBody) {
    exchange->tooLarge = true;
    return 0; // makes curl stop with a write error
  }
  exchange->response.body.append(data, bytes);
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const size_t bytes = size * count;
  const std::string_view line(data, bytes);
  // Each status line starts a new header block (an interim "100 Continue" has its own).
  if (line.starts_with("HTTP/")) {
    exchange->response.headers.clear();
    return bytes;
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos)
    return bytes;
  const std::string name = Lower(Trim(line.substr(0, colon)));
  const std::string value(Trim(line.substr(colon + 1)));
  auto [at, fresh] = exchange->response.headers.emplace(name, value);
  if (!fresh)
    at->second += ", " + value;
  return bytes;
}

// The scheme and host of an address, for log lines: the path and query may carry tokens, and a
// secret is never logged.
std::string Where(CURLU* url) {
  char* scheme = nullptr;
  char* host = nullptr;
  std::string where = "?";
  if (curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK)
    where = std::string(scheme) + "://" + host;
  curl_free(scheme);
  curl_free(host);
  return where;
}

void InitialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

const std::string* HttpResponse::Header(std::string_view name) const {
  auto found = headers.find(Lower(name));
  return found == headers.end() ? nullptr : &found->second;
}

HttpResponse Http::Get(const std::string& url, const HttpOptions& options) {
  InitialiseOnce();
  Exchange exchange;
  exchange.maxBody = options.maxBodyBytes;
  HttpResponse& response = exchange.response;

  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  char* scheme = nullptr;
  const bool parses = parsed && curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                      curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
  const std::string schemeName = scheme ? Lower(scheme) : "";
  curl_free(scheme);
  if (!parses || (schemeName != "http" && schemeName != "https")) {
    response.error = "not an http or https address";
    return response;
  }
  const std::string where = Where(parsed.get());

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    response.error = "cannot start a request";
    return response;
  }
  // Every request has a limit, whatever it was given: a missing or absurd one becomes the default.
  const double seconds =
      options.timeoutSeconds > 0 ? std::min(options.timeoutSeconds, 120.0) : HttpOptions{}.timeoutSeconds;
  const long timeoutMs = std::max(50L, static_cast<long>(seconds * 1000));
  char failure[CURL_ERROR_SIZE] = {};
  const std::string userAgent = AppInfo::Get().title + "/" + AppInfo::Get().version;
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_CURLU, parsed.get());
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Signals would be the only way curl could time out a name lookup, and they do not mix with
  // threads; the threaded resolver times out without them.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, failure);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &exchange);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &exchange);

  const CURLcode result = curl_easy_perform(handle);
  if (result != CURLE_OK) {
    response.status = 0;
    response.headers.clear();
    response.body.clear();
    response.error = exchange.tooLarge ? "the answer is larger than allowed"
                                       : (failure[0] ? std::string(failure) : curl_easy_strerror(result));
    Log::Debug("HTTP GET {} failed: {}", where, response.error);
    return response;
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  Log::Debug("HTTP GET {}: {}", where, response.status);
  return response;
}

} // namespace eng
