// Data assets: any bytes as a data asset load as a fresh copy or are refused with a message.

#include "engine/core/Loader.h"
#include "engine/io/Resources.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::PutResource("Fuzz/Data", fuzz::AsText(data, size));
  std::string error;
  const auto asset = eng::Loader::LoadAsset("Fuzz/Data", error);
  if (!asset && error.empty() && size > 0 && eng::Resources::Exists("Fuzz/Data"))
    std::abort(); // a file that is there is either loaded or refused with a reason
  return 0;
}
