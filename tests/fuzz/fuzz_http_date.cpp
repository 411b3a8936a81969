// The network time's date header: any text parses to a time or to nothing, and a time it gives
// names a real calendar day.

#include "game/services/TimeManager.h"
#include "tests/fuzz/FuzzSupport.h"

#include <chrono>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parsed = ZK_TimeManager::ParseHttpDate(fuzz::AsText(data, size));
  if (parsed && !std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(*parsed)).ok())
    std::abort();
  return 0;
}
