// Finding objects among the loaded ones, and scene loads: what they destroy, what survives them,
// and when a deferred load happens.

#include "EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <gmock/gmock.h>

#include <functional>
#include <string_view>

using namespace eng;
using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Checks lookups by type, name and tag against the objects that are alive and active, then checks
// what a scene load does to that set. The lookup tests build a few objects by hand, change one
// thing and search again, so that an answer kept from an earlier search would show up as stale.
// The load tests write small scene files to a temporary folder, load them by name and judge the
// outcome by Ref handles, which turn false once their object is destroyed, by the engine's own
// scene state, and by the journal that Recorder components write. Journal entries pile up in call
// order, so several tests clear it just before the step they examine.
class Marker : public Component {
  ENG_TYPE(SceneMarker)
};

// A search for Marker must return this type too, while a search for this type must pass over a
// plain Marker.
class SpecialMarker : public Marker {
  ENG_TYPE(SceneSpecialMarker)
};

class FindTest : public EngineTest {};

// Loads a scene at once from its first Update, pulling the floor from under itself.
class LoadsNowInUpdate : public Recorder {
  ENG_TYPE(LoadsNowInUpdate)
public:
  void Update() override {
    Recorder::Update();
    // The flag drops before the load begins, so a further Update would not load again.
    if (std::exchange(first, false))
      loaded = Engine::LoadSceneNow("Second");
    // OnDestroy has already run for this component when the load succeeded, yet it and its owner
    // must stay readable until Update returns. Going through Owner() here exercises exactly that.
    Note(Owner().Name() + ".StillRunning");
  }
  bool first = true;
  bool loaded = false;
};

// Five markers cover the ways to be in or out of a search: active, switched off itself, switched
// off through its parent, destroyed, and active with a derived type. Results are expected in
// creation order, which is why ElementsAre can be used.
TEST_F(FindTest, FindingByTypeSkipsSleepingAndDestroyedObjects) {
  GameObject* awake = Engine::CreateObject("Awake");
  Marker* found = awake->AddComponent<Marker>();
  GameObject* asleep = Engine::CreateObject("Asleep");
  asleep->AddComponent<Marker>();
  asleep->SetActive(false);
  GameObject* parent = Engine::CreateObject("SleepingParent");
  GameObject* child = Engine::CreateObject("ChildOfSleeper");
  child->GetTransform().SetParent(&parent->GetTransform());
  child->AddComponent<Marker>();
  // The child's own switch stays on; it drops out of the search because an ancestor is off.
  parent->SetActive(false);
  GameObject* gone = Engine::CreateObject("Gone");
  gone->AddComponent<Marker>();
  Engine::DestroyImmediate(gone);
  SpecialMarker* special = Engine::CreateObject("Special")->AddComponent<SpecialMarker>();

  EXPECT_EQ(Engine::FindObjectOfType<Marker>(), found);
  EXPECT_THAT(Engine::FindObjectsOfType<Marker>(), ElementsAre(found, special)) << "derived types count";
  EXPECT_THAT(Engine::FindObjectsOfType<SpecialMarker>(), ElementsAre(special));

  awake->SetActive(false);
  // "Awake" was the first match until now. "Asleep" and the child are still inactive and "Gone" is
  // destroyed, so the next match in line is the derived marker.
  EXPECT_EQ(Engine::FindObjectOfType<Marker>(), special);
  parent->SetActive(true);
  // The child was created before "Special", so once its parent wakes it comes first in the list.
  EXPECT_THAT(Engine::FindObjectsOfType<Marker>(), ElementsAre(child->GetComponent<Marker>(), special));
  EXPECT_EQ(Engine::FindObjectOfType<Recorder>(), nullptr);
}

// The first of a type is remembered between searches; each change below must be seen by the very
// next search. The scene: "First" and "Second" carry a marker, "First" under a parent.
struct RememberedCase {
  // Also serves as the test's name suffix, so it must be unique among the cases and hold only
  // characters that are valid in a test name.
  std::string_view name;
  // Receives the parent and the first marker's object. It may destroy either, so the test must not
  // touch them after the call.
  std::function<void(GameObject& parent, GameObject& first)> change;
  std::string_view expected; // the object of the marker found next, or empty for none
};

class RememberedFindTest : public EngineTest, public ::testing::WithParamInterface<RememberedCase> {};

