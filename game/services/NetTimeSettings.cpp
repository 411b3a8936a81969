/*
 * Registers the network-time settings asset, loads its two fields and reduces the configured
 * address to the server's root, so a request built from it carries no path, query or credentials.
 */
#include "game/services/NetTimeSettings.h"

#include "engine/core/Registry.h"

#include <cctype>

ENG_REGISTER_ASSET(ZK_NetTimeSettings);

void ZK_NetTimeSettings::Reflect(eng::Fields& fields) {
  fields.Field("_serverUrl", _serverUrl);
  fields.Field("_timeoutSeconds", _timeoutSeconds);
}

std::optional<std::string> ZK_NetTimeSettings::RootAddress() const {
  constexpr std::string_view scheme = "http://";
  if (!_serverUrl.starts_with(scheme))
    return std::nullopt;
  const std::string_view rest = std::string_view(_serverUrl).substr(scheme.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string_view::npos)
    return std::nullopt;
  for (unsigned char c : authority)
    if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']'))
      return std::nullopt;
  return std::string(scheme) + std::string(authority) + "/";
}
