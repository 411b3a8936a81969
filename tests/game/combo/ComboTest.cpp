// The combo on the virtual clock: counting bounces and the booster, the tiers, the label's pop and
// tilt, the bursts, the shouts and the rising notes, the praise words, and the shipped ComboView
// template that carries them all.

#include "../GameTestSupport.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/core/Loader.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/base/Pause.h"
#include "game/combo/ComboCounter.h"
#include "game/combo/ComboCounterView.h"
#include "game/combo/ComboEffects.h"
#include "game/combo/ComboMultiplier.h"
#include "game/combo/ComboSounds.h"
#include "game/combo/Inscription.h"
#include "game/combo/InscriptionSpawner.h"
#include "game/ui/AudioManager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Sender = ZK_ComboCounter::BounceSender;
using Step = ZK_ComboCounter::ComboStep;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr const char* ComboViewTemplate = "ZK_Resources/UI/ComboView";
// Names of the label objects in the template. The index is the tier's number, so the order has to
// stay that of the tiers, lowest first.
constexpr const char* Labels[] = {"Shout", "Static", "Fire", "Gold", "Diamond"};

// A z angle in (-180, 180].
float SignedZ(const eng::Transform& transform) {
  // fmod keeps the sign, so both ends need folding: 350 becomes -10, -190 becomes 170, and -180
  // itself becomes 180. Leans to the left can then be tested simply as negative numbers.
  float z = std::fmod(transform.LocalEulerAngles().z, 360.f);
  if (z > 180.f)
    z -= 360.f;
  if (z <= -180.f)
    z += 360.f;
  return z;
}

// The shipped combo overlay, its listeners started, with every sound it asks for recorded.
class ComboTest : public GameTest {
protected:
  // Loads the overlay, runs a frame so that its parts can subscribe to the counter, and then
  // listens for the sounds asked for. The fixed seed makes the random leans and words the same on
  // each run.
  void SetUp() override {
    GameTest::SetUp();
    eng::Random::Seed(7);
    root = eng::Loader::Instantiate(ComboViewTemplate);
    ASSERT_NE(root, nullptr);
    eng::Engine::Step(Frame);
    Sounds()->SoundRequested.Subscribe(
        [this](const std::string& clip, float delay) { requested.emplace_back(clip, delay); });
  }
  void TearDown() override {
    // The time scale is global and several tests slow or stop it, so it is put back for whoever
    // runs next.
    eng::Time::SetScale(1);
    GameTest::TearDown();
  }

  static constexpr double Frame = 1.0 / 60.0;

  // The accessors from here to View ask for the current instance each time and keep no pointer,
  // because tests destroy the overlay or single parts of it and expect null or a new object
  // afterwards.
  static ZK_ComboCounter* Counter() { return ZK_ComboCounter::Instance(); }
  static ZK_ComboMultiplier* Multiplier() { return ZK_ComboMultiplier::Instance(); }
  static ZK_ComboCounterView* View() { return ZK_ComboCounterView::Instance(); }
  ZK_ComboSounds* Sounds() const { return root->GetComponent<ZK_ComboSounds>(); }
  static eng::SoundEmitter& Effects() { return *ZK_AudioManager::Instance()->SoundSource(); }
  eng::GameObject& Part(const std::string& path) const {
    eng::Transform* found = root->GetTransform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found->Owner();
  }
  // Takes the tier's number, 0 for Shout up to 4 for Diamond.
  eng::GameObject& Label(int step) const { return Part(std::string("Label/") + Labels[step]); }
  static std::string TextOf(eng::GameObject& label) {
    // The flag includes inactive children, so the text can be read from a label that is hidden.
    return label.GetComponentInChildren<eng::ui::Text>(true)->GetText();
  }
  eng::ParticleSystem& Burst(const std::string& name) const {
    return *Part("Effects/" + name).GetComponent<eng::ParticleSystem>();
  }
  // Bounces until the combo stands at `value`, quietly or not.
  static void BounceTo(int value, bool quietly = false) {
    // Does nothing when the combo is there already. With a boost running it can overshoot:
    // counting by two, a target of 3 ends at 4.
    while (Counter()->Value() < value)
      Counter()->RecordBounce(Sender::Slime, quietly);
  }
  std::vector<std::string> RequestedClips() const {
    std::vector<std::string> clips;
    for (const auto& [clip, delay] : requested)
      clips.push_back(clip);
    return clips;
  }
  // The tier shouts asked for, in order. Calling rfind with position 0 tests whether the name
  // begins with the prefix.
  std::vector<std::string> Shouts() const {
    std::vector<std::string> shouts;
    for (const auto& [clip, delay] : requested)
      if (clip.rfind("combo_", 0) == 0)
        shouts.push_back(clip);
    return shouts;
  }
  // The note numbers asked for, in order.
  std::vector<int> Notes() const {
    std::vector<int> notes;
    const std::string prefix = "WB_ComboProg_";
    for (const auto& [clip, delay] : requested)
      if (clip.rfind(prefix, 0) == 0)
        notes.push_back(std::stoi(clip.substr(prefix.size())));
    return notes;
  }

