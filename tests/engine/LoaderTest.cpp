// Building objects from documents: every kind of serialized field, templates inside scenes, data
// assets, and the load errors, each of which must point at the file, the object and the field.

#include "EngineTestSupport.h"

#include "engine/core/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/RunWide.h"
#include "engine/io/Resources.h"

#include <gmock/gmock.h>

#include <map>

using namespace eng;
using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Without a names table: data gives it as a number only.
enum class Mood : int8_t { Calm = 0, Cross = 1, Furious = 2 };
// With one: data may give a member's name instead.
enum class Weather : int8_t { Sunny = 0, Rain = 1, Storm = 2 };

} // namespace

// With this table a document may say "Storm" or 2 for the same member, and names must match in
// case. Mood has no table, so "Furious" is an error there while 2 loads.
ENG_ENUM_NAMES(Weather, Sunny, Rain, Storm);

namespace {

// A record nested in a component or an asset.
struct Stats {
  int hp = 0;
  float speed = 0;
  std::vector<std::string> tags;
  // A reference inside a record is resolved from the object that holds the component: "Sibling" in
  // the stats of Root's probe finds Root/Sibling.
  Ref<GameObject> anchor;
  // The names given here are the keys a document uses, and they also end up in error messages,
  // joined to the outer field, as in "LoaderProbe.stats.hp" or "LoaderProbe.squad[1].hp".
  void Reflect(Fields& fields) {
    fields.Field("hp", hp);
    fields.Field("speed", speed);
    fields.Field("tags", tags);
    fields.Field("anchor", anchor);
  }
};

// A data asset with a number, a list and a nested record. Documents start it with "type":
// "LoaderTuning", and a probe's tuning field names it by its resource path.
class LoaderTuning : public Asset {
  ENG_TYPE(LoaderTuning)
public:
  float gravity = 9.8f;
  std::vector<int> levels;
  Stats base;
  void Reflect(Fields& fields) override {
    fields.Field("gravity", gravity);
    fields.Field("levels", levels);
    fields.Field("base", base);
  }
};
ENG_REGISTER_ASSET(LoaderTuning);

// Has no fields of its own. It stands in for a valid asset of the wrong type, both when loaded
// directly and when a probe's tuning field points at it.
class LoaderOtherAsset : public Asset {
  ENG_TYPE(LoaderOtherAsset)
};
ENG_REGISTER_ASSET(LoaderOtherAsset);

class LoaderTarget : public Component {
  ENG_TYPE(LoaderTarget)
public:
  // Tells the copies apart in the documents: 5 on Child, 9 on the crate placed in the scene, 3 on
  // Lid and 4 on Nail.
  int id = 0;
  void Reflect(Fields& fields) override { fields.Field("id", id); }
};
ENG_REGISTER_COMPONENT(LoaderTarget);

// One field of every kind a document can set.
class LoaderProbe : public Component {
  ENG_TYPE(LoaderProbe)
public:
  // Construction and destruction keep the count of living probes, so a probe that a failed load
  // built and forgot shows up as a count above zero.
  LoaderProbe() { ++alive; }
  ~LoaderProbe() override { --alive; }

  bool flag = false;
  // A default other than zero, like the "none" of title, so a test can tell an absent field from
  // one that was set to zero or empty.
  int count = 7;
  // The narrowest number here: 255 loads, while 256 and -1 must be refused as out of range and not
  // wrapped to 0 and 255.
  uint8_t small = 0;
  float speed = 1.5f;
  std::string title = "none";
  Mood mood = Mood::Calm;
  Weather weather = Weather::Sunny;
  std::vector<Weather> forecast;
  Vec3 offset{0.f};
  Color tint;
  std::vector<int> marks;
  std::vector<std::string> words;
  // References are written as paths from the probe's own object: "Child" goes down, "." is the
  // object itself, ".." its parent, and "/Other/Deep" starts at the top of the document.
  Ref<GameObject> target;
  // The path still names an object; the loader then takes the component of this type from it, and
  // an object without one is an error.
  Ref<LoaderTarget> targetComponent;
  Ref<Component> anyComponent;
  Ref<GameObject> parent;
  Ref<GameObject> other;
  std::vector<Ref<GameObject>> friends;
  // Text that is checked as a path while loading: an absolute path, or one whose ".." steps climb
  // out of the resource folder, is an error.
  ResourcePath icon;
  Stats stats;
  std::vector<Stats> squad;
  // Filled from the path of a data asset; null in the document leaves it empty, while a path to a
  // missing file is an error.
  std::shared_ptr<LoaderTuning> tuning;

  // Every key a document may set is listed here; a key without an entry is reported as an unknown
  // field. The counters and awakeSawTarget are left out, so data cannot set them.
  void Reflect(Fields& fields) override {
    fields.Field("flag", flag);
    fields.Field("count", count);
    fields.Field("small", small);
    fields.Field("speed", speed);
    fields.Field("title", title);
    fields.Field("mood", mood);
    fields.Field("weather", weather);
    fields.Field("forecast", forecast);
    fields.Field("offset", offset);
    fields.Field("tint", tint);
    fields.Field("marks", marks);
    fields.Field("words", words);
    fields.Field("target", target);
    fields.Field("targetComponent", targetComponent);
    fields.Field("anyComponent", anyComponent);
    fields.Field("parent", parent);
    fields.Field("other", other);
    fields.Field("friends", friends);
    fields.Field("icon", icon);
    fields.Field("stats", stats);
    fields.Field("squad", squad);
    fields.Field("tuning", tuning);
  }
  void Awake() override {
    ++awakes;
    // Taken at the moment of waking, because looking at target after the load could not tell
    // whether it had been resolved before Awake or after it.
    awakeSawTarget = static_cast<bool>(target);
  }

