// Scenes and templates: any bytes as a scene, and as a template a scene copies, are built or
// refused with a LoadError message; nothing else may escape, and a refused build leaves nothing.

#include "engine/core/Engine.h"
#include "engine/core/Loader.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  fuzz::PutResource("Fuzz/Template", text);
  fuzz::PutResource("Scenes/Fuzz", text);
  fuzz::PutResource("Scenes/FuzzCopy", R"({"objects": [{"name": "Copy", "template": "Fuzz/Template"}]})");
  for (const char* scene : {"Fuzz", "FuzzCopy"}) {
    std::string error;
    const auto roots = eng::Loader::BuildScene(scene, error);
    if (!error.empty() && !eng::Engine::RootObjects().empty())
      std::abort(); // a refused scene must not leave objects behind
    for (eng::GameObject* root : roots)
      eng::Engine::DestroyImmediate(root);
  }
  eng::Engine::Reset();
  return 0;
}