  eng::GameObject* root = nullptr;
  // Each clip asked for and its delay in seconds, oldest first. A request is recorded when it is
  // made, so a shout appears here before it can be heard.
  std::vector<std::pair<std::string, float>> requested;
};

// ---- counting ----

TEST_F(ComboTest, TheFirstBounceRaisesNothingAndTheSecondRaisesTwoAndShoutsHalfASecondLaterInRealTime) {
  std::vector<std::pair<int, bool>> raised;
  Counter()->ComboIncreased.Subscribe([&](int value, bool quietly) { raised.emplace_back(value, quietly); });
  eng::Time::SetScale(0.1f); // slow motion must not hold the shout back

  Counter()->RecordBounce(Sender::Balloon, false);
  // A single bounce counts but is not yet a combo, so neither listeners nor sounds hear of it.
  EXPECT_EQ(Counter()->Value(), 1);
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(requested.empty());

  Counter()->RecordBounce(Sender::Slime, false);
  EXPECT_EQ(Counter()->Value(), 2);
  EXPECT_THAT(raised, ElementsAre(std::pair{2, false}));
  // The shout is asked for before the note, although the note is heard first because it has no
  // delay.
  EXPECT_THAT(requested, ElementsAre(std::pair<std::string, float>{"combo_1_shout", 0.5f},
                                     std::pair<std::string, float>{"WB_ComboProg_1", 0.f}));

  // The note (0.3 s) sounds at once and is over before the shout comes in.
  EXPECT_TRUE(Effects().IsPlaying());
  // 0.4 s lies between the end of the note at 0.3 s and the shout at 0.5 s; the next 0.15 s passes
  // that mark. Were the delay counted in slowed game time, 0.5 s would take 5 s to come.
  RunFor(0.4);
  EXPECT_FALSE(Effects().IsPlaying());
  RunFor(0.15);
  EXPECT_TRUE(Effects().IsPlaying()) << "combo_1_shout";
}

TEST_F(ComboTest, ABoostedComboCountsByTheBoostAndSkipsTheShoutsItJumpsOver) {
  // Thirty seconds comfortably outlast the thirteen bounces, which take 1.3 s in all.
  Multiplier()->Activate(2, 30.f);
  std::vector<int> raised;
  Counter()->ComboIncreased.Subscribe([&](int value, bool) { raised.push_back(value); });

  for (int i = 0; i < 13; ++i) {
    Counter()->RecordBounce(Sender::Train, false);
    RunFor(0.1);
  }
  // The boost takes the first bounce from 0 straight to 2, so even that one is raised.
  EXPECT_THAT(raised, ElementsAre(2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26));
  // Shouts need the exact starting value of a tier. Counting by two lands on 2 and 12 but jumps
  // over the odd 5 and 25.
  EXPECT_THAT(Shouts(), ElementsAre("combo_1_shout", "combo_3_fire")) << "5 and 25 are never landed on";
  EXPECT_EQ(static_cast<int>(Notes().size()), 13) << "a note for every bounce all the same";
}

TEST_F(ComboTest, WithoutABoosterInTheSceneABounceCountsOne) {
  // Removed at once, so that the counter finds no booster when the next line bounces and has to
  // fall back to counting one.
  eng::Engine::DestroyImmediate(&Part("Multiplier"));
  ASSERT_EQ(ZK_ComboMultiplier::Instance(), nullptr);
  BounceTo(3);
  EXPECT_EQ(Counter()->Value(), 3);
}

TEST_F(ComboTest, AQuietBounceStillRaisesShowsTheLabelAndTheBurstButMakesNoSound) {
  std::vector<std::pair<int, bool>> raised;
  Counter()->ComboIncreased.Subscribe([&](int value, bool quietly) { raised.emplace_back(value, quietly); });

  BounceTo(5, true);
  // Five bounces raise four times, as the first stays silent for listeners. The quiet flag is
  // passed on, and that is how the sounds know to hold back.
  EXPECT_THAT(raised,
              ElementsAre(std::pair{2, true}, std::pair{3, true}, std::pair{4, true}, std::pair{5, true}));
  EXPECT_TRUE(Label(1).ActiveSelf());
  EXPECT_EQ(TextOf(Label(1)), "X5");
  EXPECT_TRUE(Burst("Static").IsPlaying());
  // Longer than a shout's half-second delay, so a shout merely put off would be caught as well.
  RunFor(0.6);
  EXPECT_TRUE(requested.empty());
  EXPECT_FALSE(Effects().IsPlaying());
}