  bool awakeSawTarget = false;
  static inline int awakes = 0;
  // Unlike awakes, this is not reset in SetUp: it has to come back to zero by itself, and TearDown
  // checks that it does.
  static inline int alive = 0;
};
ENG_REGISTER_COMPONENT(LoaderProbe);

class LoaderTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Resources::SetRoot(folder.Path());
    LoaderProbe::awakes = 0;
  }
  void TearDown() override {
    // Must come before the check below, so that the engine has let go of its objects by the time
    // the probes are counted.
    EngineTest::TearDown();
    EXPECT_EQ(LoaderProbe::alive, 0) << "every probe built is freed";
  }
  TempFolder folder;
};

// Four objects at the top: Root with every field set, Other as a target for paths from the top, a
// template with overrides, and a sleeper. Root, Child, the crate and the sleeper each hold a
// probe, and three of those four wake.
constexpr const char* FullScene = R"({"objects": [
  {"name": "Root", "tag": "Boss", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
   "components": [{"type": "LoaderProbe",
     "flag": true, "count": -42, "small": 255, "speed": 2.25, "title": "Hello", "mood": 2,
     "offset": [1.5, -2, 3], "tint": "#FF800040", "marks": [3, 1, 2], "words": ["a", "b"],
     "target": "Child", "targetComponent": "Child", "anyComponent": "Child", "parent": ".",
     "other": "/Other", "friends": ["Child", "/Other/Deep", "Child/.."], "icon": "Audio/hit",
     "stats": {"hp": 10, "speed": 0.5, "tags": ["x"], "anchor": "Sibling"},
     "squad": [{"hp": 1}, {"hp": 2, "anchor": "Child"}],
     "tuning": "Data/Tuning"}],
   "children": [
     {"name": "Child", "components": [
       {"type": "LoaderTarget", "id": 5},
       {"type": "LoaderProbe", "parent": "..", "other": "/Other/Deep", "target": "../Sibling",
        "tint": [0.5, 0.25, 1], "tuning": null}]},
     {"name": "Sibling"}]},
  {"name": "Other", "children": [{"name": "Deep"}]},
  {"template": "Templates/Crate", "name": "MyCrate", "position": [4, 5, 6],
   "components": [{"type": "LoaderTarget", "id": 9}], "children": [{"name": "Extra"}]},
  {"name": "Sleeper", "active": false, "components": [{"type": "LoaderProbe", "enabled": false}]}]})";

// Refers to its own root by the name "Crate" in "/Crate/Lid", which must still resolve when a
// scene renames the copy to MyCrate. It also pulls in a second template as its last child.
constexpr const char* CrateTemplate = R"({"name": "Crate", "tag": "Box",
  "components": [{"type": "LoaderProbe", "title": "crate", "target": "Lid", "other": "/Crate/Lid"}],
  "children": [{"name": "Lid", "components": [{"type": "LoaderTarget", "id": 3}]},
               {"template": "Templates/Nail"}]})";

constexpr const char* NailTemplate = R"({"name": "Nail", "components": [{"type": "LoaderTarget", "id": 4}]})";

// The base record leaves out speed and anchor, so those two keep the defaults from Stats.
constexpr const char* TuningAsset = R"({"type": "LoaderTuning", "gravity": 3.5, "levels": [1, 2],
  "base": {"hp": 100, "tags": ["tough"]}})";

// Finds an object by its path below the given one, and gives null when nothing is there. The given
// object itself must not be null.
GameObject* Child(GameObject* object, const char* path) {
  Transform* found = object->GetTransform().Find(path);
  return found ? &found->Owner() : nullptr;
}