// An interface a component may carry beside its base, found by a cross cast.
class Waver {
public:
  virtual ~Waver() = default;
};
// With two polymorphic bases, the Waver part sits at another address than the Marker part, so a
// search by interface has to return an adjusted pointer.
class WavingMarker : public Marker, public Waver {
  ENG_TYPE(SceneWavingMarker)
};

// Asks for the first marker while its own object is being destroyed.
class AsksWhileDying : public Marker {
  ENG_TYPE(SceneAsksWhileDying)
public:
  // Runs in the middle of the destruction, when the object is on its way out but its memory is
  // still there to be found by mistake.
  void OnDestroy() override { seen = Engine::FindObjectOfType<Marker>(); }
  // Static because the component is gone by the time the test reads the answer.
  static inline Marker* seen = nullptr;
};

// Runs once for each case below: search, change, search again. The outcome is compared by object
// name, because a case may create the object that is found.
TEST_P(RememberedFindTest, SeesTheChangeAtOnce) {
  GameObject* parent = Engine::CreateObject("Parent");
  GameObject* first = Engine::CreateObject("First");
  first->GetTransform().SetParent(&parent->GetTransform());
  first->AddComponent<Marker>();
  Engine::CreateObject("Second")->AddComponent<Marker>();
  // This search is more than a check of the set-up: it gives the engine a first result to
  // remember, without which the change could not make anything stale.
  ASSERT_EQ(&Engine::FindObjectOfType<Marker>()->Owner(), first);

  GetParam().change(*parent, *first);
  Marker* found = Engine::FindObjectOfType<Marker>();
  // A null result becomes an empty view, which equals the empty name that a case uses to expect
  // nothing.
  EXPECT_EQ(found ? std::string_view(found->Owner().Name()) : std::string_view(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RememberedFindTest,
    ::testing::Values(
        RememberedCase{"SwitchedOff", [](GameObject&, GameObject& first) { first.SetActive(false); },
                       "Second"},
        RememberedCase{"ParentSwitchedOff", [](GameObject& parent, GameObject&) { parent.SetActive(false); },
                       "Second"},
        RememberedCase{"SwitchedOffAndOnAgain",
                       [](GameObject&, GameObject& first) {
                         first.SetActive(false);
                         // Searching while "First" is off moves the remembered answer to "Second".
                         // Switching "First" on again must then bring the answer back, although
                         // "Second" is still a valid match.
                         Engine::FindObjectOfType<Marker>();
                         first.SetActive(true);
                       },
                       "First"},
        RememberedCase{"MovedUnderASleepingObject",
                       [](GameObject&, GameObject& first) {
                         GameObject* sleeper = Engine::CreateObject("Sleeper");
                         sleeper->SetActive(false);
                         // "First" keeps its own switch on; the new parent alone puts it to sleep,
                         // so a change of parent has to count as a change of activity.
                         first.GetTransform().SetParent(&sleeper->GetTransform());
                       },
                       "Second"},
        RememberedCase{"DestroyedAtOnce",
                       [](GameObject&, GameObject& first) { Engine::DestroyImmediate(&first); }, "Second"},
        RememberedCase{"ComponentDestroyedAtTheEndOfTheFrame",
                       [](GameObject&, GameObject& first) {
                         // Only the component goes, and not before the frame has run, hence the
                         // Step. The object "First" stays alive and active without a marker.
                         Engine::Destroy(first.GetComponent<Marker>());
                         Engine::Step(0.02);
                       },
                       "Second"},
        RememberedCase{"EveryoneGoneThenOneAdded",
                       [](GameObject&, GameObject& first) {
                         Engine::DestroyImmediate(&first);
                         Engine::DestroyImmediate(Engine::Find("Second"));
                         // Finding nothing must not be remembered as a lasting answer, or the
                         // newcomer created next would be missed.
                         EXPECT_EQ(Engine::FindObjectOfType<Marker>(), nullptr);
                         Engine::CreateObject("Newcomer")->AddComponent<Marker>();
                       },
                       "Newcomer"},
        RememberedCase{"EngineReset", [](GameObject&, GameObject&) { Engine::Reset(); }, ""}),
    [](const ::testing::TestParamInfo<RememberedCase>& info) { return std::string(info.param.name); });

// The search before creation must not leave a lasting "none" behind, and the one after destruction
// must not return the old pointer.
TEST_F(FindTest, AnInterfaceIsFoundAndForgottenWithItsComponent) {
  EXPECT_EQ(Engine::FindObjectOfType<Waver>(), nullptr);
  GameObject* object = Engine::CreateObject("Waving");
  WavingMarker* waving = object->AddComponent<WavingMarker>();
  EXPECT_EQ(Engine::FindObjectOfType<Waver>(), static_cast<Waver*>(waving));
  Engine::DestroyImmediate(object);
  EXPECT_EQ(Engine::FindObjectOfType<Waver>(), nullptr);
}

TEST_F(FindTest, ADyingComponentDoesNotFindItself) {
  GameObject* dying = Engine::CreateObject("Dying");
  dying->AddComponent<AsksWhileDying>();
  Marker* other = Engine::CreateObject("Other")->AddComponent<Marker>();
  // Makes the dying component the remembered first match, so the search inside OnDestroy meets the
  // hardest case.
  ASSERT_EQ(&Engine::FindObjectOfType<Marker>()->Owner(), dying);
  // OnDestroy runs inside this call, so the answer is ready on the next line without a Step.
  Engine::DestroyImmediate(dying);
  EXPECT_EQ(AsksWhileDying::seen, other);
}

// Three objects share a tag and one of them sleeps. The single lookup gives the earliest created
// active one, the list gives the active ones in creation order.
TEST_F(FindTest, FindingByNameAndTagSeesOnlyActiveObjects) {
  GameObject* player = Engine::CreateObject("Player");
  player->SetTag("Hero");
  GameObject* sidekick = Engine::CreateObject("Sidekick");
  sidekick->SetTag("Hero");
  GameObject* sleeping = Engine::CreateObject("Sleeping");
  sleeping->SetTag("Hero");
  sleeping->SetActive(false);
  EXPECT_TRUE(player->CompareTag("Hero"));
  // An object that was given no tag reports this default instead of an empty one.
  EXPECT_EQ(Engine::CreateObject()->Tag(), "Untagged");

  EXPECT_EQ(Engine::Find("Player"), player);
  EXPECT_EQ(Engine::Find("Sleeping"), nullptr);
  EXPECT_EQ(Engine::Find("Nobody"), nullptr);
  EXPECT_EQ(Engine::FindWithTag("Hero"), player);
  EXPECT_THAT(Engine::FindObjectsWithTag("Hero"), ElementsAre(player, sidekick));
  EXPECT_EQ(Engine::FindWithTag("Villain"), nullptr);

  Engine::DestroyImmediate(player);
  EXPECT_EQ(Engine::Find("Player"), nullptr);
  // With the first holder of the tag destroyed, the lookup moves on to the next active one.
  EXPECT_EQ(Engine::FindWithTag("Hero"), sidekick);
}

TEST_F(FindTest, RootObjectsListsTopLevelObjectsOnly) {
  GameObject* root = Engine::CreateObject("Root");
  GameObject* child = Engine::CreateObject("Child");
  GameObject* other = Engine::CreateObject("Other");
  // A sleeping root is still listed, unlike in the searches by name and tag.
  other->SetActive(false);
  child->GetTransform().SetParent(&root->GetTransform());
  EXPECT_THAT(Engine::RootObjects(), ElementsAre(root, other));
}

// Provides three scenes: "First" has one root with a child, "Second" has two roots of which one
// records, and "Broken" names a component type that does not exist.
class SceneLoadTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    folder.Write("Scenes/First.json", R"({"objects": [
      {"name": "FirstRoot", "components": [{"type": "Recorder"}],
       "children": [{"name": "FirstChild", "components": [{"type": "Recorder"}]}]}]})");
    folder.Write("Scenes/Second.json", R"({"objects": [
      {"name": "SecondRoot", "components": [{"type": "Recorder"}]},
      {"name": "SecondOther"}]})");
    // The good object comes before the bad one on purpose: a loader that woke objects as it read
    // them would leave BrokenRoot behind or write to the journal.
    folder.Write("Scenes/Broken.json", R"({"objects": [
      {"name": "BrokenRoot", "components": [{"type": "Recorder"}]},
      {"name": "BrokenOther", "components": [{"type": "NoSuchComponent"}]}]})");
    // A scene name is resolved beneath this root, so "First" leads to Scenes/First.json.
    Resources::SetRoot(folder.Path());
  }
  TempFolder folder;
};