TEST_F(ComboTest, TiersChangeAtFiveTwelveTwentyFiveAndFifty) {
  struct Case {
    int quantity;
    Step step;
  };
  // Each limit is tested from both sides: 4 and 5, 11 and 12, 24 and 25, 49 and 50. Zero and 1000
  // show that the lowest and highest tiers have no further limits.
  for (const Case& c :
       {Case{0, Step::Shout}, Case{4, Step::Shout}, Case{5, Step::Static}, Case{11, Step::Static},
        Case{12, Step::Fire}, Case{24, Step::Fire}, Case{25, Step::Gold}, Case{49, Step::Gold},
        Case{50, Step::Diamond}, Case{1000, Step::Diamond}})
    EXPECT_EQ(ZK_ComboCounter::ConvertQuantityToComboStep(c.quantity), c.step) << c.quantity;
}

TEST_F(ComboTest, SendersListEveryBounceAndTheFoundMimikOnce) {
  struct Case {
    std::vector<Sender> bounces;
    bool mimikFound;
    std::vector<Sender> expected;
  };
  // Bounces are listed in order with repeats. A found Mimik is added at the end unless it has
  // already bounced, as in the third case, where it stays in its first place.
  const std::vector<Case> cases = {
      {{Sender::Slime, Sender::Balloon, Sender::Slime},
       false,
       {Sender::Slime, Sender::Balloon, Sender::Slime}},
      {{Sender::Slime, Sender::Portal}, true, {Sender::Slime, Sender::Portal, Sender::Mimik}},
      {{Sender::Mimik, Sender::Bomb}, true, {Sender::Mimik, Sender::Bomb}},
      {{}, true, {Sender::Mimik}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Each case gets a counter of its own, so no senders are carried over from the case before.
    eng::GameObject* object = eng::Engine::CreateObject("Counter");
    auto* counter = object->AddComponent<ZK_ComboCounter>();
    for (Sender sender : cases[i].bounces)
      counter->RecordBounce(sender, true);
    if (cases[i].mimikFound)
      counter->SaveMimikAsLastBouncer();
    EXPECT_THAT(counter->Senders(), ElementsAreArray(cases[i].expected)) << "case " << i;
    // Asked a second time because reading the list must not change it, for example by adding the
    // Mimik again.
    EXPECT_THAT(counter->Senders(), ElementsAreArray(cases[i].expected)) << "asked again, case " << i;
    eng::Engine::DestroyImmediate(object);
  }
}

TEST_F(ComboTest, EachSceneFindsItsOwnCounterStartingFromZero) {
  BounceTo(4, true);
  eng::Engine::DestroyImmediate(root);
  // The instance must go with its scene. Otherwise the next overlay could find the old counter,
  // with its combo of 4.
  EXPECT_EQ(ZK_ComboCounter::Instance(), nullptr);

  root = eng::Loader::Instantiate(ComboViewTemplate);
  ASSERT_NE(Counter(), nullptr);
  EXPECT_EQ(Counter(), root->GetComponent<ZK_ComboCounter>());
  EXPECT_EQ(Counter()->Value(), 0);
}

TEST_F(ComboTest, ListenersStaySubscribedWhileHiddenAndLeaveWhenDestroyed) {
  EXPECT_EQ(Counter()->ComboIncreased.Count(), 3) << "label, bursts and sounds";
  View()->Hide();
  // A frame or more passes, so a listener that drops out on being hidden would have been missed by
  // now.
  RunFor(0.1);
  EXPECT_EQ(Counter()->ComboIncreased.Count(), 3);
  BounceTo(2);
  // Staying subscribed is what makes this work: the hidden label hears the bounce and shows
  // itself.
  EXPECT_TRUE(View()->Owner().ActiveSelf()) << "a combo shows the hidden label again";

  eng::Engine::DestroyImmediate(&Part("Label"));
  eng::Engine::Step(Frame);
  // The bursts and the sounds are left, and the bounce below must not reach the destroyed label.
  EXPECT_EQ(Counter()->ComboIncreased.Count(), 2);
  BounceTo(3); // nobody left dangling
}

// ---- the booster ----

TEST_F(ComboTest, ABoostCountsDownInRealTimeOnTheRingAndEndsBackAtOne) {
  int activated = 0, deactivated = 0;
  Multiplier()->OnActivated.Subscribe([&] { ++activated; });
  Multiplier()->OnDeativated.Subscribe([&] { ++deactivated; });
  auto& group = *Part("Multiplier").GetComponent<eng::ui::CanvasGroup>();
  auto& fill = *Part("Multiplier/Ring/Fill").GetComponent<eng::ui::Image>();
  eng::GameObject& rotator = Part("Multiplier/Rotator");
  ASSERT_FLOAT_EQ(group.Alpha(), 0.f);
  // At a quarter of the speed a countdown in game time would need 8 s for these two, so the checks
  // below pass just when it runs in real time.
  eng::Time::SetScale(0.25f);

  Multiplier()->Activate(3, 2.f);
  EXPECT_EQ(Multiplier()->Value, 3);
  EXPECT_EQ(activated, 1);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.f);
  EXPECT_TRUE(rotator.ActiveSelf());
  EXPECT_FLOAT_EQ(fill.FillAmount(), 1.f);
  // With the ring full the rotator stands at 90 degrees, the point it turns away from as the time
  // runs down.
  EXPECT_NEAR(SignedZ(rotator.GetTransform()), 90.f, 0.01f);
  // A reference to the manager's own list, so the check at the end of the test sees the tracks as
  // they are by then.
  const auto& tracks = ZK_AudioManager::Instance()->Tracks();
  ASSERT_EQ(tracks.size(), 1u);
  EXPECT_EQ(tracks[0]->Id, "portal_trail");
  EXPECT_TRUE(tracks[0]->IsPlaying());
  EXPECT_TRUE(tracks[0]->Source->Loop());

  RunFor(1.5);
  // After 1.5 of 2 s a quarter is left.
  EXPECT_NEAR(fill.FillAmount(), 0.25f, 0.02f);
  // Three quarters of a turn from 90 is 90 - 270 = -180. The angle may come out on either side of
  // the half turn, hence the absolute value.
  EXPECT_NEAR(std::abs(SignedZ(rotator.GetTransform())), 180.f, 8.f);
  EXPECT_EQ(deactivated, 0);

  RunFor(0.55);
  EXPECT_EQ(deactivated, 1);
  EXPECT_EQ(Multiplier()->Value, 1);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.f);
  EXPECT_FALSE(rotator.ActiveSelf());
  EXPECT_FALSE(Multiplier()->IsActive());
  // Gives the audio manager a frame to act on the stop before the tracks are looked at.
  eng::Engine::Step(Frame);
  EXPECT_TRUE(std::none_of(tracks.begin(), tracks.end(), [](const auto& t) { return t->IsPlaying(); }));
}

