// The notifications one component gets over its life, and how activation, enabling, creation and
// destruction in the middle of a frame shift them.

#include "EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/io/Resources.h"

#include <gmock/gmock.h>

#include <functional>

using namespace eng;
using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

using Lines = std::vector<std::string>;

class LifecycleTest : public EngineTest {};

// Destroys its own object the first time it updates.
class DestroysSelfInUpdate : public Recorder {
  ENG_TYPE(DestroysSelfInUpdate)
public:
  void Update() override {
    // Notes the update first, so the journal shows "Fleeting.Update" ahead of everything the
    // destruction causes.
    Recorder::Update();
    // The deferred Destroy, so the object outlives this call and the rest of the frame; the hooks
    // in the test that uses this class check exactly that.
    Engine::Destroy(&Owner());
  }
};

// Makes a new object with a recorder during its first update.
class SpawnsInUpdate : public Component {
  ENG_TYPE(SpawnsInUpdate)
public:
  void Update() override {
    // Without this guard each frame would spawn another object, and the second Step of the test
    // would journal a second Awake and OnEnable.
    if (spawned)
      return;
    spawned = true;
    Engine::CreateObject("Spawned")->AddComponent<Recorder>();
  }
  bool spawned = false;
};

// Puts its own object to sleep as soon as it wakes.
class HidesInAwake : public Component {
  ENG_TYPE(HidesInAwake)
public:
  void Awake() override {
    // Noted before SetActive, so the journal holds this line even though the next one puts the
    // object back to sleep and holds back what would follow.
    Note(Owner().Name() + ".HideAwake");
    Owner().SetActive(false);
  }
  void OnEnable() override { Note(Owner().Name() + ".HideOnEnable"); }
  void OnDisable() override { Note(Owner().Name() + ".HideOnDisable"); }
};

// Leaves something behind on its own object as it goes: a component, or an effect as a child.
class LeavesSomethingBehind : public Component {
  ENG_TYPE(LeavesSomethingBehind)
public:
  void OnDisable() override {
    // Runs while the object is being taken apart, so the new component lands in a list that the
    // destruction is still working on.
    if (addComponent)
      Owner().AddComponent<Recorder>();
  }
  void OnDestroy() override {
    if (addChild) {
      GameObject* effect = Engine::CreateObject("Effect");
      effect->AddComponent<Recorder>();
      // Hangs the new object under one that is already in its OnDestroy, so the destruction has to
      // pick up a child that was not there when it began.
      effect->GetTransform().SetParent(&GetTransform());
    }
  }
  bool addComponent = false;
  bool addChild = false;
};

// The game's singleton habit: a second copy destroys its own object at once from Awake.
class LifecycleUnique : public Component {
  ENG_TYPE(LifecycleUnique)
public:
  // Static, so it outlives each test; SingletonTest resets it on both sides. As a checked handle
  // it reads empty once the first copy is destroyed, and the next copy to wake can then take its
  // place.
  static inline Ref<LifecycleUnique> instance;
  void Awake() override {
    // An empty instance, or one that is already this component, falls through to the claim below.
    // Only a different living instance makes this one a duplicate.
    if (instance && instance.Get() != this) {
      Note(Owner().Name() + ".Duplicate");
      // Destroys the object from inside its own Awake, without waiting for the end of the frame.
      Engine::DestroyImmediate(&Owner());
      // Needed so that the duplicate neither overwrites instance nor notes UniqueAwake.
      return;
    }
    instance = this;
    Note(Owner().Name() + ".UniqueAwake");
  }
  void OnEnable() override { Note(Owner().Name() + ".UniqueOnEnable"); }
  // A duplicate gets this too: its Awake had begun, and that is enough to be owed an OnDestroy.
  void OnDestroy() override { Note(Owner().Name() + ".UniqueOnDestroy"); }
};
// Lets documents name the component in "type"; the template and scene tests further down build it
// that way.
ENG_REGISTER_COMPONENT(LifecycleUnique);

