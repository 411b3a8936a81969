// Building a scene of 500 objects from its JSON document, beside parsing the same text alone.

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/io/Resources.h"

#include "bench/FreshGame.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

// A component with the kinds of fields real scene objects carry.
class BenchProp : public eng::Component {
  ENG_TYPE(BenchProp)
public:
  void Reflect(eng::Fields& fields) override {
    fields.Field("speed", speed);
    fields.Field("label", label);
    fields.Field("tint", tint);
    fields.Field("offsets", offsets);
    fields.Field("partner", partner);
  }

private:
  float speed = 0;
  std::string label;
  eng::Color tint;
  std::vector<eng::Vec3> offsets;
  eng::Ref<eng::GameObject> partner;
};
ENG_REGISTER_COMPONENT(BenchProp);

constexpr int ObjectCount = 500;

// 100 roots with 4 children each: 500 objects, every one with a component and a reference.
std::string SceneText() {
  nlohmann::json objects = nlohmann::json::array();
  for (int root = 0; root < ObjectCount / 5; ++root) {
    nlohmann::json children = nlohmann::json::array();
    for (int child = 0; child < 4; ++child)
      children.push_back({{"name", "Part" + std::to_string(child)},
                          {"position", {child, 0.5, 0}},
                          {"components",
                           {{{"type", "BenchProp"},
                             {"speed", child * 1.5},
                             {"label", "part"},
                             {"tint", "#FFAA33"},
                             {"offsets", {{0, 1, 0}, {1, 0, 0}}},
                             {"partner", ".."}}}}});
    objects.push_back(
        {{"name", "Prop" + std::to_string(root)},
         {"position", {root * 10.0, 0, 0}},
         {"rotation", {0, 0, 15}},
         {"components", {{{"type", "BenchProp"}, {"speed", 2.0}, {"label", "prop"}, {"partner", "Part0"}}}},
         {"children", children}});
  }
  return nlohmann::json{{"objects", objects}}.dump(2);
}

struct SceneFolder {
  bench::TempFolder folder{"longshot-scene-bench"};
  std::filesystem::path root = folder.Path();
  std::string text;
  SceneFolder() {
    std::filesystem::create_directories(root / "Scenes");
    text = SceneText();
    std::ofstream(root / "Scenes" / "Big.json") << text;
    std::ofstream(root / "Scenes" / "Empty.json") << R"({"objects": []})";
  }
};

void BM_ParseSceneJson(benchmark::State& state) {
  SceneFolder folder;
  for (auto _ : state) {
    auto parsed = nlohmann::json::parse(folder.text);
    benchmark::DoNotOptimize(parsed);
  }
}
BENCHMARK(BM_ParseSceneJson)->Unit(benchmark::kMicrosecond);

// Read, parse, build and wake the scene; the document cache is dropped every time so each load
// reads the file like the first load of a session does.
void BM_LoadScene500(benchmark::State& state) {
  SceneFolder folder;
  eng::Log::SetPrintLevel(eng::LogLevel::Error);
  eng::Engine::Reset();
  eng::Resources::SetRoot(folder.root);
  for (auto _ : state) {
    eng::Resources::SetRoot(folder.root);
    if (!eng::Engine::LoadSceneNow("Big"))
      state.SkipWithError("scene did not load");
    state.PauseTiming();
    eng::Engine::LoadSceneNow("Empty");
    eng::Engine::Step(0.0); // frees what the load replaced
    state.ResumeTiming();
  }
  eng::Engine::Reset();
  eng::Resources::SetRoot(LONGSHOT_ASSETS_DIR);
}
BENCHMARK(BM_LoadScene500)->Unit(benchmark::kMicrosecond);

} // namespace