TEST_F(ComboTest, ActivatingAgainRestartsTheCountdownWithoutRunningOut) {
  int activated = 0, deactivated = 0;
  Multiplier()->OnActivated.Subscribe([&] { ++activated; });
  Multiplier()->OnDeativated.Subscribe([&] { ++deactivated; });
  auto& fill = *Part("Multiplier/Ring/Fill").GetComponent<eng::ui::Image>();

  Multiplier()->Activate(2, 2.f);
  RunFor(1.5);
  Multiplier()->Activate(4, 2.f);
  // The second pick-up is announced as an activation of its own, without an end for the first in
  // between.
  EXPECT_EQ(activated, 2);
  EXPECT_EQ(deactivated, 0);
  EXPECT_EQ(Multiplier()->Value, 4);
  // The new boost gets its full two seconds; the half second left of the first is not added.
  EXPECT_FLOAT_EQ(fill.FillAmount(), 1.f);

  // Now 3 s after the first pick-up. The first boost would have ended at 2 s, so a countdown left
  // running would have reset the value by now.
  RunFor(1.5);
  EXPECT_EQ(deactivated, 0) << "the first boost's end must not cut the second short";
  EXPECT_EQ(Multiplier()->Value, 4);
  EXPECT_NEAR(fill.FillAmount(), 0.25f, 0.02f);
  eng::Engine::Step(Frame);
  const auto& tracks = ZK_AudioManager::Instance()->Tracks();
  EXPECT_EQ(std::count_if(tracks.begin(), tracks.end(), [](const auto& t) { return t->IsPlaying(); }), 1)
      << "one trail loop, not one per pick-up";

  // 3.55 s in all, just past the second boost's end at 1.5 + 2 = 3.5 s. It ends once, not once per
  // pick-up.
  RunFor(0.55);
  EXPECT_EQ(deactivated, 1);
  EXPECT_EQ(Multiplier()->Value, 1);
}

TEST_F(ComboTest, DestroyingTheBoosterSilencesItsTrail) {
  Multiplier()->Activate(2, 5.f);
  // Held by value, so the track can still be asked about after the booster that started it is
  // gone.
  ZK_AudioManager::Track trail = ZK_AudioManager::Instance()->Tracks().at(0);
  eng::Engine::Destroy(&Part("Multiplier"));
  eng::Engine::Step(Frame);
  eng::Engine::Step(Frame);
  EXPECT_FALSE(trail->IsPlaying());
}

// ---- the label ----

