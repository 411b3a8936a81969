// Save values: any bytes read back as a few of the save's value types either give a value that
// writes and reads back the same, or throw JsonError. Anything else (another exception, a crash, a
// sanitizer report) is a fault in the save reader.

#include "game/persistence/Profile.h"
#include "game/persistence/Utils.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

template <typename V>
void RoundTrip(std::string_view text) {
  std::optional<V> value;
  try {
    value = Utils::FromJsonOrNull<V>(text);
  } catch (const JsonError&) {
    return;
  }
  if (!value)
    return;
  // What was read must survive its own save form unchanged.
  const std::string written = Utils::ToJson(*value);
  if (!(Utils::FromJson<V>(written) == *value))
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  RoundTrip<int>(text);
  RoundTrip<uint8_t>(text);
  RoundTrip<int64_t>(text);
  RoundTrip<bool>(text);
  RoundTrip<std::string>(text);
  RoundTrip<std::vector<int>>(text);
  RoundTrip<std::map<std::string, std::vector<std::string>>>(text);
  RoundTrip<std::vector<Profile::Kid>>(text);
  return 0;
}