TEST_F(LoaderTest, ASceneSetsEveryKindOfField) {
  folder.Write("Scenes/Full.json", FullScene);
  folder.Write("Templates/Crate.json", CrateTemplate);
  folder.Write("Templates/Nail.json", NailTemplate);
  folder.Write("Data/Tuning.json", TuningAsset);
  // A scene is asked for by its bare name, which stands for Scenes/Full.json. Everything after
  // this needs the scene, so a failure ends the test.
  ASSERT_TRUE(Engine::LoadSceneNow("Full"));

  GameObject* root = Engine::Find("Root");
  ASSERT_NE(root, nullptr);
  GameObject* child = Child(root, "Child");
  GameObject* sibling = Child(root, "Sibling");
  GameObject* other = Engine::Find("Other");
  GameObject* deep = Child(other, "Deep");
  ASSERT_TRUE(child && sibling && other && deep);

  EXPECT_EQ(root->Tag(), "Boss");
  const Transform& place = root->GetTransform();
  EXPECT_EQ(place.LocalPosition(), Vec3(1, 2, 3));
  // Compared with a tolerance, since the angle may come back from the transform with a rounding
  // error.
  EXPECT_NEAR(place.LocalEulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(place.LocalScale(), Vec3(2, 2, 2));

  const LoaderProbe* probe = root->GetComponent<LoaderProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->count, -42);
  EXPECT_EQ(probe->small, 255);
  EXPECT_FLOAT_EQ(probe->speed, 2.25f);
  EXPECT_EQ(probe->title, "Hello");
  // The document gives the number 2, the value of Furious.
  EXPECT_EQ(probe->mood, Mood::Furious);
  EXPECT_EQ(probe->offset, Vec3(1.5f, -2, 3));
  EXPECT_FLOAT_EQ(probe->tint.r, 1.f);
  // "#FF800040" is read as four pairs: FF is 255 and gives 1, 80 is 128 and gives about 0.502, 00
  // gives 0, and the last pair, 40, is 64 and gives an alpha of about 0.251.
  EXPECT_FLOAT_EQ(probe->tint.g, 128.f / 255.f);
  EXPECT_FLOAT_EQ(probe->tint.b, 0.f);
  EXPECT_FLOAT_EQ(probe->tint.a, 64.f / 255.f);
  EXPECT_THAT(probe->marks, ElementsAre(3, 1, 2));
  EXPECT_THAT(probe->words, ElementsAre("a", "b"));
  EXPECT_EQ(probe->target.Get(), child);
  EXPECT_EQ(probe->targetComponent.Get(), child->GetComponent<LoaderTarget>());
  // Any component would fit this field. Child has a LoaderTarget and a LoaderProbe, and the one
  // listed first in the document is taken.
  EXPECT_EQ(probe->anyComponent.Get(), static_cast<Component*>(child->GetComponent<LoaderTarget>()));
  EXPECT_EQ(probe->parent.Get(), root);
  EXPECT_EQ(probe->other.Get(), other);
  ASSERT_EQ(probe->friends.size(), 3u);
  EXPECT_EQ(probe->friends[0].Get(), child);
  EXPECT_EQ(probe->friends[1].Get(), deep);
  // "Child/.." goes down one step and back up, so it ends at Root itself.
  EXPECT_EQ(probe->friends[2].Get(), root);
  EXPECT_EQ(probe->icon.path, "Audio/hit");
  EXPECT_EQ(probe->stats.hp, 10);
  EXPECT_FLOAT_EQ(probe->stats.speed, 0.5f);
  EXPECT_THAT(probe->stats.tags, ElementsAre("x"));
  EXPECT_EQ(probe->stats.anchor.Get(), sibling);
  ASSERT_EQ(probe->squad.size(), 2u);
  EXPECT_EQ(probe->squad[0].hp, 1);
  // The first record gives no anchor, so its reference must stay empty and not pick up the one
  // from the second record.
  EXPECT_FALSE(probe->squad[0].anchor);
  EXPECT_EQ(probe->squad[1].anchor.Get(), child);
  ASSERT_NE(probe->tuning, nullptr);
  EXPECT_FLOAT_EQ(probe->tuning->gravity, 3.5f);
  EXPECT_THAT(probe->tuning->levels, ElementsAre(1, 2));
  EXPECT_EQ(probe->tuning->base.hp, 100);
  // The asset's name is the last part of its path, "Data/Tuning".
  EXPECT_EQ(probe->tuning->Name(), "Tuning");
  EXPECT_TRUE(probe->awakeSawTarget) << "references are resolved before anything wakes";

  const LoaderProbe* childProbe = child->GetComponent<LoaderProbe>();
  ASSERT_NE(childProbe, nullptr);
  EXPECT_EQ(childProbe->parent.Get(), root);
  EXPECT_EQ(childProbe->other.Get(), deep);
  EXPECT_EQ(childProbe->target.Get(), sibling);
  // Three numbers set red, green and blue, and alpha is then 1.
  EXPECT_EQ(childProbe->tint, (Color{0.5f, 0.25f, 1.f, 1.f}));
  EXPECT_EQ(childProbe->count, 7) << "absent fields keep their defaults";
  EXPECT_EQ(childProbe->title, "none");
  EXPECT_EQ(childProbe->tuning, nullptr);

  GameObject* sleeper = Engine::Find("Sleeper");
  EXPECT_EQ(sleeper, nullptr) << "an inactive object is not found";
  EXPECT_EQ(LoaderProbe::awakes, 3) << "Root, Child and the crate wake; the sleeper does not";
}

TEST_F(LoaderTest, ATemplateInASceneIsCopiedAndOverridden) {
  folder.Write("Scenes/Full.json", FullScene);
  folder.Write("Templates/Crate.json", CrateTemplate);
  folder.Write("Templates/Nail.json", NailTemplate);
  folder.Write("Data/Tuning.json", TuningAsset);
  ASSERT_TRUE(Engine::LoadSceneNow("Full"));

  GameObject* crate = Engine::Find("MyCrate");
  ASSERT_NE(crate, nullptr);
  // The name given in the scene replaces the template's name, while the tag, which the scene
  // leaves out, stays "Box".
  EXPECT_EQ(Engine::Find("Crate"), nullptr);
  EXPECT_EQ(crate->Tag(), "Box");
  EXPECT_EQ(crate->GetTransform().LocalPosition(), Vec3(4, 5, 6));
  // Lid and Nail come from the template, and the scene's own child is added after them, so Extra
  // is third.
  ASSERT_EQ(crate->GetTransform().ChildCount(), 3);
  EXPECT_EQ(crate->GetTransform().GetChild(0)->Owner().Name(), "Lid");
  EXPECT_EQ(crate->GetTransform().GetChild(1)->Owner().Name(), "Nail");
  EXPECT_EQ(crate->GetTransform().GetChild(2)->Owner().Name(), "Extra");
  EXPECT_EQ(Child(crate, "Nail")->GetComponent<LoaderTarget>()->id, 4);

  const LoaderProbe* probe = crate->GetComponent<LoaderProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->title, "crate");
  EXPECT_EQ(probe->target.Get(), Child(crate, "Lid"));
  EXPECT_EQ(probe->other.Get(), Child(crate, "Lid")) << "'/' in a template starts at the template's root";
  std::vector<int> ids;
  for (const LoaderTarget* target : crate->GetComponents<LoaderTarget>())
    ids.push_back(target->id);
  // The LoaderTarget from the scene joins the probe from the template on the same object. The ids
  // 3 and 4 sit on the children and must not show up, as GetComponents looks at this object alone.
  EXPECT_THAT(ids, ElementsAre(9));
}

TEST_F(LoaderTest, ASleepingObjectKeepsItsDisabledComponentForLater) {
  folder.Write("Scenes/Sleep.json", R"({"objects": [{"name": "Sleeper", "active": false,
    "components": [{"type": "LoaderProbe", "enabled": false}, {"type": "Recorder"}]}]})");
  ASSERT_TRUE(Engine::LoadSceneNow("Sleep"));
  // Find passes over inactive objects, so the sleeper is taken from the list of root objects.
  ASSERT_EQ(Engine::RootObjects().size(), 1u);
  GameObject* sleeper = Engine::RootObjects()[0];
  EXPECT_FALSE(sleeper->ActiveSelf());
  EXPECT_EQ(LoaderProbe::awakes, 0);
  // Waking sends Awake to the probe even though it is disabled, and the probe stays disabled. The
  // recorder beside it is enabled and gets OnEnable as well.
  sleeper->SetActive(true);
  EXPECT_EQ(LoaderProbe::awakes, 1);
  EXPECT_FALSE(sleeper->GetComponent<LoaderProbe>()->Enabled());
  EXPECT_THAT(Journal(), ElementsAre("Sleeper.Awake", "Sleeper.OnEnable"));
}