TEST_F(ComboTest, TheLabelOfTheValuesTierShowsItAndThePreviousOneHides) {
  struct Case {
    int value;
    int step;
  };
  // Steps up through both ends of the tiers and finally drops from 120 to 3, which shows that the
  // labels can go back as well.
  for (const Case& c : {Case{2, 0}, Case{4, 0}, Case{5, 1}, Case{11, 1}, Case{12, 2}, Case{24, 2},
                        Case{25, 3}, Case{49, 3}, Case{50, 4}, Case{120, 4}, Case{3, 0}}) {
    // One below the wanted value, so the single bounce that follows lands on it exactly and raises
    // it the ordinary way.
    Counter()->SetValue(c.value - 1);
    Counter()->RecordBounce(Sender::Monster, true);
    for (int step = 0; step < 5; ++step)
      EXPECT_EQ(Label(step).ActiveSelf(), step == c.step) << c.value << " " << Labels[step];
    EXPECT_EQ(View()->CurrentLabel(), &Label(c.step));
    EXPECT_EQ(TextOf(Label(c.step)), "X" + std::to_string(c.value));
    // The sparkles of the label on show must be emitting; a shake is what turns them off.
    for (auto* sparkles : Label(c.step).GetComponentsInChildren<eng::ParticleSystem>(true))
      EXPECT_TRUE(sparkles->Emission()) << c.value;
  }
}

TEST_F(ComboTest, TheLabelPopsFromNothingAndPulsesForEverInRealTime) {
  // With game time stopped, any movement of the label has to come from real time.
  eng::Time::SetScale(0.f);
  BounceTo(2);
  eng::Transform& view = View()->GetTransform();
  EXPECT_FLOAT_EQ(view.LocalScale().x, 0.f);
  RunFor(0.5);
  // The pop climbs from 0 to 1.3 in the first half second and settles to 1 in the next. From there
  // the pulse takes a second a round, so it is at 1 after whole seconds and at 1.3 half a second
  // later.
  EXPECT_NEAR(view.LocalScale().x, 1.3f, 0.05f);
  RunFor(0.5);
  EXPECT_NEAR(view.LocalScale().x, 1.f, 0.05f);
  RunFor(2.0);
  EXPECT_NEAR(view.LocalScale().x, 1.f, 0.05f);
  RunFor(0.5);
  EXPECT_NEAR(view.LocalScale().x, 1.3f, 0.05f) << "still pulsing";

  // A new value starts the pop over.
  BounceTo(3);
  EXPECT_FLOAT_EQ(view.LocalScale().x, 0.f);
  // Half way up the new pop, so the scale must lie strictly between its start and its peak.
  RunFor(0.25);
  EXPECT_GT(view.LocalScale().x, 0.3f);
  EXPECT_LT(view.LocalScale().x, 1.3f);
}

TEST_F(ComboTest, EachPopLeansTheOtherWayByAWholeNumberOfDegrees) {
  std::set<bool> firstLeans;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u}) {
    eng::Random::Seed(seed);
    // Set upright, because the side of a lean depends on the one before it; from zero the choice
    // is open.
    View()->GetTransform().SetLocalEulerAngles({0.f, 0.f, 0.f});
    float previous = 0.f;
    for (int pop = 0; pop < 8; ++pop) {
      View()->Show(3);
      const float z = SignedZ(View()->GetTransform());
      EXPECT_NEAR(z, std::round(z), 0.01f);
      const bool left = z < 0.f;
      // The two sides are not mirror images: a lean to the left is 11 to 15 degrees, one to the
      // right 10 to 14.
      if (left) {
        EXPECT_GE(std::round(z), -15.f);
        EXPECT_LE(std::round(z), -11.f);
      } else {
        EXPECT_GE(std::round(z), 10.f);
        EXPECT_LE(std::round(z), 14.f);
      }
      // The first lean of each seed goes into the set, and each later one has to be on the other
      // side from the one before it.
      if (pop == 0)
        firstLeans.insert(left);
      else
        EXPECT_NE(left, previous < 0.f) << "seed " << seed << " pop " << pop;
      previous = z;
    }
  }
  EXPECT_EQ(firstLeans.size(), 2u) << "from upright either side may come first";
}

