#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"

#include <optional>
#include <string>

// Where the game's network time comes from: a plain-HTTP server whose answers carry a "date"
// header, and how long to wait for it. Authored in "Data/ZK_NetTimeSettings".
class ZK_NetTimeSettings : public eng::Asset {
  ENG_TYPE(ZK_NetTimeSettings)
public:
  static constexpr const char* ResourcePath = "Data/ZK_NetTimeSettings";

  void Reflect(eng::Fields& fields) override;

  const std::string& ServerUrl() const { return _serverUrl; }
  float TimeoutSeconds() const { return _timeoutSeconds; }
  // The server's root address, "http://host[:port]/", or nothing when the configured address is
  // not plain HTTP, has no host, or carries a user name or password (credentials do not belong in
  // a data file that ships with the game).
  std::optional<std::string> RootAddress() const;

private:
  std::string _serverUrl = "http://www.google.com/";
  float _timeoutSeconds = 5; // seconds for the whole exchange
};