TEST_F(LoaderTest, InstantiateWakesTheCopyAtOnce) {
  folder.Write("Templates/Crate.json", CrateTemplate);
  folder.Write("Templates/Nail.json", NailTemplate);
  EXPECT_TRUE(Loader::TemplateExists("Templates/Crate"));
  EXPECT_FALSE(Loader::TemplateExists("Templates/Barrel"));
  // A path that leaves the resource folder is answered with a plain no.
  EXPECT_FALSE(Loader::TemplateExists("../Templates/Crate"));

  GameObject* first = Loader::Instantiate("Templates/Crate");
  ASSERT_NE(first, nullptr);
  // The copy's Awake has run by the time Instantiate returns, without a Step.
  EXPECT_EQ(LoaderProbe::awakes, 1);
  EXPECT_EQ(Engine::FindObjectOfType<LoaderProbe>(), first->GetComponent<LoaderProbe>());
  GameObject* second = Loader::Instantiate("Templates/Crate", &first->GetTransform());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->GetTransform().Parent(), &first->GetTransform());
  // The second copy hangs below the first, so there are now two objects named Lid in the tree; the
  // reference must lead to the one in its own copy.
  EXPECT_EQ(second->GetComponent<LoaderProbe>()->target.Get(), Child(second, "Lid")) << "each copy its own";
  EXPECT_EQ(LoaderProbe::awakes, 2);
}

TEST_F(LoaderTest, BuildTemplateLeavesTheCopyAsleep) {
  folder.Write("Templates/Crate.json", CrateTemplate);
  folder.Write("Templates/Nail.json", NailTemplate);
  std::string error;
  // Builds and resolves like Instantiate, but stops before waking and hands the message back
  // through error.
  GameObject* crate = Loader::BuildTemplate("Templates/Crate", error);
  ASSERT_NE(crate, nullptr) << error;
  EXPECT_EQ(crate->GetComponent<LoaderProbe>()->target.Get(), Child(crate, "Lid")) << "references resolved";
  EXPECT_EQ(LoaderProbe::awakes, 0);
  EXPECT_EQ(Engine::FindObjectOfType<LoaderProbe>(), nullptr) << "an unwoken copy is not in the scene";
  // The copy is not part of the scene, so the test gets rid of it by hand. Destroying it must not
  // wake it on the way.
  Engine::DestroyImmediate(crate);
  EXPECT_EQ(LoaderProbe::awakes, 0);

  EXPECT_EQ(Loader::BuildTemplate("Templates/Barrel", error), nullptr);
  // A missing template gives null with an empty message, so a caller can tell it from a broken
  // one, which gives null with a reason.
  EXPECT_EQ(error, "");
  folder.Write("Templates/Broken.json",
               R"({"name": "Broken", "components": [{"type": "LoaderProbe", "count": "x"}]})");
  EXPECT_EQ(Loader::BuildTemplate("Templates/Broken", error), nullptr);
  // The full shape of a message: the file, the path of the object inside it, the component with
  // its field, and after that the reason.
  EXPECT_THAT(error, HasSubstr("Templates/Broken: Broken: LoaderProbe.count: "));
}

TEST_F(LoaderTest, AWatcherHearsEveryResourcePathWithWhereItWasRead) {
  folder.Write("Templates/Crate.json",
               R"({"name": "Crate", "components": [{"type": "LoaderProbe", "icon": ""}],
    "children": [{"name": "Lid", "components": [{"type": "LoaderProbe", "icon": "Textures/Lid"}]}]})");
  std::vector<std::string> heard;
  // The watcher stays in place for every later load and captures the local list by reference.
  WatchResourcePaths([&](const LoadContext& where, const std::string& path) {
    heard.push_back(where.Where() + " " + path);
  });
  std::string error;
  GameObject* crate = Loader::BuildTemplate("Templates/Crate", error);
  // Taken out before the ASSERT below, which may leave the test early; otherwise later loads would
  // write to a list that no longer exists.
  WatchResourcePaths(nullptr);
  ASSERT_NE(crate, nullptr) << error;
  Engine::DestroyImmediate(crate);
  // The crate's own icon is an empty text and is not reported, so only the one on Lid is heard.
  EXPECT_THAT(heard, ElementsAre("Templates/Crate: Crate/Lid: LoaderProbe.icon Textures/Lid"));
}

TEST_F(LoaderTest, InstantiatingUnderASleepingParentWakesOnActivation) {
  folder.Write("Templates/Crate.json", CrateTemplate);
  folder.Write("Templates/Nail.json", NailTemplate);
  GameObject* shelf = Engine::CreateObject("Shelf");
  shelf->SetActive(false);
  // The copy is built under a parent that sleeps, so its waking is put off; switching the shelf on
  // later then sends the one Awake.
  ASSERT_NE(Loader::Instantiate("Templates/Crate", &shelf->GetTransform()), nullptr);
  EXPECT_EQ(LoaderProbe::awakes, 0);
  shelf->SetActive(true);
  EXPECT_EQ(LoaderProbe::awakes, 1);
}