TEST_F(ComboTest, AShakeRunsForEverStillsTheSparklesAndStopsOnRequest) {
  eng::Time::SetScale(0.f);
  BounceTo(5);
  RunFor(1.0);
  eng::GameObject& label = Label(1);
  // Collected with inactive ones included, since one of them is hidden below and must still be
  // reached by the shake.
  auto sparkles = label.GetComponentsInChildren<eng::ParticleSystem>(true);
  ASSERT_FALSE(sparkles.empty());
  sparkles[0]->Owner().SetActive(false); // a hidden sparkle is stilled too

  View()->StartShake();
  for (auto* s : sparkles)
    EXPECT_FALSE(s->Emission());
  EXPECT_NEAR(View()->GetTransform().LocalScale().x, 1.f, 0.05f) << "the pulse stopped where it was";
  // Remembered here to prove that the scale does not move again while the shake runs.
  const float scale = View()->GetTransform().LocalScale().x;

  // The shake turns about the lean the pop left, so it is told by how much the angle moves.
  float lowest = 360.f, highest = -360.f;
  for (int frame = 0; frame < 150; ++frame) { // two and a half shakes
    eng::Engine::Step(Frame);
    // The first 81 frames, about 1.35 s, are passed over. What is measured after them, a little
    // over a second, shows that the shake goes on past its first round.
    if (frame > 80) {
      lowest = std::min(lowest, SignedZ(View()->GetTransform()));
      highest = std::max(highest, SignedZ(View()->GetTransform()));
    }
  }
  EXPECT_FLOAT_EQ(View()->GetTransform().LocalScale().x, scale) << "the pulse is over";
  EXPECT_GT(highest - lowest, 2.f) << "still shaking after the first second";
  // Eight degrees each way make a swing of 16, with half a degree of tolerance.
  EXPECT_LT(highest - lowest, 16.5f) << "within 8 degrees either side";

  // Starting the label's animation is what ends the shake, so the angle must then hold still where
  // it is.
  View()->StartAnimation();
  const float still = SignedZ(View()->GetTransform());
  RunFor(0.5);
  EXPECT_FLOAT_EQ(SignedZ(View()->GetTransform()), still);
}

TEST_F(ComboTest, HidingHidesTheWholeView) {
  BounceTo(2);
  View()->Hide();
  EXPECT_FALSE(View()->Owner().ActiveSelf());
  // ActiveInHierarchy takes the parents into account, so hiding the view is enough whatever the
  // label's own switch says.
  EXPECT_FALSE(Label(0).ActiveInHierarchy());
}

// ---- the bursts ----

TEST_F(ComboTest, ABurstPlaysFromTheStaticTierOnAndReplaysOnEveryBounce) {
  const char* bursts[] = {"Static", "Fire", "Gold", "Diamond"};
  // Names the bursts playing right now, in the order of the tiers. The Shout tier has none, so it
  // is missing from the list above.
  auto playing = [&] {
    std::vector<std::string> names;
    for (const char* name : bursts)
      if (Burst(name).IsPlaying())
        names.push_back(name);
    return names;
  };
  BounceTo(4, true);
  EXPECT_TRUE(playing().empty());

  BounceTo(5, true);
  EXPECT_THAT(playing(), ElementsAre("Static"));
  RunFor(1.0);
  EXPECT_TRUE(playing().empty()) << "a burst plays once";
  BounceTo(6, true);
  EXPECT_THAT(playing(), ElementsAre("Static"));
  RunFor(0.2);
  BounceTo(7, true);
  eng::Engine::Step(Frame);
  // The burst was 0.2 s in before this bounce. A cycle time below 0.1 s therefore means that it
  // began again and did not just play on.
  EXPECT_LT(Burst("Static").CycleTime(), 0.1f) << "a bounce mid-burst starts it again";

  struct Case {
    int value;
    const char* burst;
  };
  for (const Case& c : {Case{12, "Fire"}, Case{25, "Gold"}, Case{50, "Diamond"}}) {
    // Lets the previous burst run out, so that the new tier's must be the sole one playing.
    RunFor(1.0);
    Counter()->SetValue(c.value - 1);
    Counter()->RecordBounce(Sender::Bomb, true);
    EXPECT_THAT(playing(), ElementsAre(c.burst)) << c.value;
  }
}

// ---- the sounds ----

TEST_F(ComboTest, ShoutsComeOnlyAtTheValueEachTierStarts) {
  // Starting at 1, sixty bounces raise each value from 2 to 61 and so meet all five starting
  // values once.
  Counter()->SetValue(1);
  for (int i = 0; i < 60; ++i)
    Counter()->RecordBounce(Sender::Satellite, false);
  EXPECT_THAT(Shouts(), ElementsAre("combo_1_shout", "combo_2_static", "combo_3_fire", "combo_4_gold",
                                    "combo_5_diamond"));
  // A shout waits half a second and leaves the first moment to the note, which has no delay.
  for (const auto& [clip, delay] : requested)
    EXPECT_FLOAT_EQ(delay, clip.rfind("combo_", 0) == 0 ? 0.5f : 0.f) << clip;
}

TEST_F(ComboTest, NotesHalfASecondApartClimbToThirteenAndStartOver) {
  for (int i = 0; i < 17; ++i) {
    Counter()->RecordBounce(Sender::Slime, false);
    RunFor(0.5);
  }
  // Seventeen bounces give sixteen notes, since the first bounce makes none: thirteen rising ones,
  // then three from the bottom again.
  EXPECT_THAT(Notes(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 3));
}