TEST_F(SceneLoadTest, LoadingASceneReplacesTheObjectsOfTheLastOne) {
  ASSERT_TRUE(Engine::LoadSceneNow("First"));
  EXPECT_EQ(Engine::ActiveSceneName(), "First");
  // A parent gets both Awake and OnEnable before its child gets either.
  EXPECT_THAT(Journal(), ElementsAre("FirstRoot.Awake", "FirstRoot.OnEnable", "FirstChild.Awake",
                                     "FirstChild.OnEnable"));
  Ref<GameObject> firstRoot(Engine::Find("FirstRoot"));
  Ref<GameObject> firstChild(Engine::Find("FirstChild"));
  ASSERT_TRUE(firstRoot);
  GameObject* loose = Engine::CreateObject("MadeByCode");
  Ref<GameObject> looseRef(loose);
  Journal().clear();

  ASSERT_TRUE(Engine::LoadSceneNow("Second"));
  EXPECT_EQ(Engine::ActiveSceneName(), "Second");
  EXPECT_EQ(Engine::SceneLoadCount(), 2);
  EXPECT_FALSE(firstRoot);
  EXPECT_FALSE(firstChild);
  EXPECT_FALSE(looseRef) << "objects made by code belong to the scene too";
  EXPECT_NE(Engine::Find("SecondRoot"), nullptr);
  // SecondRoot and SecondOther; a survivor of the first scene or the loose object would raise the
  // count.
  EXPECT_EQ(Engine::RootObjects().size(), 2u);
  // The order between the objects is left open. SecondOther carries no Recorder and so adds no
  // entry.
  EXPECT_THAT(Journal(),
              UnorderedElementsAre("FirstRoot.OnDisable", "FirstRoot.OnDestroy", "FirstChild.OnDisable",
                                   "FirstChild.OnDestroy", "SecondRoot.Awake", "SecondRoot.OnEnable"));
}