TEST_F(LoaderTest, InstantiatingAMissingOrBrokenTemplateGivesNothing) {
  // The probe on the root is fine and the one on the child is broken, so the load fails with
  // something already built that has to be thrown away.
  folder.Write("Templates/Broken.json", R"({"name": "Broken", "components": [{"type": "LoaderProbe"}],
    "children": [{"name": "Part", "components": [{"type": "LoaderProbe", "count": "many"}]}]})");
  LogCapture log;
  EXPECT_EQ(Loader::Instantiate("Templates/Missing"), nullptr);
  EXPECT_TRUE(log.Lines().empty()) << "a missing template is not an error";

  EXPECT_EQ(Loader::Instantiate("Templates/Broken"), nullptr);
  // One broken template gives one line in the log, and that line alone must carry the file, the
  // object and the field.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("Templates/Broken"));
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("Broken/Part"));
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("LoaderProbe.count"));
  EXPECT_TRUE(Engine::RootObjects().empty());
  EXPECT_EQ(LoaderProbe::awakes, 0);
  // Destroyed objects are freed during a frame, so the count of living probes is checked only
  // after one.
  Engine::Step(0.02);
  EXPECT_EQ(LoaderProbe::alive, 0);
}

TEST_F(LoaderTest, EachDataAssetLoadIsAFreshCopy) {
  folder.Write("Data/Tuning.json", TuningAsset);
  std::string error;
  std::shared_ptr<Asset> first = Loader::LoadAsset("Data/Tuning", error);
  EXPECT_EQ(error, "");
  // The typed form needs no error argument. It returns null if the asset is of another type, as
  // the last check of this test shows.
  auto second = Loader::LoadAsset<LoaderTuning>("Data/Tuning");
  auto typedFirst = std::dynamic_pointer_cast<LoaderTuning>(first);
  ASSERT_TRUE(typedFirst && second);
  EXPECT_NE(typedFirst, second);
  // Changes the first copy in both a plain field and a list. The copy loaded before the change and
  // the ones loaded after it must still hold 3.5 and two levels, so no copy shares its data with
  // another.
  typedFirst->gravity = -1;
  typedFirst->levels.push_back(99);
  EXPECT_FLOAT_EQ(second->gravity, 3.5f);
  EXPECT_FLOAT_EQ(Loader::LoadAsset<LoaderTuning>("Data/Tuning")->gravity, 3.5f);
  EXPECT_THAT(Loader::LoadAsset<LoaderTuning>("Data/Tuning")->levels, ElementsAre(1, 2));
  EXPECT_EQ(Loader::LoadAsset<LoaderOtherAsset>("Data/Tuning"), nullptr) << "asked as the wrong type";
}

TEST_F(LoaderTest, DataAssetErrors) {
  folder.Write("Data/Broken.json", R"({"type": "LoaderTuning", "wind": 3})");
  folder.Write("Data/Nameless.json", R"({"gravity": 3})");
  folder.Write("Data/Stranger.json", R"({"type": "NoSuchAsset"})");
  folder.Write("Data/Garbage.json", "\x01\x02 not json");
  struct Case {
    const char* path;
    std::vector<std::string> says; // empty: missing, which is no error
  };
  for (const Case& c :
       {Case{"Data/Missing", {}}, Case{"Data/Broken", {"Data/Broken", "LoaderTuning.wind", "unknown field"}},
        Case{"Data/Nameless", {"Data/Nameless", "type"}},
        Case{"Data/Stranger", {"Data/Stranger", "NoSuchAsset"}},
        Case{"Data/Garbage", {"Data/Garbage", "not valid JSON"}}, Case{"/Data/Tuning", {"absolute"}},
        Case{"Data/../Tuning", {"leaves the resource folder"}}}) {
    SCOPED_TRACE(c.path);
    // Starts out filled, so the empty text expected for a missing file proves that LoadAsset
    // clears the message and does not merely leave it alone.
    std::string error = "stale";
    EXPECT_EQ(Loader::LoadAsset(c.path, error), nullptr);
    if (c.says.empty()) {
      EXPECT_EQ(error, "");
    }
    for (const std::string& part : c.says)
      EXPECT_THAT(error, HasSubstr(part));
  }
}