TEST_F(LifecycleTest, OneComponentGetsEveryNotificationInOrder) {
  GameObject* object = Engine::CreateObject("Hero");
  object->AddComponent<Recorder>();
  EXPECT_THAT(Journal(), ElementsAre("Hero.Awake", "Hero.OnEnable")) << "created at once on an active object";

  // Two frames show that Start comes once, before the first FixedUpdate, while each 0.02 Step
  // brings one FixedUpdate, Update and LateUpdate. That makes 2 + 1 + 2 * 3 + 2 = 11 notifications
  // by the end.
  Engine::Step(0.02);
  Engine::Step(0.02);
  Engine::DestroyImmediate(object);
  EXPECT_THAT(Journal(), ElementsAre("Hero.Awake", "Hero.OnEnable", "Hero.Start", "Hero.FixedUpdate",
                                     "Hero.Update", "Hero.LateUpdate", "Hero.FixedUpdate", "Hero.Update",
                                     "Hero.LateUpdate", "Hero.OnDisable", "Hero.OnDestroy"));
}

TEST_F(LifecycleTest, AnInactiveObjectWakesOnlyWhenFirstActivated) {
  GameObject* object = Engine::CreateObject("Sleeper");
  // Put to sleep before the component is added; on an active object AddComponent would have sent
  // Awake at once.
  object->SetActive(false);
  object->AddComponent<Recorder>();
  StepFrames(2, 0.02);
  EXPECT_THAT(Journal(), IsEmpty());

  object->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("Sleeper.Awake", "Sleeper.OnEnable"));
  Engine::Step(0.02);
  // Going to sleep and waking between two frames sends OnDisable and OnEnable, but neither Awake
  // nor Start a second time.
  object->SetActive(false);
  object->SetActive(true);
  Engine::Step(0.02);
  EXPECT_THAT(Journal(),
              ElementsAre("Sleeper.Awake", "Sleeper.OnEnable", "Sleeper.Start", "Sleeper.FixedUpdate",
                          "Sleeper.Update", "Sleeper.LateUpdate", "Sleeper.OnDisable", "Sleeper.OnEnable",
                          "Sleeper.FixedUpdate", "Sleeper.Update", "Sleeper.LateUpdate"));
}

TEST_F(LifecycleTest, ActivatingAParentWakesTheChildrenThatAreActiveThemselves) {
  GameObject* parent = Engine::CreateObject("Parent");
  parent->SetActive(false);
  GameObject* child = Engine::CreateObject("Child");
  GameObject* sleepingChild = Engine::CreateObject("SleepingChild");
  sleepingChild->SetActive(false);
  child->GetTransform().SetParent(&parent->GetTransform());
  sleepingChild->GetTransform().SetParent(&parent->GetTransform());
  child->AddComponent<Recorder>();
  sleepingChild->AddComponent<Recorder>();
  // ActiveSelf is the object's own switch and ActiveInHierarchy also counts its parents: the child
  // is switched on, yet it sleeps because its parent does.
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_THAT(Journal(), IsEmpty());

  parent->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("Child.Awake", "Child.OnEnable"));
  EXPECT_FALSE(sleepingChild->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DeactivatingSendsOnDisableThroughTheSubtree) {
  GameObject* parent = Engine::CreateObject("Parent");
  GameObject* child = Engine::CreateObject("Child");
  GameObject* grandchild = Engine::CreateObject("Grandchild");
  child->GetTransform().SetParent(&parent->GetTransform());
  grandchild->GetTransform().SetParent(&child->GetTransform());
  for (GameObject* object : {parent, child, grandchild})
    object->AddComponent<Recorder>();
  Engine::Step(0.02);
  // Drops the Awake, OnEnable, Start and first-frame lines, so only what SetActive causes is
  // compared.
  Journal().clear();

  parent->SetActive(false);
  // Compared without order: each of the three must be told once, but who hears first is left open.
  EXPECT_THAT(Journal(), UnorderedElementsAre("Parent.OnDisable", "Child.OnDisable", "Grandchild.OnDisable"));
  Journal().clear();
  Engine::Step(0.02);
  EXPECT_THAT(Journal(), IsEmpty()) << "a sleeping subtree gets no updates";

  parent->SetActive(true);
  EXPECT_THAT(Journal(), UnorderedElementsAre("Parent.OnEnable", "Child.OnEnable", "Grandchild.OnEnable"));
}

