#include "engine/platform/Http.h"

#include "engine/core/AppInfo.h"
#include "engine/core/Log.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <memory>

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

// libcurl and the two dozen libraries under it (TLS, Kerberos, LDAP, IDN, ...) cost a running game
// megabytes of memory and its start the time to map and relocate them, and most runs never ask the
// network for anything; so the library is opened at the first request, not linked.
struct Curl {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_url) url = nullptr;
  decltype(&curl_url_set) urlSet = nullptr;
  decltype(&curl_url_get) urlGet = nullptr;
  decltype(&curl_url_cleanup) urlCleanup = nullptr;
  decltype(&curl_free) free = nullptr;
  std::string missing; // why the library cannot be used; empty when it can
};

template <typename F>
bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

const Curl& Library() {
  static const Curl curl = [] {
    Curl loaded;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* reason = dlerror();
      loaded.missing = "libcurl cannot be opened: " + std::string(reason ? reason : "?");
      Log::Error("no network requests: {}", Log::OneLine(loaded.missing));
      return loaded;
    }
    // Kept open for the rest of the run: requests may come from any thread at any time.
    const bool bound =
        Bind(library, "curl_global_init", loaded.globalInit) &&
        Bind(library, "curl_easy_init", loaded.easyInit) &&
        Bind(library, "curl_easy_setopt", loaded.easySetopt) &&
        Bind(library, "curl_easy_perform", loaded.easyPerform) &&
        Bind(library, "curl_easy_getinfo", loaded.easyGetinfo) &&
        Bind(library, "curl_easy_strerror", loaded.easyStrerror) &&
        Bind(library, "curl_easy_cleanup", loaded.easyCleanup) && Bind(library, "curl_url", loaded.url) &&
        Bind(library, "curl_url_set", loaded.urlSet) && Bind(library, "curl_url_get", loaded.urlGet) &&
        Bind(library, "curl_url_cleanup", loaded.urlCleanup) && Bind(library, "curl_free", loaded.free);
    if (!bound) {
      loaded.missing = "libcurl is too old (no URL API)";
      Log::Error("no network requests: {}", loaded.missing);
      return loaded;
    }
    if (loaded.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      loaded.missing = "libcurl did not start";
    return loaded;
  }();
  return curl;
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
std::string Where(const Curl& curl, CURLU* url) {
  char* scheme = nullptr;
  char* host = nullptr;
  std::string where = "?";
  if (curl.urlGet(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl.urlGet(url, CURLUPART_HOST, &host, 0) == CURLUE_OK)
    where = std::string(scheme) + "://" + host;
  curl.free(scheme);
  curl.free(host);
  return where;
}

} // namespace

const std::string* HttpResponse::Header(std::string_view name) const {
  auto found = headers.find(Lower(name));
  return found == headers.end() ? nullptr : &found->second;
}

HttpResponse Http::Get(const std::string& url, const HttpOptions& options) {
  Exchange exchange;
  exchange.maxBody = options.maxBodyBytes;
  HttpResponse& response = exchange.response;
  const Curl& curl = Library();
  if (!curl.missing.empty()) {
    response.error = curl.missing;
    return response;
  }

  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl.url(), curl.urlCleanup);
  char* scheme = nullptr;
  const bool parses = parsed && curl.urlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                      curl.urlGet(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
  const std::string schemeName = scheme ? Lower(scheme) : "";
  curl.free(scheme);
  if (!parses || (schemeName != "http" && schemeName != "https")) {
    response.error = "not an http or https address";
    return response;
  }
  const std::string where = Where(curl, parsed.get());

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> request(curl.easyInit(), curl.easyCleanup);
  if (!request) {
    response.error = "cannot start a request";
    return response;
  }
  // Every request has a limit, whatever it was given: a missing or absurd one becomes the default.
  const double seconds =
      options.timeoutSeconds > 0 ? std::min(options.timeoutSeconds, 120.0) : HttpOptions{}.timeoutSeconds;
  const long timeoutMs = std::max(50L, static_cast<long>(seconds * 1000));
  char failure[CURL_ERROR_SIZE] = {};
  const std::string userAgent = AppInfo::Get().title + "/" + AppInfo::Get().version;
  CURL* handle = request.get();
  const auto set = curl.easySetopt;
  set(handle, CURLOPT_CURLU, parsed.get());
  set(handle, CURLOPT_HTTPGET, 1L);
  set(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  set(handle, CURLOPT_FOLLOWLOCATION, 0L);
  set(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
  set(handle, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Signals would be the only way curl could time out a name lookup, and they do not mix with
  // threads; the threaded resolver times out without them.
  set(handle, CURLOPT_NOSIGNAL, 1L);
  set(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  set(handle, CURLOPT_USERAGENT, userAgent.c_str());
  set(handle, CURLOPT_ERRORBUFFER, failure);
  set(handle, CURLOPT_WRITEFUNCTION, OnBody);
  set(handle, CURLOPT_WRITEDATA, &exchange);
  set(handle, CURLOPT_HEADERFUNCTION, OnHeader);
  set(handle, CURLOPT_HEADERDATA, &exchange);

  const CURLcode result = curl.easyPerform(handle);
  if (result != CURLE_OK) {
    response.status = 0;
    response.headers.clear();
    response.body.clear();
    response.error = exchange.tooLarge ? "the answer is larger than allowed"
                                       : (failure[0] ? std::string(failure) : curl.easyStrerror(result));
    Log::Debug("HTTP GET {} failed: {}", where, response.error);
    return response;
  }
  long status = 0;
  curl.easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  Log::Debug("HTTP GET {}: {}", where, response.status);
  return response;
}

} // namespace eng