// A scene whose object Root/Child holds a probe with the given fields.
std::string ProbeScene(const std::string& fields) {
  // The fields are pasted in as they stand after a comma, so they must hold at least one member,
  // such as "count": 1.5. Root/Other has no components, which the case about a missing
  // LoaderTarget relies on.
  return R"({"objects": [{"name": "Root", "children": [
    {"name": "Child", "components": [{"type": "LoaderProbe", )" +
         fields + R"(}]}, {"name": "Other"}]}]})";
}

TEST_F(LoaderTest, AnEnumWithANamesTableTakesAMemberNameOrANumber) {
  struct Case {
    const char* what;
    std::string fields;
    // Expected after loading; a case that does not set the field expects the default, Sunny.
    Weather weather;
    std::vector<Weather> forecast;
  };
  const std::vector<Case> cases = {
      {"name", R"("weather": "Storm")", Weather::Storm, {}},
      {"number", R"("weather": 2)", Weather::Storm, {}},
      {"another name", R"("weather": "Rain")", Weather::Rain, {}},
      {"names and numbers mixed in a list",
       R"("forecast": ["Rain", 0, "Storm"])",
       Weather::Sunny,
       {Weather::Rain, Weather::Sunny, Weather::Storm}},
  };
  // Must stay a reference: the file name below is worked out from where the case sits in the list,
  // and a copy would sit elsewhere.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string scene =
        "Named" + std::to_string(&c - cases.data()); // one file each: documents are cached
    folder.Write("Scenes/" + scene + ".json", ProbeScene(c.fields));
    std::string error;
    // Builds the objects without making them the active scene, so the test holds them itself and
    // destroys the root at the end of each pass.
    const std::vector<GameObject*> roots = Loader::BuildScene(scene, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(roots.size(), 1u);
    const LoaderProbe* probe = Child(roots[0], "Child")->GetComponent<LoaderProbe>();
    EXPECT_EQ(probe->weather, c.weather);
    EXPECT_EQ(probe->forecast, c.forecast);
    Engine::DestroyImmediate(roots[0]);
  }
}

// An object named Root holding a chain of objects the given number of levels deep; the deepest
// one takes the extra members.
std::string NestedObject(int levels, const std::string& deepest = "") {
  // Opens one list and one object per level and closes them in a second loop, with the extra text
  // placed in the innermost object just before its brace closes. Two levels give Root/Level/Level,
  // three objects in all.
  std::string object = R"({"name": "Root")";
  for (int i = 0; i < levels; ++i)
    object += R"(, "children": [{"name": "Level")";
  object += deepest;
  for (int i = 0; i < levels; ++i)
    object += "}]";
  return object + "}";
}

// With 40 levels the brackets nest 3 + 2 * 40 = 83 deep, below the limit of 128 for a document, so
// the limit of 32 for objects is the one that is hit. With 10000 levels the document's limit comes
// first.
std::string NestedScene(int levels) { return R"({"objects": [)" + NestedObject(levels) + "]}"; }

// A scene whose object Root/Spawn is a copy of a template.
std::string TemplateScene(const std::string& path) {
  return R"({"objects": [{"name": "Root", "children": [{"name": "Spawn", "template": ")" + path + R"("}]}]})";
}

struct ErrorCase {
  // Also turned into the test's name, so it must be made of letters, digits and spaces and differ
  // from the others.
  const char* what;
  std::string scene;                        // Scenes/Bad.json
  std::map<std::string, std::string> files; // more files next to it
  // Every part must appear somewhere in the message; their order and the words between them are
  // left open.
  std::vector<std::string> says;            // parts of the error
};

std::vector<ErrorCase> ErrorCases() {
  const std::vector<std::string> child = {"Scenes/Bad", "Root/Child"};
  // Takes the common parts by value and adds to its own copy, so child stays the same for each
  // case that uses it.
  auto with = [](std::vector<std::string> base, std::initializer_list<std::string> more) {
    base.insert(base.end(), more);
    return base;
  };
  // Each case breaks one thing and names what the message must show. The two templates with 20
  // levels each are within the limit of 32 alone, but Spawn is the second object down, the upper
  // one reaches 22 and the lower one 42, so the depth must be carried on through templates. An
  // overlong enum name is cut to 40 letters and three dots, so bad data cannot flood the message.
  return {
      {"unknown component type",
       R"({"objects": [{"name": "Root", "children": [{"name": "Child", "components": [{"type": "Nope"}]}]}]})",
       {},
       with(child, {"Nope", "unknown component type"})},
      {"unknown field", ProbeScene(R"("bogus": 1)"), {}, with(child, {"LoaderProbe.bogus", "unknown field"})},
      {"text for a number",
       ProbeScene(R"("count": "three")"),
       {},
       with(child, {"LoaderProbe.count", "whole number"})},
      {"fraction for a whole number", ProbeScene(R"("count": 1.5)"), {}, with(child, {"LoaderProbe.count"})},
      {"number for a flag",
       ProbeScene(R"("flag": 1)"),
       {},
       with(child, {"LoaderProbe.flag", "true or false"})},
      {"number for text", ProbeScene(R"("title": 5)"), {}, with(child, {"LoaderProbe.title", "text"})},
      {"text for a float",
       ProbeScene(R"("speed": "fast")"),
       {},
       with(child, {"LoaderProbe.speed", "number"})},
      {"short vector",
       ProbeScene(R"("offset": [1, 2])"),
       {},
       with(child, {"LoaderProbe.offset", "3 numbers"})},
      {"bad colour", ProbeScene(R"("tint": "#GG0000")"), {}, with(child, {"LoaderProbe.tint", "colour"})},
      {"short colour", ProbeScene(R"("tint": "#FFF")"), {}, with(child, {"LoaderProbe.tint", "colour"})},
      {"int too big",
       ProbeScene(R"("count": 5000000000)"),
       {},
       with(child, {"LoaderProbe.count", "out of range"})},
      {"int too small",
       ProbeScene(R"("count": -5000000000)"),
       {},
       with(child, {"LoaderProbe.count", "out of range"})},
      {"byte below zero",
       ProbeScene(R"("small": -1)"),
       {},
       with(child, {"LoaderProbe.small", "out of range"})},
      {"byte too big", ProbeScene(R"("small": 256)"), {}, with(child, {"LoaderProbe.small", "out of range"})},
      {"enum too big", ProbeScene(R"("mood": 300)"), {}, with(child, {"LoaderProbe.mood", "out of range"})},
      {"enum as text", ProbeScene(R"("mood": "Furious")"), {}, with(child, {"LoaderProbe.mood"})},
      {"unknown enum name",
       ProbeScene(R"("weather": "Hail")"),
       {},
       with(child, {"LoaderProbe.weather", "unknown value \"Hail\" of Weather"})},
      {"enum name in the wrong case",
       ProbeScene(R"("weather": "storm")"),
       {},
       with(child, {"LoaderProbe.weather", "unknown value \"storm\" of Weather"})},
      {"huge enum name is cut short",
       ProbeScene(R"("weather": ")" + std::string(5000, 'x') + "\""),
       {},
       with(child, {"LoaderProbe.weather", "unknown value \"" + std::string(40, 'x') + "...\" of Weather"})},
      {"flag for a named enum",
       ProbeScene(R"("weather": true)"),
       {},
       with(child, {"LoaderProbe.weather", "expected a name of Weather or a whole number"})},
      {"fraction for a named enum",
       ProbeScene(R"("weather": 1.5)"),
       {},
       with(child, {"LoaderProbe.weather", "expected a name of Weather or a whole number"})},
      {"named enum out of range",
       ProbeScene(R"("weather": 300)"),
       {},
       with(child, {"LoaderProbe.weather", "out of range"})},
      {"unknown enum name in a list",
       ProbeScene(R"("forecast": ["Rain", "Fog"])"),
       {},
       with(child, {"LoaderProbe.forecast[1]", "unknown value \"Fog\" of Weather"})},
      {"not a list", ProbeScene(R"("marks": 3)"), {}, with(child, {"LoaderProbe.marks", "list"})},
      {"bad list item", ProbeScene(R"("marks": [1, "x"])"), {}, with(child, {"LoaderProbe.marks[1]"})},
      {"bad record field", ProbeScene(R"("stats": {"hp": "x"})"), {}, with(child, {"LoaderProbe.stats.hp"})},
      {"unknown record field",
       ProbeScene(R"("stats": {"mana": 1})"),
       {},
       with(child, {"LoaderProbe.stats.mana", "unknown field"})},
      {"record not an object", ProbeScene(R"("stats": 4)"), {}, with(child, {"LoaderProbe.stats", "object"})},
      {"bad record in a list",
       ProbeScene(R"("squad": [{"hp": 1}, {"hp": true}])"),
       {},
       with(child, {"LoaderProbe.squad[1].hp"})},
      {"unresolved reference",
       ProbeScene(R"("target": "Nowhere")"),
       {},
       with(child, {"LoaderProbe.target", "Nowhere", "does not resolve"})},
      {"unresolved reference in a record",
       ProbeScene(R"("stats": {"anchor": "Nope"})"),
       {},
       with(child, {"LoaderProbe.stats.anchor", "does not resolve"})},
      {"unresolved reference in a list",
       ProbeScene(R"("friends": ["..", "../Gone"])"),
       {},
       with(child, {"LoaderProbe.friends[1]", "../Gone"})},
      {"reference above the top",
       ProbeScene(R"("parent": "../..")"),
       {},
       with(child, {"LoaderProbe.parent", "does not resolve"})},
      {"unknown root",
       ProbeScene(R"("other": "/Nobody/Other")"),
       {},
       with(child, {"LoaderProbe.other", "does not resolve"})},
      {"reference to an object without the component",
       ProbeScene(R"("targetComponent": "/Root/Other")"),
       {},
       with(child, {"LoaderProbe.targetComponent", "has no LoaderTarget"})},
      {"reference not text",
       ProbeScene(R"("target": 3)"),
       {},
       with(child, {"LoaderProbe.target", "reference"})},
      {"absolute resource path",
       ProbeScene(R"("icon": "/etc/passwd")"),
       {},
       with(child, {"LoaderProbe.icon", "absolute"})},
      {"resource path leaving the folder",
       ProbeScene(R"("icon": "Audio/../../secret")"),
       {},
       with(child, {"LoaderProbe.icon", "leaves the resource folder"})},
      {"missing data asset",
       ProbeScene(R"("tuning": "Data/Missing")"),
       {},
       with(child, {"LoaderProbe.tuning", "Data/Missing", "does not exist"})},
      {"data asset of another type",
       ProbeScene(R"("tuning": "Data/Other")"),
       {{"Data/Other.json", R"({"type": "LoaderOtherAsset"})"}},
       with(child, {"LoaderProbe.tuning", "is not a LoaderTuning"})},
      {"broken data asset",
       ProbeScene(R"("tuning": "Data/Broken")"),
       {{"Data/Broken.json", R"({"type": "LoaderTuning", "base": {"hp": "lots"}})"}},
       with(child, {"LoaderProbe.tuning", "Data/Broken", "LoaderTuning.base.hp"})},
      {"data asset path leaving the folder",
       ProbeScene(R"("tuning": "../Data/Tuning")"),
       {},
       with(child, {"LoaderProbe.tuning", "leaves the resource folder"})},
      {"missing template",
       TemplateScene("Templates/Missing"),
       {},
       {"Scenes/Bad", "Root/Spawn", "template", "Templates/Missing", "does not exist"}},
      {"absolute template path",
       TemplateScene("/tmp/Templates/Crate"),
       {},
       {"Scenes/Bad", "Root/Spawn", "template", "absolute"}},
      {"template path leaving the folder",
       TemplateScene("Templates/../../Crate"),
       {},
       {"Scenes/Bad", "Root/Spawn", "template", "leaves the resource folder"}},
      {"template that includes itself",
       TemplateScene("Templates/Loop"),
       {{"Templates/Loop.json",
         R"({"name": "Loop", "components": [{"type": "LoaderProbe"}],
             "children": [{"name": "Again", "template": "Templates/Loop"}]})"}},
       {"Templates/Loop", "Loop/Again", "template", "too deep"}},
      {"template that is not JSON",
       TemplateScene("Templates/Garbage"),
       {{"Templates/Garbage.json", "{not json"}},
       {"Scenes/Bad", "Root/Spawn", "template", "Templates/Garbage", "not valid JSON"}},
      {"error inside a template",
       TemplateScene("Templates/Faulty"),
       {{"Templates/Faulty.json", R"({"name": "Faulty", "children": [{"name": "Part",
           "components": [{"type": "LoaderProbe", "count": "x"}]}]})"}},
       {"Templates/Faulty", "Faulty/Part", "LoaderProbe.count"}},
      {"unresolved reference inside a template",
       TemplateScene("Templates/Dangling"),
       {{"Templates/Dangling.json",
         R"({"name": "Dangling", "components": [{"type": "LoaderProbe", "target": "/Root"}]})"}},
       {"Templates/Dangling", "Dangling", "LoaderProbe.target", "does not resolve"}},
      {"error after a template",
       R"({"objects": [{"name": "Root", "children": [{"name": "Spawn",
         "template": "Templates/Fine", "components": [{"type": "LoaderProbe", "small": 1000}]}]}]})",
       {{"Templates/Fine.json", R"({"name": "Fine", "components": [{"type": "LoaderProbe"}]})"}},
       {"Scenes/Bad", "Root/Spawn", "LoaderProbe.small"}},
      {"number too large for a double",
       R"({"objects": [{"name": "Root", "position": [1e400, 0, 0]}]})",
       {},
       {"Scenes/Bad", "not valid JSON", "1e400"}},
      {"number too large for a double in a template",
       TemplateScene("Templates/Huge"),
       {{"Templates/Huge.json", R"({"name": "Huge", "scale": [1, 1, -1e999]})"}},
       {"Scenes/Bad", "Root/Spawn", "template", "Templates/Huge", "1e999"}},
      {"objects nested too deep", NestedScene(40), {}, {"Scenes/Bad", "Level/Level", "nest deeper than 32"}},
      {"objects nested too deep through templates",
       TemplateScene("Templates/Upper"),
       {{"Templates/Upper.json", NestedObject(20, R"(, "template": "Templates/Lower")")},
        {"Templates/Lower.json", NestedObject(20)}},
       {"Templates/Lower", "Level/Level", "nest deeper than 32"}},
      {"document nested ten thousand levels deep",
       NestedScene(10000),
       {},
       {"Scenes/Bad", "nested deeper than 128 levels"}},
      {"text too long",
       ProbeScene(R"("title": ")" + std::string(20000, 'x') + "\""),
       {},
       with(child, {"LoaderProbe.title", "20000 bytes", "limit"})},
      {"scene that is not JSON", R"({"objects": [)", {}, {"Scenes/Bad", "not valid JSON"}},
      {"scene of binary bytes", std::string("\x00\xff\xfe\x01", 4), {}, {"Scenes/Bad", "not valid JSON"}},
      {"scene that is a list", "[1, 2]", {}, {"Scenes/Bad", "objects"}},
      {"scene object that is not an object",
       R"({"objects": [{"name": "Root"}, 3]})",
       {},
       {"Scenes/Bad", "object"}},
      {"unknown object member",
       R"({"objects": [{"name": "Root", "colour": "red"}]})",
       {},
       {"Scenes/Bad", "Root", "colour", "unknown member"}},
      {"component without a type",
       R"({"objects": [{"name": "Root", "components": [{"count": 1}]}]})",
       {},
       {"Scenes/Bad", "Root", "components", "type"}},
      {"enabled not a flag", ProbeScene(R"("enabled": "yes")"), {}, with(child, {"LoaderProbe.enabled"})},
      {"bad position",
       R"({"objects": [{"name": "Root", "position": [1]}]})",
       {},
       {"Scenes/Bad", "Root", "position"}},
      {"children not a list",
       R"({"objects": [{"name": "Root", "children": {}}]})",
       {},
       {"Scenes/Bad", "Root", "children", "list"}},
  };
}