TEST_F(LifecycleTest, SetEnabledTogglesOnEnableAndOnDisable) {
  GameObject* object = Engine::CreateObject("Lamp");
  Recorder* recorder = object->AddComponent<Recorder>();
  Engine::Step(0.02);
  Journal().clear();

  recorder->SetEnabled(false);
  // Setting the same value again must send nothing, so the journal below has a single OnDisable,
  // and likewise a single OnEnable for the two calls that switch it back on.
  recorder->SetEnabled(false);
  EXPECT_FALSE(recorder->IsActiveAndEnabled());
  // This frame runs while the component is off and adds no line; the one set of updates expected
  // below comes from the Step after it is switched on.
  Engine::Step(0.02);
  recorder->SetEnabled(true);
  recorder->SetEnabled(true);
  Engine::Step(0.02);
  EXPECT_THAT(Journal(), ElementsAre("Lamp.OnDisable", "Lamp.OnEnable", "Lamp.FixedUpdate", "Lamp.Update",
                                     "Lamp.LateUpdate"));
}

TEST_F(LifecycleTest, ADisabledComponentStartsOnlyOnceEnabled) {
  GameObject* object = Engine::CreateObject("Late");
  Recorder* recorder = object->AddComponent<Recorder>();
  // Awake and OnEnable were already sent by AddComponent, so switching off here sends OnDisable.
  // Start was still waiting for the first frame and stays held back.
  recorder->SetEnabled(false);
  Engine::Step(0.02);
  EXPECT_THAT(Journal(), ElementsAre("Late.Awake", "Late.OnEnable", "Late.OnDisable"));

  recorder->SetEnabled(true);
  Engine::Step(0.02);
  // "Late.S" picks out the Start line alone, which must appear exactly once after the component is
  // on again.
  EXPECT_THAT(JournalOf("Late.S"), ElementsAre("Late.Start"));
}

TEST_F(LifecycleTest, ADisabledComponentWakesWithoutOnEnable) {
  GameObject* object = Engine::CreateObject("Off");
  object->SetActive(false);
  Recorder* recorder = object->AddComponent<Recorder>();
  recorder->SetEnabled(false);
  EXPECT_THAT(Journal(), IsEmpty()) << "nothing is sent while the object sleeps";

  object->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("Off.Awake"));
  // Awake depends on the object being active, not on the component being enabled, so it counts as
  // awoken although it got no OnEnable.
  EXPECT_TRUE(recorder->Awoken());
}