TEST_F(ComboTest, AfterAPauseTheNotesFallBackToTheStartOfTheirGroupOfFive) {
  struct Case {
    int notesBefore; // the note reached before the pause
    double pause;    // real seconds
    int expected;
  };
  // The note after a pause is n / 5 * 5 + 1 in whole numbers, n being the last one: 7 gives 1 * 5
  // + 1 = 6, and 5 already belongs to the next group and also gives 6. The last case stops 1.9 s,
  // which is too short to count as a pause, so 7 simply goes on to 8.
  for (const Case& c : {Case{1, 2.1, 1}, Case{4, 2.1, 1}, Case{5, 2.1, 6}, Case{7, 2.1, 6}, Case{10, 2.1, 11},
                        Case{13, 3.0, 11}, Case{7, 1.9, 8}}) {
    eng::GameObject* object = eng::Engine::CreateObject("Sounds");
    auto* sounds = object->AddComponent<ZK_ComboSounds>();
    std::vector<std::string> clips;
    sounds->SoundRequested.Subscribe([&](const std::string& clip, float) { clips.push_back(clip); });
    for (int i = 0; i < c.notesBefore; ++i) {
      // Three is a value at which no tier starts, so each call asks for a note and no shout, and
      // clips.back() is the note.
      sounds->Play(3);
      RunFor(0.5);
    }
    ASSERT_EQ(sounds->Note(), c.notesBefore);
    // The loop has already waited 0.5 s since the last note, so that much is taken off to make the
    // whole gap equal to the pause.
    RunFor(c.pause - 0.5);
    sounds->Play(3);
    EXPECT_EQ(clips.back(), "WB_ComboProg_" + std::to_string(c.expected))
        << c.notesBefore << " then " << c.pause << " s";
    eng::Engine::DestroyImmediate(object);
  }
}

// ---- the praise words ----

TEST_F(ComboTest, ASureSpawnMakesAWordThatPopsUpDriftsAndGoesInHalfASecond) {
  auto* spawner = ZK_InscriptionSpawner::Instance();
  ASSERT_NE(spawner, nullptr);
  // One makes the spawn certain; the default chance would leave the test to luck.
  spawner->SetRarity(1.f);
  eng::Time::SetScale(0.f);

  EXPECT_TRUE(spawner->TrySpawnInscription());
  ASSERT_EQ(spawner->GetTransform().ChildCount(), 1);
  eng::GameObject& made = spawner->GetTransform().GetChild(0)->Owner();
  // Tells at the end whether the word still exists. The plain reference beside it must not be used
  // once the word is gone.
  eng::Ref<eng::GameObject> held = &made;
  EXPECT_TRUE(Effects().IsPlaying()) << "QV_comboMessage";
  // The word's own size, read before its first frame starts to animate it. The scales below are
  // shares of this.
  const eng::Vec3 size = made.GetTransform().LocalScale();

  eng::Engine::Step(Frame);
  auto* inscription = made.GetComponent<ZK_Inscription>();
  ASSERT_NE(inscription, nullptr);
  ASSERT_NE(inscription->Shown(), nullptr);
  int shown = 0;
  for (eng::Transform* word : made.GetTransform().Children())
    shown += word->Owner().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(inscription->Shown()->ActiveSelf());
  const float lean = SignedZ(made.GetTransform());
  // The word stands upright or leans ten degrees to either side.
  EXPECT_TRUE(std::abs(lean) < 0.01f || std::abs(std::abs(lean) - 10.f) < 0.01f) << lean;
  // The pop starts at a quarter of the size. It reaches 1.4 times the size after about 0.14 s and
  // is back at full size near 0.26 s.
  EXPECT_NEAR(made.GetTransform().LocalScale().x, size.x * 0.25f, 0.05f * size.x);

  RunFor(0.12);
  EXPECT_NEAR(made.GetTransform().LocalScale().x, size.x * 1.4f, 0.1f * size.x);
  RunFor(0.125);
  EXPECT_NEAR(made.GetTransform().LocalScale().x, size.x, 0.1f * size.x);
  RunFor(0.2);
  ASSERT_TRUE(held);
  const eng::Vec3 at = made.GetTransform().LocalPosition();
  // At about 0.46 s the rise of 200 units from 100.25 is nearly finished.
  EXPECT_NEAR(at.y, 100.25f + 200.f, 10.f);
  // The sideways drift goes 75 units left, 75 right or not at all, so dividing by 75 must give
  // nearly -1, 0 or 1.
  const float side = at.x / 75.f;
  EXPECT_NEAR(side, std::round(side), 0.15f);
  EXPECT_LE(std::abs(std::round(side)), 1.f);
  // Takes the total to about 0.56 s, past the half second a word lives.
  RunFor(0.1);
  EXPECT_FALSE(held) << "gone after half a second of real time";
}

