#include "game/checks/AssetCheck.h"

#include "engine/audio/ClipCache.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/io/Resources.h"
#include "game/base/Paths.h"
#include "game/meta/couples/Couples.h"
#include "game/objects/monsters/MonstersData.h"
#include "game/ui/WindowBase.h"
#include "game/world/BiomeData.h"
#include "game/world/Chunk.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

// How the documents are loaded without running the game: a scene goes through
// Loader::BuildScene and a template through Loader::BuildTemplate, both of which build the objects
// without waking them, and the objects are destroyed unwoken. Awake, OnEnable and OnDestroy never
// run, so no singleton is made, no save or preference is read or written and nothing is drawn
// (no GL context is needed). Loading into a throwaway scene over a temporary data folder was the
// other way; it would still run every Awake (a monster reads its preference, the game master
// makes its services), which is game behaviour a check has no business starting.

namespace {

constexpr std::string_view SceneFolder = "Scenes/";
constexpr std::string_view ClipTablePath = "ZK_Resources/Audio/Clips";
constexpr const char* MonsterListPath = "Data/ZK_MonstersData";
constexpr const char* CouplesPath = "Data/ZK_Couples";

// A component field that names a clip of the audio table by its name (the audio manager plays it
// from Paths::AudioFolder).
struct ClipField {
  std::string_view type;
  std::string_view field;
};
constexpr ClipField ClipFields[] = {{"ZK_Monster", "_monsterVoice"}};

// A resource path a document names, and where it names it.
struct NamedPath {
  std::string where;
  std::string path;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces)
    text += piece;
  return text;
}

std::string KindName(Character::CharacterType kind) { return std::string(eng::EnumName(kind)); }