TEST_F(LifecycleTest, AComponentCreatedDuringUpdateFirstUpdatesNextFrame) {
  // SpawnsInUpdate journals nothing itself, so every line below belongs to the spawned recorder.
  // It wakes at once in the middle of the frame, but its Start and updates wait for the next one.
  Engine::CreateObject("Spawner")->AddComponent<SpawnsInUpdate>();
  Engine::Step(0.02);
  EXPECT_THAT(Journal(), ElementsAre("Spawned.Awake", "Spawned.OnEnable"));

  Engine::Step(0.02);
  EXPECT_THAT(Journal(), ElementsAre("Spawned.Awake", "Spawned.OnEnable", "Spawned.Start",
                                     "Spawned.FixedUpdate", "Spawned.Update", "Spawned.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyInsideUpdateTakesEffectAtTheEndOfTheFrame) {
  GameObject* object = Engine::CreateObject("Fleeting");
  object->AddComponent<DestroysSelfInUpdate>();
  Ref<GameObject> handle(object);
  // The two hooks look at the handle at two later points of the same frame. They capture the local
  // handle by reference, so they may run only while this test body does.
  Engine::AddHook(FrameStage::Tweens, [&] { Note(handle ? "alive after Update" : "gone after Update"); });
  Engine::AddHook(FrameStage::FrameEnd, [&] { Note(handle ? "alive at frame end" : "gone at frame end"); });
  Journal().clear();

  Engine::Step(0.02);
  EXPECT_FALSE(handle);
  // The object outlives both hooks and is destroyed after FrameEnd. LateUpdate is missing on
  // purpose: once destruction is pending, the object gets no further updates even in the same
  // frame.
  EXPECT_THAT(Journal(),
              ElementsAre("Fleeting.Start", "Fleeting.FixedUpdate", "Fleeting.Update", "alive after Update",
                          "alive at frame end", "Fleeting.OnDisable", "Fleeting.OnDestroy"));
  Journal().clear();
  // The hooks stay registered, and in this second frame both find the handle empty.
  Engine::Step(0.02);
  EXPECT_THAT(Journal(), ElementsAre("gone after Update", "gone at frame end"));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenWithNotifications) {
  GameObject* parent = Engine::CreateObject("Parent");
  GameObject* child = Engine::CreateObject("Child");
  child->GetTransform().SetParent(&parent->GetTransform());
  parent->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  Journal().clear();

  Engine::Destroy(parent);
  Engine::Step(0.02);
  // The parent and the child each get the full pair, though only the parent was passed to Destroy.
  // The order between the two objects is left open.
  EXPECT_THAT(Journal(), UnorderedElementsAre("Parent.OnDisable", "Parent.OnDestroy", "Child.OnDisable",
                                              "Child.OnDestroy"));
}

TEST_F(LifecycleTest, AComponentThatNeverWokeGetsNoOnDestroy) {
  GameObject* object = Engine::CreateObject("Unborn");
  // Asleep before the component arrives, so its Awake is not sent; without an Awake there is no
  // OnDisable or OnDestroy either.
  object->SetActive(false);
  object->AddComponent<Recorder>();
  Engine::DestroyImmediate(object);
  Engine::Step(0.02);
  EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(LifecycleTest, WhatAnObjectAddsToItselfWhileDyingDiesWithIt) {
  for (bool addChild : {false, true}) {
    SCOPED_TRACE(addChild ? "a child made in OnDestroy" : "a component added in OnDisable");
    // Each pass starts from an empty engine and journal, so the counts below cannot include
    // objects or lines from the pass before.
    Engine::Reset();
    Journal().clear();
    GameObject* dying = Engine::CreateObject("Dying");
    auto* leaver = dying->AddComponent<LeavesSomethingBehind>();
    leaver->addChild = addChild;
    // Exactly one of the two switches is on in each pass. Setting them after AddComponent is early
    // enough, as they are read only in OnDisable and OnDestroy.
    leaver->addComponent = !addChild;
    for (int i = 0; i < 3; ++i) // four in all: the list is full, so one more moves it in memory
      dying->AddComponent<Recorder>();
    // Drops the Awake lines of the three recorders, so that an Awake found below can only come
    // from what was added while dying.
    Journal().clear();

    Engine::DestroyImmediate(dying);
    EXPECT_TRUE(Engine::RootObjects().empty());
    EXPECT_EQ(Engine::Find("Effect"), nullptr);
    EXPECT_TRUE(Engine::FindObjectsOfType<Recorder>().empty());
    StepFrames(3, 0.02); // nothing may update from freed memory
    EXPECT_EQ(JournalOf(addChild ? "Effect.Update" : "Dying.Update").size(), 0u);
    const std::string born = addChild ? "Effect" : "Dying";
    EXPECT_EQ(JournalOf(born + ".Awake").size(), 1u) << "what was added while dying woke";
    // With a component added, the three recorders and the newcomer end, which makes 4. With a
    // child added, lines are counted under the name "Effect", which has one recorder.
    EXPECT_EQ(JournalOf(born + ".OnDestroy").size(), addChild ? 1u : 4u) << "and ended with the rest";
  }
}

TEST_F(LifecycleTest, AwakeThatDeactivatesItsObjectHoldsBackTheRest) {
  GameObject* object = Engine::CreateObject("Shy");
  object->SetActive(false);
  // Added first, so it wakes first and puts the object to sleep before the recorder's turn.
  object->AddComponent<HidesInAwake>();
  object->AddComponent<Recorder>();

  object->SetActive(true);
  EXPECT_FALSE(object->ActiveSelf());
  EXPECT_THAT(Journal(), ElementsAre("Shy.HideAwake")) << "an object put back to sleep sends no OnEnable";

  Journal().clear();
  object->SetActive(true);
  // HidesInAwake has had its Awake, so it now gets only OnEnable and the object stays awake. The
  // recorder, held back the first time, gets its Awake now.
  EXPECT_THAT(Journal(), ElementsAre("Shy.HideOnEnable", "Shy.Awake", "Shy.OnEnable"));
  object->SetActive(false);
  // The journal was not cleared after the previous check, so its three lines come first again.
  EXPECT_THAT(Journal(), ElementsAre("Shy.HideOnEnable", "Shy.Awake", "Shy.OnEnable", "Shy.HideOnDisable",
                                     "Shy.OnDisable"));
}

class SingletonTest : public LifecycleTest {
protected:
  void SetUp() override {
    // The engine is set up first and the static handle emptied after it, so whichever copy wakes
    // first in the test becomes the instance.
    LifecycleTest::SetUp();
    LifecycleUnique::instance.Reset();
  }
  void TearDown() override {
    LifecycleTest::TearDown();
    LifecycleUnique::instance.Reset();
  }
};

TEST_F(SingletonTest, ADuplicateAddedByCodeIsGoneRightAfter) {
  GameObject* first = Engine::CreateObject("First");
  first->AddComponent<LifecycleUnique>();
  GameObject* second = Engine::CreateObject("Second");
  Ref<GameObject> secondRef(second);
  Ref<Recorder> earlier(second->AddComponent<Recorder>());

  // The new component destroys its object before this call returns, so its result is not used and
  // only the handles are asked from here on.
  second->AddComponent<LifecycleUnique>();
  EXPECT_FALSE(secondRef);
  EXPECT_FALSE(earlier);
  EXPECT_EQ(Engine::Find("Second"), nullptr);
  EXPECT_EQ(Engine::FindObjectsOfType<LifecycleUnique>().size(), 1u);
  EXPECT_EQ(LifecycleUnique::instance.Get(), first->GetComponent<LifecycleUnique>());
  // The recorder was awake and enabled, so it gets both OnDisable and OnDestroy. The duplicate had
  // only begun its Awake, so it gets OnDestroy with no OnEnable or OnDisable.
  EXPECT_THAT(JournalOf("Second."),
              ElementsAre("Second.Awake", "Second.OnEnable", "Second.Duplicate", "Second.OnDisable",
                          "Second.OnDestroy", "Second.UniqueOnDestroy"));
  // Further frames run over what was destroyed, and the first copy must come through them
  // untouched.
  StepFrames(2, 0.02);
  EXPECT_EQ(Engine::Find("First"), first);
}

class SingletonFileTest : public SingletonTest {
protected:
  void SetUp() override {
    SingletonTest::SetUp();
    Resources::SetRoot(folder.Path());
  }
  // A member, so the folder exists before SetUp hands out its path and is removed only after
  // TearDown.
  TempFolder folder;
};

TEST_F(SingletonFileTest, ADuplicateFromATemplateIsGoneAndNothingElseOnItWakes) {
  // The singleton is listed before the recorder and wakes first, so the recorder beside it and the
  // one on the child are still unwoken when the object goes.
  folder.Write("Templates/Dup.json", R"({"name": "Dup",
    "components": [{"type": "LifecycleUnique"}, {"type": "Recorder"}],
    "children": [{"name": "DupChild", "components": [{"type": "Recorder"}]}]})");
  Engine::CreateObject("Original")->AddComponent<LifecycleUnique>();

  EXPECT_EQ(Loader::Instantiate("Templates/Dup"), nullptr) << "the copy destroyed itself while waking";
  EXPECT_EQ(Engine::Find("Dup"), nullptr);
  EXPECT_EQ(Engine::Find("DupChild"), nullptr);
  // "Dup" also matches lines of DupChild, so this list proves that neither recorder woke. As they
  // never woke, they get no OnDestroy.
  EXPECT_THAT(JournalOf("Dup"), ElementsAre("Dup.Duplicate", "Dup.UniqueOnDestroy"));
  StepFrames(2, 0.02);
  EXPECT_EQ(Engine::FindObjectsOfType<Recorder>().size(), 0u);
}

TEST_F(SingletonFileTest, ADuplicateInASceneIsGoneAndTheSceneLoads) {
  // A wakes first and becomes the instance, B is the duplicate with more components and a child,
  // and C shows whether waking goes on after B vanished in the middle of it.
  folder.Write("Scenes/Twins.json", R"({"objects": [
    {"name": "A", "components": [{"type": "LifecycleUnique"}]},
    {"name": "B", "components": [{"type": "LifecycleUnique"}, {"type": "Recorder"}],
     "children": [{"name": "BChild", "components": [{"type": "Recorder"}]}]},
    {"name": "C", "components": [{"type": "Recorder"}]}]})");

  ASSERT_TRUE(Engine::LoadSceneNow("Twins"));
  EXPECT_NE(Engine::Find("A"), nullptr);
  EXPECT_EQ(Engine::Find("B"), nullptr);
  EXPECT_EQ(Engine::Find("BChild"), nullptr);
  EXPECT_NE(Engine::Find("C"), nullptr);
  EXPECT_THAT(JournalOf("C."), ElementsAre("C.Awake", "C.OnEnable")) << "the objects after it still wake";
  StepFrames(2, 0.02);
  // Three recorders were in the document; those on B and BChild went with the duplicate, which
  // leaves the one on C.
  EXPECT_EQ(Engine::FindObjectsOfType<Recorder>().size(), 1u);
}

} // namespace