class LoadErrorTest : public LoaderTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LoadErrorTest, NamesTheFileTheObjectAndTheFieldAndLeavesTheOldSceneRunning) {
  const ErrorCase& c = GetParam();
  // A small working scene that runs before the broken one is tried; its recorder shows at the end
  // whether it is still being updated.
  folder.Write("Scenes/Good.json",
               R"({"objects": [{"name": "GoodRoot", "components": [{"type": "Recorder"}]}]})");
  folder.Write("Scenes/Bad.json", c.scene);
  // Written before the first attempt to load the broken scene, since the templates and data assets
  // it names are read during that load.
  for (const auto& [path, text] : c.files)
    folder.Write(path, text);
  ASSERT_TRUE(Engine::LoadSceneNow("Good"));
  // A handle, so it reads empty if the failed load destroyed the old scene's object, even if an
  // object of the same name were built again.
  Ref<GameObject> good(Engine::Find("GoodRoot"));
  RunWideState::ResetAll();

  std::string error;
  // An empty list means that the scene was not built; the reason comes back in error.
  EXPECT_TRUE(Loader::BuildScene("Bad", error).empty());
  for (const std::string& part : c.says)
    EXPECT_THAT(error, HasSubstr(part));
  // What the error screen shows: the first broken file (the scene, or a data asset it names) and
  // the message about it, down to the template, object and field where it broke.
  EXPECT_FALSE(Loader::FirstBroken().empty());
  EXPECT_FALSE(Loader::FirstBrokenReason().empty());
  // The reason must be found inside the message, but the message may hold more around it, such as
  // the place in the scene that named a broken data asset.
  EXPECT_THAT(error, HasSubstr(Loader::FirstBrokenReason()));