// The resource paths of every JSON document under the resource folder, sorted.
std::vector<std::string> Documents() {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  std::error_code error;
  const fs::path root = eng::Resources::Root();
  for (fs::recursive_directory_iterator at(root, error), end; !error && at != end; at.increment(error)) {
    std::error_code unreadable; // one file that cannot be looked at does not end the walk
    if (!at->is_regular_file(unreadable) || at->path().extension() != ".json")
      continue;
    std::string path = fs::relative(at->path(), root, unreadable).replace_extension().generic_string();
    if (!unreadable)
      paths.push_back(std::move(path));
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Whether any kind of resource exists at a path: a document, a picture or a sound.
bool ResourceExists(const std::string& path) {
  return eng::Resources::Exists(path, ".json") || eng::Resources::Exists(path, ".png") ||
         eng::ClipCache::Exists(path);
}

class Checker {
public:
  AssetCheck::Result Run() {
    ReadClipTable();
    for (const std::string& path : Documents())
      CheckDocument(path);
    CheckBiomeChunks();
    CheckCouples();
    return std::move(result);
  }

private:
  void Problem(std::string line) {
    if (seen.insert(line).second)
      result.problems.push_back(std::move(line));
  }

  // Keeps the resource paths the loads inside it read, for checking once the load succeeded (a
  // failed load has said what stopped it, and what it read up to there may be that very fault).
  class Watch {
  public:
    explicit Watch(std::vector<NamedPath>& into) {
      into.clear();
      eng::WatchResourcePaths([&into](const eng::LoadContext& where, const std::string& path) {
        into.push_back({where.Where(), path});
      });
    }
    ~Watch() { eng::WatchResourcePaths(nullptr); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
  };

  void CheckNamedPaths() {
    for (const NamedPath& read : named)
      if (!ResourceExists(read.path))
        Problem(read.where + ": " + Quoted(read.path) + " does not exist");
  }

  void ReadClipTable() {
    const std::string table(ClipTablePath);
    std::string error;
    const auto document = eng::Resources::LoadDocument(table, error);
    if (!error.empty()) {
      Problem(error);
      return;
    }
    if (!document)
      return; // no table: every clip name a component gives is reported on its own
    const auto clips = document->find("clips");
    if (!document->is_object() || clips == document->end() || !clips->is_array()) {
      Problem(table + ": expected {\"clips\": [{\"name\": ...}, ...]}");
      return;
    }
    for (std::size_t i = 0; i < clips->size(); ++i) {
      const nlohmann::json& clip = (*clips)[i];
      const std::string where = table + ": clips[" + std::to_string(i) + "]";
      if (!clip.is_object() || !clip.contains("name") || !clip["name"].is_string()) {
        Problem(where + ": a clip needs a \"name\"");
        continue;
      }
      const std::string name = clip["name"].get<std::string>();
      clipNames.insert(name);
      if (!eng::ClipCache::Exists(std::string(Paths::AudioFolder) + name))
        Problem(where + ": no sound file for the clip " + Quoted(name));
    }
  }

  void CheckDocument(const std::string& path) {
    if (path == ClipTablePath)
      return;
    const bool scene = path.starts_with(SceneFolder);
    std::string error;
    const auto document = eng::Resources::LoadDocument(path, error);
    if (!document) {
      ++(scene ? result.scenes : result.templates);
      Problem(error.empty() ? path + ": cannot be read" : error);
      return;
    }
    if (scene) {
      ++result.scenes;
      CheckScene(path);
      if (const auto objects = document->find("objects"); document->is_object() && objects != document->end())
        CheckClipNames(path, *objects, "");
    } else if (document->is_object() && document->contains("type")) {
      ++result.dataAssets;
      CheckDataAsset(path);
    } else {
      ++result.templates;
      CheckTemplate(path);
      CheckClipNames(path, *document, "");
    }
  }

  // Runs one load, watching the resource paths it reads: reports what stopped it (and gives the
  // empty value), else checks that every path it read names something.
  template <typename Load>
  auto Watched(const std::string& path, Load load) {
    std::string error;
    decltype(load(error)) loaded{};
    {
      const Watch watch(named);
      loaded = load(error);
    }
    if (!error.empty() || !loaded) {
      Problem(error.empty() ? path + ": does not exist" : error);
      return decltype(loaded){};
    }
    CheckNamedPaths();
    return loaded;
  }

  void CheckScene(const std::string& path) {
    const std::string name = path.substr(SceneFolder.size());
    auto roots = Watched(path, [&](std::string& error) {
      auto objects = eng::Loader::BuildScene(name, error);
      // A scene of no objects is no failure; only an error is.
      return error.empty() ? std::optional(std::move(objects)) : std::nullopt;
    });
    for (eng::GameObject* root : roots.value_or(std::vector<eng::GameObject*>{}))
      eng::Engine::DestroyImmediate(root);
  }

  void CheckTemplate(const std::string& path) {
    eng::GameObject* root =
        Watched(path, [&](std::string& error) { return eng::Loader::BuildTemplate(path, error); });
    if (!root)
      return;
    built.insert(path);
    if (root->GetComponent<ZK_Chunk>())
      chunks.insert(path);
    if (path.starts_with(Paths::WindowsFolder))
      CheckWindowClass(path, *root);
    eng::Engine::DestroyImmediate(root);
  }

  // A window template is shown by its class name, so its root must carry that very class.
  void CheckWindowClass(const std::string& path, const eng::GameObject& root) {
    const std::string className = path.substr(Paths::WindowsFolder.size());
    const std::string where = path + ": " + root.Name() + ": ";
    const std::unique_ptr<eng::Component> made = eng::Registry::CreateComponent(className);
    if (!made) {
      Problem(where + className + " is not a registered window type");
      return;
    }
    if (!dynamic_cast<ZK_WindowBase*>(made.get())) {
      Problem(where + className + " is not a window type (it does not derive ZK_WindowBase)");
      return;
    }
    const auto windows = root.GetComponents<ZK_WindowBase>();
    const bool carried = std::any_of(windows.begin(), windows.end(), [&](const ZK_WindowBase* window) {
      return window->TypeName() == className;
    });
    if (!carried)
      Problem(where + "the root carries no " + className);
  }

  void CheckDataAsset(const std::string& path) {
    const std::shared_ptr<eng::Asset> asset =
        Watched(path, [&](std::string& error) { return eng::Loader::LoadAsset(path, error); });
    if (const auto* biome = dynamic_cast<const ZK_BiomeData*>(asset.get()))
      for (std::size_t i = 0; i < biome->Chunks.size(); ++i)
        biomeChunks.push_back({path + ": ZK_BiomeData.Chunks[" + std::to_string(i) + "].Template",
                               biome->Chunks[i].Template.path});
  }

  // Missing chunk templates were reported with the other resource paths; a template that exists
  // and was built must be a chunk.
  void CheckBiomeChunks() {
    for (const NamedPath& entry : biomeChunks)
      if (built.contains(entry.path) && !chunks.contains(entry.path))
        Problem(entry.where + ": " + Quoted(entry.path) + " is not a chunk (its root carries no ZK_Chunk)");
  }

  // The clip names components give, against the audio table, walked in the document itself so
  // each fault is reported once, in the file where it is written.
  void CheckClipNames(const std::string& file, const nlohmann::json& json, const std::string& parentPath) {
    if (json.is_array()) {
      for (const nlohmann::json& object : json)
        CheckClipNames(file, object, parentPath);
      return;
    }
    if (!json.is_object())
      return;
    std::string name =
        json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : "";
    if (name.empty() && json.contains("template") && json["template"].is_string()) {
      const std::string templ = json["template"].get<std::string>();
      name = templ.substr(templ.rfind('/') + 1);
    }
    const std::string objectPath =
        (parentPath.empty() ? "" : parentPath + "/") + (name.empty() ? "GameObject" : name);
    if (const auto components = json.find("components"); components != json.end() && components->is_array())
      for (const nlohmann::json& component : *components)
        CheckClipFields(file, objectPath, component);
    if (const auto children = json.find("children"); children != json.end())
      CheckClipNames(file, *children, objectPath);
  }

  void CheckClipFields(const std::string& file, const std::string& objectPath,
                       const nlohmann::json& component) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string())
      return;
    const std::string type = component["type"].get<std::string>();
    for (const ClipField& clipField : ClipFields) {
      if (type != clipField.type)
        continue;
      const auto value = component.find(clipField.field);
      if (value == component.end() || !value->is_string() || value->get<std::string>().empty())
        continue;
      const std::string clip = value->get<std::string>();
      if (clipNames.contains(clip))
        continue;
      Problem(Joined({file, ": ", objectPath, ": ", type, ".", clipField.field, ": no clip ", Quoted(clip),
                      " in the audio table ", ClipTablePath}));
    }
  }

  // Every two kinds of the monster list can be paired on the matching screen, so each pair needs
  // its couple, and a couple of a kind the list never offers is a kid no player can make.
  void CheckCouples() {
    if (!eng::Resources::Exists(MonsterListPath))
      return; // no monster list: no kinds to pair
    if (!eng::Resources::Exists(CouplesPath)) {
      Problem(std::string(CouplesPath) + ": the couples list does not exist");
      return;
    }
    std::string error;
    const auto monsters =
        std::dynamic_pointer_cast<ZK_MonstersData>(eng::Loader::LoadAsset(MonsterListPath, error));
    const auto couples = std::dynamic_pointer_cast<ZK_Couples>(eng::Loader::LoadAsset(CouplesPath, error));
    if (!monsters || !couples)
      return; // the broken one was reported when it was checked

    // Each kind once, in list order, with the first two entries that have it: a kind on two
    // entries meets itself.
    struct ListedKind {
      Character::CharacterType kind;
      std::size_t first;
      std::optional<std::size_t> second;
    };
    std::vector<ListedKind> kinds;
    const auto find = [&](Character::CharacterType kind) {
      return std::find_if(kinds.begin(), kinds.end(), [&](const ListedKind& k) { return k.kind == kind; });
    };
    for (std::size_t i = 0; i < monsters->Monsters.size(); ++i) {
      const Character::CharacterType kind = monsters->Monsters[i].TemplateType;
      if (const auto known = find(kind); known == kinds.end())
        kinds.push_back({kind, i, std::nullopt});
      else if (!known->second)
        known->second = i;
    }
    const std::string where = std::string(CouplesPath) + ": ZK_Couples._coupleList: ";
    for (std::size_t a = 0; a < kinds.size(); ++a)
      for (std::size_t b = a; b < kinds.size(); ++b) {
        if (a == b && !kinds[a].second)
          continue;
        const std::size_t other = a == b ? *kinds[a].second : kinds[b].first;
        if (!couples->GetCouple(kinds[a].kind, kinds[b].kind))
          Problem(where + "no couple for " + KindName(kinds[a].kind) + " + " + KindName(kinds[b].kind) +
                  " (monster list entries " + std::to_string(kinds[a].first) + " and " +
                  std::to_string(other) + ")");
      }

    const auto listed = [&](Character::CharacterType kind) { return find(kind) != kinds.end(); };
    const auto& list = couples->CoupleList();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::pair<const char*, Character::CharacterType> types[] = {{"_type1", list[i].Type1()},
                                                                        {"_type2", list[i].Type2()}};
      for (const auto& [field, kind] : types)
        if (!listed(kind))
          Problem(std::string(CouplesPath) + ": ZK_Couples._coupleList[" + std::to_string(i) + "]." + field +
                  ": " + KindName(kind) + " is not on the monster list " + MonsterListPath);
    }
  }

  AssetCheck::Result result;
  std::set<std::string> seen;
  std::vector<NamedPath> named;       // the resource paths of the load being checked
  std::set<std::string> clipNames;    // the audio table's clips
  std::set<std::string> built;        // templates that built
  std::set<std::string> chunks;       // templates whose root carries ZK_Chunk
  std::vector<NamedPath> biomeChunks; // every biome's chunk entries
};

} // namespace

AssetCheck::Result AssetCheck::Run() { return Checker().Run(); }

int AssetCheck::Main(const std::string& assetsFolder, std::FILE* out) {
  if (!assetsFolder.empty()) {
    std::error_code error;
    if (!std::filesystem::is_directory(assetsFolder, error)) {
      std::fprintf(stderr, "longshot: the resource folder %s is not a folder\n", assetsFolder.c_str());
      return 1;
    }
    eng::Resources::SetRoot(assetsFolder);
  }
  eng::Engine::SetHeadless(true);
  const Result result = Run();
  for (const std::string& problem : result.problems)
    std::fprintf(out, "%s\n", problem.c_str());
  if (!result.problems.empty())
    return 1;
  std::fprintf(out, "checked %d scenes, %d templates, %d data assets: no problems\n", result.scenes,
               result.templates, result.dataAssets);
  return 0;
}
