#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The whole resource folder checked at once, the way a content author wants it before a release:
// every scene, template and data asset is loaded as the game would load it, and the references
// between them are followed (resource paths, clip names, the chunks of each biome, the couples of
// the monster list, each window template's class). `longshot --check-assets` runs it.
class AssetCheck {
public:
  // What one check of the folder found.
  struct Result {
    std::vector<std::string> problems; // "<file>: <where>: <problem>", in file order, no repeats
    int scenes = 0;
    int templates = 0;
    int dataAssets = 0;
  };

  // Checks the resource folder the engine reads now (eng::Resources::Root()). Nothing it loads
  // wakes, so no component runs and no save or preference is read or written.
  static Result Run();

  // Checks a resource folder (empty: the default one), prints one line per problem to out, or the
  // counts when there is none, and gives the exit code: 0 without problems, 1 with any.
  static int Main(const std::string& assetsFolder, std::FILE* out);
};