TEST_F(SceneLoadTest, KeptAliveObjectsSurviveSceneLoads) {
  ASSERT_TRUE(Engine::LoadSceneNow("First"));
  GameObject* keeper = Engine::CreateObject("Keeper");
  keeper->AddComponent<Recorder>();
  Engine::KeepAlive(keeper);
  GameObject* keptRoot = Engine::Find("FirstRoot");
  // Called on a child, yet it is the root that must report being kept, since a child could not
  // outlive its parent's removal in place.
  Engine::KeepAlive(Engine::Find("FirstChild")); // keeps the whole hierarchy it sits in
  EXPECT_TRUE(keeper->KeptAlive());
  EXPECT_TRUE(keptRoot->KeptAlive());
  Ref<GameObject> keeperRef(keeper);
  Ref<GameObject> keptRootRef(keptRoot);

  ASSERT_TRUE(Engine::LoadSceneNow("Second"));
  // One load at once and one deferred, so survival is checked on both paths.
  Engine::LoadScene("First");
  Engine::Step(0.02);
  EXPECT_EQ(Engine::ActiveSceneName(), "First");
  EXPECT_TRUE(keeperRef);
  EXPECT_TRUE(keptRootRef);
  EXPECT_EQ(Engine::Find("Keeper"), keeper);
  EXPECT_EQ(Engine::Find("SecondRoot"), nullptr);
  // The filter "Keeper.O" picks out OnEnable, OnDisable and OnDestroy together, so the lone
  // OnEnable from its creation shows that neither of the others was sent.
  EXPECT_THAT(JournalOf("Keeper.O"), ElementsAre("Keeper.OnEnable")) << "no notification on a load";
  Engine::Step(0.02);
  EXPECT_EQ(JournalOf("Keeper.Update").size(), 2u);
}

TEST_F(SceneLoadTest, ADeferredLoadHappensAtTheEndOfTheFrame) {
  ASSERT_TRUE(Engine::LoadSceneNow("First"));
  Ref<GameObject> firstRoot(Engine::Find("FirstRoot"));
  bool presentAtFrameEnd = false;
  // The hook samples the old root during the frame-end stage; finding it there proves that the
  // load waits until those hooks have run.
  Engine::AddHook(FrameStage::FrameEnd, [&] { presentAtFrameEnd = static_cast<bool>(firstRoot); });

  Engine::LoadScene("Second");
  EXPECT_TRUE(Engine::SceneLoadPending());
  EXPECT_EQ(Engine::ActiveSceneName(), "First");
  EXPECT_TRUE(firstRoot);
  Engine::Step(0.02);
  EXPECT_TRUE(presentAtFrameEnd);
  EXPECT_FALSE(Engine::SceneLoadPending());
  EXPECT_EQ(Engine::ActiveSceneName(), "Second");
  EXPECT_FALSE(firstRoot);
  EXPECT_NE(Engine::Find("SecondRoot"), nullptr);
}

