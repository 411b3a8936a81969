// Which components each per-step pass visits: a component that does nothing in a pass drops out
// of it, and nothing about the order in which the others hear their notifications may change.

#include "EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gmock/gmock.h>

#include <utility>

using namespace eng;
using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class PassListTest : public EngineTest {};

constexpr double OneFixedStep = 0.02; // a frame that owes exactly one physics step
constexpr double NoFixedStep = 0.005; // a frame too short to owe one

// Overrides Start only: it must still start in the first pass of its first frame.
class StartsOnly : public Component {
  ENG_TYPE(StartsOnly)
public:
  void Start() override { Note(Owner().Name() + ".Start"); }
};

// Overrides only the late notification.
class LateOnly : public Component {
  ENG_TYPE(LateOnly)
public:
  void Start() override { Note(Owner().Name() + ".Start"); }
  void LateUpdate() override { Note(Owner().Name() + ".LateUpdate"); }
};

// Overrides only the physics step.
class FixedOnly : public Component {
  ENG_TYPE(FixedOnly)
public:
  void FixedUpdate() override { Note(Owner().Name() + ".FixedUpdate"); }
};

// Inherits every per-step override from the recorder and adds none of its own.
class QuietRecorder : public Recorder {
  ENG_TYPE(QuietRecorder)
};

// Counts its Update calls, which it gets from a base that is not the engine's.
class CountsUpdates : public Component {
  ENG_TYPE(CountsUpdates)
public:
  void Update() override { ++updates; }
  int updates = 0;
};
class InheritsCounting : public CountsUpdates {
  ENG_TYPE(InheritsCounting)
};

// Destroys another object at once from its first Update.
class DestroysOther : public Component {
  ENG_TYPE(DestroysOther)
public:
  void Update() override {
    if (victim)
      Engine::DestroyImmediate(std::exchange(victim, nullptr));
  }
  GameObject* victim = nullptr;
};

template <typename T>
T* Make(const std::string& name) {
  return Engine::CreateObject(name)->AddComponent<T>();
}

TEST_F(PassListTest, EachPassKeepsCreationOrderWhileIdleComponentsDropOut) {
  Make<Recorder>("A");
  Make<StartsOnly>("B");
  Make<LateOnly>("C");
  Make<FixedOnly>("D");
  Make<QuietRecorder>("E");
  Journal().clear();

  Engine::Step(OneFixedStep);
  EXPECT_THAT(Journal(), ElementsAre("A.Start", "A.FixedUpdate", "B.Start", "C.Start", "D.FixedUpdate",
                                     "E.Start", "E.FixedUpdate", "A.Update", "E.Update", "A.LateUpdate",
                                     "C.LateUpdate", "E.LateUpdate"))
      << "everyone starts in the first pass, in creation order";
  Journal().clear();

  Engine::Step(OneFixedStep);
  Engine::Step(NoFixedStep);
  EXPECT_THAT(Journal(), ElementsAre("A.FixedUpdate", "D.FixedUpdate", "E.FixedUpdate", "A.Update",
                                     "E.Update", "A.LateUpdate", "C.LateUpdate", "E.LateUpdate", // frame 2
                                     "A.Update", "E.Update", "A.LateUpdate", "C.LateUpdate",
                                     "E.LateUpdate")); // frame 3, no physics step
}

TEST_F(PassListTest, AComponentThatSleptThroughManyFramesStillStartsAndUpdatesInOrder) {
  // The lists are trimmed at every frame's end; an unstarted component must survive the trims,
  // keep its place before a later one, and start in the Update pass of a frame without physics.
  GameObject* sleeper = Engine::CreateObject("Sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<Recorder>();
  Make<LateOnly>("Late");
  Make<Recorder>("Awake");
  StepFrames(5, OneFixedStep);
  Journal().clear();

  sleeper->SetActive(true);
  Engine::Step(NoFixedStep);
  EXPECT_THAT(Journal(),
              ElementsAre("Sleeper.Awake", "Sleeper.OnEnable", "Sleeper.Start", "Sleeper.Update",
                          "Awake.Update", "Sleeper.LateUpdate", "Late.LateUpdate", "Awake.LateUpdate"));
}

TEST_F(PassListTest, ADisabledComponentThatNeverStartedKeepsItsPlace) {
  StartsOnly* late = Make<StartsOnly>("Starter");
  late->SetEnabled(false);
  Make<Recorder>("Other");
  StepFrames(3, OneFixedStep);
  Journal().clear();

  late->SetEnabled(true);
  Engine::Step(OneFixedStep);
  EXPECT_THAT(Journal(),
              ElementsAre("Starter.Start", "Other.FixedUpdate", "Other.Update", "Other.LateUpdate"));
}

TEST_F(PassListTest, AnUpdateInheritedFromAGameBaseKeepsComing) {
  InheritsCounting* counter = Make<InheritsCounting>("Counter");
  StepFrames(4, OneFixedStep);
  EXPECT_EQ(counter->updates, 4);
}

TEST_F(PassListTest, AComponentDestroyedAtOnceMidPassIsSkippedAndItsPlaceFreed) {
  // The first recorder destroys the second from its Update; the second must not update, and the
  // lists must let go of it before its memory goes, so a newcomer at the same address is new.
  DestroysOther* killer = Make<DestroysOther>("Killer");
  killer->victim = &Make<Recorder>("Victim")->Owner();
  Journal().clear();
  Engine::Step(NoFixedStep);
  EXPECT_THAT(JournalOf("Victim"), ElementsAre("Victim.OnDisable", "Victim.OnDestroy"))
      << "created after its killer, it dies before its first pass reaches it";

  Journal().clear();
  for (int i = 0; i < 20; ++i)
    Make<Recorder>("New" + std::to_string(i));
  Journal().clear();
  Engine::Step(NoFixedStep);
  EXPECT_EQ(JournalOf("New0"), (std::vector<std::string>{"New0.Start", "New0.Update", "New0.LateUpdate"}));
  EXPECT_THAT(JournalOf("Victim"), IsEmpty());
  EXPECT_EQ(Engine::FindObjectsOfType<Recorder>().size(), 20u);
}

TEST_F(PassListTest, AComponentDestroyedAtTheEndOfTheFrameIsGoneFromEveryPass) {
  Recorder* doomed = Make<Recorder>("Doomed");
  Make<Recorder>("Stays");
  Engine::Step(OneFixedStep);
  Engine::Destroy(doomed);
  Engine::Step(OneFixedStep);
  Journal().clear();
  StepFrames(2, OneFixedStep);
  EXPECT_THAT(JournalOf("Doomed"), IsEmpty());
  EXPECT_EQ(JournalOf("Stays").size(), 6u);
  EXPECT_EQ(Engine::FindObjectOfType<Recorder>()->Owner().Name(), "Stays");
}

} // namespace