namespace {

// A grandchild under a chain of parents: what happens to the chain decides whether it updates.
struct ChainCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits or underscores.
  const char* name;
  // Applied between two frames, after the leaf has started.
  std::function<void(GameObject& root, GameObject& middle, Component& leaf)> change;
  bool updates;
};

class UpdatesFollowTheChain : public EngineTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(UpdatesFollowTheChain, OnlyALeafAwakeAllTheWayUpUpdates) {
  GameObject* root = Engine::CreateObject("Root");
  GameObject* middle = Engine::CreateObject("Middle");
  GameObject* leaf = Engine::CreateObject("Leaf");
  middle->GetTransform().SetParent(&root->GetTransform(), false);
  leaf->GetTransform().SetParent(&middle->GetTransform(), false);
  Component* recorder = leaf->AddComponent<Recorder>();
  // Gets Start out of the way, so the second frame tests only whether the leaf is updated.
  Engine::Step(0.02); // started
  GetParam().change(*root, *middle, *recorder);
  Journal().clear();

  Engine::Step(0.02);
  const auto updates = JournalOf("Leaf.Update");
  // Exactly one update for an awake chain: a leaf listed twice after being switched off and on
  // would fail here too.
  EXPECT_EQ(updates.size(), GetParam().updates ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, UpdatesFollowTheChain,
    ::testing::Values(
        ChainCase{"Untouched", [](GameObject&, GameObject&, Component&) {}, true},
        ChainCase{"RootAsleep", [](GameObject& root, GameObject&, Component&) { root.SetActive(false); },
                  false},
        ChainCase{"MiddleAsleep",
                  [](GameObject&, GameObject& middle, Component&) { middle.SetActive(false); }, false},
        ChainCase{"RootAsleepAndWokenAgain",
                  [](GameObject& root, GameObject&, Component&) {
                    root.SetActive(false);
                    root.SetActive(true);
                  },
                  true},
        ChainCase{"LeafSwitchedOnWhileTheRootSleeps",
                  [](GameObject& root, GameObject&, Component& leaf) {
                    leaf.SetEnabled(false);
                    root.SetActive(false);
                    // Enabling the leaf under a sleeping root must not by itself bring back its
                    // updates.
                    leaf.SetEnabled(true);
                  },
                  false},
        ChainCase{"LeafSwitchedOnWhileTheRootSleepsThenRootWakes",
                  [](GameObject& root, GameObject&, Component& leaf) {
                    leaf.SetEnabled(false);
                    root.SetActive(false);
                    leaf.SetEnabled(true);
                    // The switch made during the sleep must be remembered: waking the root is
                    // enough for the leaf to update again.
                    root.SetActive(true);
                  },
                  true},
        ChainCase{"LeafSwitchedOff",
                  [](GameObject&, GameObject&, Component& leaf) { leaf.SetEnabled(false); }, false},
        // Destroy takes effect at the end of the frame; until then the subtree no longer updates.
        ChainCase{"RootDestroyPending",
                  [](GameObject& root, GameObject&, Component&) { Engine::Destroy(&root); }, false},
        ChainCase{"MiddleDestroyPending",
                  [](GameObject&, GameObject& middle, Component&) { Engine::Destroy(&middle); }, false}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

} // namespace