// The load tears down the scene whose objects are being updated. The caller's Update must run to
// its end, and the objects still waiting for their turn must be skipped.
TEST_F(SceneLoadTest, AnImmediateLoadFromUpdateLetsTheCallerFinish) {
  ASSERT_TRUE(Engine::LoadSceneNow("First"));
  GameObject* loader = Engine::CreateObject("Loader");
  LoadsNowInUpdate* component = loader->AddComponent<LoadsNowInUpdate>();
  GameObject* later = Engine::CreateObject("Later");
  later->AddComponent<Recorder>();
  Ref<LoadsNowInUpdate> handle(component);
  Journal().clear();

  Engine::Step(0.02);
  EXPECT_FALSE(handle) << "the old scene went, the caller with it";
  EXPECT_EQ(Engine::ActiveSceneName(), "Second");
  // OnDisable and OnDestroy come between Update and StillRunning: the teardown happens inside the
  // load call, not after the caller returns.
  EXPECT_THAT(JournalOf("Loader."),
              ElementsAre("Loader.Start", "Loader.FixedUpdate", "Loader.Update", "Loader.OnDisable",
                          "Loader.OnDestroy", "Loader.StillRunning"));
  EXPECT_THAT(JournalOf("Later.Update"), IsEmpty()) << "destroyed before its turn";
  EXPECT_THAT(JournalOf("SecondRoot."), ElementsAre("SecondRoot.Awake", "SecondRoot.OnEnable"))
      << "the new scene first updates next frame";
  Engine::Step(0.02);
  EXPECT_THAT(JournalOf("SecondRoot.Update"), ElementsAre("SecondRoot.Update"));
}

TEST_F(SceneLoadTest, ReloadingBuildsTheSceneAfresh) {
  ASSERT_TRUE(Engine::LoadSceneNow("First"));
  Ref<GameObject> before(Engine::Find("FirstRoot"));
  // The reload is deferred like LoadScene, so it takes the Step to happen, and it counts as a
  // second load.
  Engine::ReloadScene();
  Engine::Step(0.02);
  EXPECT_EQ(Engine::ActiveSceneName(), "First");
  EXPECT_FALSE(before);
  EXPECT_NE(Engine::Find("FirstRoot"), nullptr);
  EXPECT_EQ(Engine::RootObjects().size(), 1u);
  EXPECT_EQ(Engine::SceneLoadCount(), 2);
}

TEST_F(SceneLoadTest, AFailedLoadLeavesThePreviousSceneRunning) {
  // "Broken" fails on its contents, "Missing" for want of a file; both must end the same way.
  for (const char* bad : {"Broken", "Missing"}) {
    SCOPED_TRACE(bad);
    ASSERT_TRUE(Engine::LoadSceneNow("First"));
    Ref<GameObject> firstRoot(Engine::Find("FirstRoot"));
    const size_t roots = Engine::RootObjects().size();
    Journal().clear();
    // Created anew in each pass and after the good load, so the single error counted below belongs
    // to the bad scene.
    LogCapture log;

    EXPECT_FALSE(Engine::LoadSceneNow(bad));
    EXPECT_EQ(log.Count(LogLevel::Error, std::string("scene ") + bad + " not loaded"), 1);
    EXPECT_EQ(Engine::ActiveSceneName(), "First");
    EXPECT_TRUE(firstRoot);
    EXPECT_EQ(Engine::RootObjects().size(), roots);
    EXPECT_EQ(Engine::Find("BrokenRoot"), nullptr);
    EXPECT_THAT(Journal(), IsEmpty()) << "nothing of the broken scene woke";

    // The same failure by the deferred path: the frame must still update the old scene once and
    // then leave it in place.
    Engine::LoadScene(bad);
    Engine::Step(0.02);
    EXPECT_TRUE(firstRoot);
    EXPECT_EQ(Engine::ActiveSceneName(), "First");
    EXPECT_EQ(JournalOf("FirstRoot.Update").size(), 1u) << "the old scene keeps running";
  }
}

} // namespace