  LogCapture log;
  // The same scene fails a second time, now through the engine, which must log the same message as
  // the loader gave before, so a repeated load has to describe the error in the same words.
  EXPECT_FALSE(Engine::LoadSceneNow("Bad"));
  ASSERT_EQ(log.Count(LogLevel::Error, "scene Bad not loaded"), 1);
  EXPECT_THAT(log.Lines().back().text, HasSubstr(error));
  EXPECT_EQ(Engine::ActiveSceneName(), "Good");
  EXPECT_TRUE(good);
  ASSERT_EQ(Engine::RootObjects().size(), 1u) << "nothing of the broken scene stays behind";
  // Many of the broken scenes contain probes that are fine; none of them may wake, because nothing
  // is woken until the whole scene has been built.
  EXPECT_EQ(LoaderProbe::awakes, 0);
  // Does two jobs: it frees what the failed loads left to be freed, which the next line counts,
  // and it runs one frame of the old scene, which must give GoodRoot exactly one update.
  Engine::Step(0.02);
  EXPECT_EQ(LoaderProbe::alive, 0);
  EXPECT_EQ(JournalOf("GoodRoot.Update").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadErrorTest, ::testing::ValuesIn(ErrorCases()),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) {
                           std::string name;
                           // True at the start and after each space, so the next letter is made a
                           // capital: "int too big" becomes "IntTooBig". Spaces are dropped
                           // because test names may not contain them.
                           bool upper = true;
                           for (char c : std::string(info.param.what)) {
                             if (c == ' ') {
                               upper = true;
                               continue;
                             }
                             // Letters inside a word are kept as they are, so "scene that is not
                             // JSON" ends in "JSON".
                             name += upper ? static_cast<char>(std::toupper(c)) : c;
                             upper = false;
                           }
                           return name;
                         });

} // namespace