TEST_F(ComboTest, TheWordStartsJustAboveTheSpawnerAndAnyWordMayShow) {
  auto* spawner = ZK_InscriptionSpawner::Instance();
  spawner->SetRarity(1.f);
  std::set<std::string> words;
  // Twenty-four fixed seeds give enough draws for each of the four words to turn up, and the
  // outcome is the same on each run.
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    eng::Random::Seed(seed);
    ASSERT_TRUE(spawner->TrySpawnInscription());
    eng::GameObject& made =
        spawner->GetTransform().GetChild(spawner->GetTransform().ChildCount() - 1)->Owner();
    eng::Engine::Step(Frame);
    const eng::Vec3 at = made.GetTransform().LocalPosition();
    EXPECT_NEAR(at.x, 0.f, 1.f);
    EXPECT_NEAR(at.y, 100.25f, 8.f) << "one frame into a 200-unit rise";
    words.insert(made.GetComponent<ZK_Inscription>()->Shown()->Name());
    eng::Engine::DestroyImmediate(&made);
  }
  EXPECT_EQ(words, (std::set<std::string>{"Great", "Awesome", "Wow", "Perfect"}));
}

TEST_F(ComboTest, ANeverSpawnMakesNothingAndStaysSilent) {
  auto* spawner = ZK_InscriptionSpawner::Instance();
  spawner->SetRarity(0.f);
  // A hundred tries, so that even a small chance left over at zero would very likely show itself.
  for (int i = 0; i < 100; ++i)
    EXPECT_FALSE(spawner->TrySpawnInscription());
  EXPECT_EQ(spawner->GetTransform().ChildCount(), 0);
  EXPECT_FALSE(Effects().IsPlaying());
}

// ---- the shipped content ----

TEST_F(ComboTest, TheComboViewTemplateCarriesEveryPartWired) {
  EXPECT_EQ(Counter(), root->GetComponent<ZK_ComboCounter>());
  EXPECT_NE(root->GetComponent<ZK_ComboEffects>(), nullptr);
  EXPECT_NE(Sounds(), nullptr);
  ASSERT_NE(View(), nullptr);
  // The view sits on the parent of the tier labels, which is why hiding it hides whichever of them
  // is on.
  EXPECT_EQ(&View()->Owner(), &Part("Label"));
  std::set<std::string> colours;
  for (int step = 0; step < 5; ++step) {
    eng::GameObject& label = Label(step);
    EXPECT_FALSE(label.ActiveSelf()) << Labels[step];
    auto* text = label.GetComponentInChildren<eng::ui::Text>(true);
    ASSERT_NE(text, nullptr) << Labels[step];
    EXPECT_TRUE(text->Bold());
    EXPECT_GE(text->FontSize(), 100.f);
    const eng::Color c = text->GetColor();
    // The three channels are joined into one text, so the set counts different colours; two tiers
    // of the same colour would leave fewer than five.
    colours.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
    EXPECT_FALSE(label.GetComponentsInChildren<eng::ParticleSystem>(true).empty()) << Labels[step];
  }
  EXPECT_EQ(colours.size(), 5u) << "every tier in its own colour";
  for (const char* burst : {"Static", "Fire", "Gold", "Diamond"})
    EXPECT_FALSE(Burst(burst).IsPlaying()) << burst << " waits for its tier";
  ASSERT_NE(Multiplier(), nullptr);
  EXPECT_EQ(Multiplier()->Value, 1);
  EXPECT_FALSE(Part("Multiplier/Rotator").ActiveSelf());
  EXPECT_NE(ZK_InscriptionSpawner::Instance(), nullptr);

  // The word is a template of its own and not part of the overlay, so its content is checked
  // separately.
  eng::GameObject* inscription = eng::Loader::Instantiate("ZK_Resources/UI/Inscription");
  ASSERT_NE(inscription, nullptr);
  EXPECT_NE(inscription->GetComponent<ZK_Inscription>(), nullptr);
  std::vector<std::string> words;
  for (eng::Transform* word : inscription->GetTransform().Children())
    words.push_back(word->Owner().GetComponent<eng::ui::Text>()->GetText());
  EXPECT_THAT(words, ElementsAre("Great!", "Awesome!", "Wow!", "Perfect!"));
}

} // namespace

TEST_F(ComboTest, ThePauseHoldsABoost) {
  Multiplier()->Activate(3, 2.f);
  // A global switch, so it has to be turned off again before the test ends.
  ZK_Pause::IsActive = true;
  // Longer than the boost's two seconds: it would have ended by now if the pause did not hold it.
  RunFor(3.0);
  EXPECT_EQ(Multiplier()->Value, 3) << "paused, the boost waits";
  ZK_Pause::IsActive = false;
  // The pause used up none of the boost, so the full two seconds still have to run, and 2.1 s is
  // just past their end.
  RunFor(2.1);
  EXPECT_EQ(Multiplier()->Value, 1);
}
