// What the arrow meets on a chunk: each kind's push, coins and bounce, the dive's extra push, the
// shrinking slime push and the mushroom's floor, the portal's boost, and the bomb's blast.

#include "BouncerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/SphereCollider.h"
#include "game/base/Pause.h"
#include "game/flight/ArrowTarget.h"
#include "game/objects/bouncers/Balloon.h"
#include "game/objects/bouncers/Bomb.h"
#include "game/objects/bouncers/Geyser.h"
#include "game/objects/bouncers/Mashroom.h"
#include "game/objects/bouncers/Portal.h"
#include "game/objects/bouncers/Slime.h"
#include "game/objects/bouncers/StandingMonster.h"
#include "game/objects/monsters/Monster.h"
#include "game/world/Ground.h"

#include <functional>
#include <ostream>

namespace {

using Sender = ZK_ComboCounter::BounceSender;

// One row of the shared table. The coins and push are functions, not values, because gtest builds
// the table while registering tests, before SetUp has loaded any settings to read.
struct Kind {
  const char* name; // the template under Game/Bouncers
  Sender sender;
  std::function<int()> coins;
  std::function<eng::Vec2()> push;
};

// Every kind that relaunches the arrow, with the tuning it reads.
const std::vector<Kind>& Kinds() {
  // Built at the first call and shared by the parameterised suite and the loop over kinds. The
  // portal is left out because it does not push the arrow. Both slime sizes report the Slime
  // sender, and so does the geyser.
  static const std::vector<Kind> kinds = {
      {"Balloon", Sender::Balloon, [] { return ZK_GameSettings::Tuning<ZK_BalloonTuning>().CoinDrops; },
       [] { return ZK_GameSettings::Tuning<ZK_BalloonTuning>().ShotDirection; }},
      {"Bomb", Sender::Bomb, [] { return ZK_GameSettings::Tuning<ZK_BombTuning>().CoinDrops; },
       [] { return ZK_GameSettings::Tuning<ZK_BombTuning>().ShotDirection; }},
      {"SmallSlime", Sender::Slime, [] { return ZK_GameSettings::Tuning<ZK_SlimeTuning>().CoinDropsSmall; },
       [] { return ZK_GameSettings::Tuning<ZK_SlimeTuning>().SmallSlimeShotDirection; }},
      {"BigSlime", Sender::Slime, [] { return ZK_GameSettings::Tuning<ZK_SlimeTuning>().CoinDropsBig; },
       [] { return ZK_GameSettings::Tuning<ZK_SlimeTuning>().BigSlimeShotDirection; }},
      {"Mashroom", Sender::Mashroom, [] { return ZK_GameSettings::Tuning<ZK_MashroomTuning>().CoinDrops; },
       [] { return ZK_GameSettings::Tuning<ZK_MashroomTuning>().ShotDirection; }},
      {"Geyser", Sender::Slime, [] { return ZK_GameSettings::Tuning<ZK_GeyserTuning>().CoinDrops; },
       [] { return ZK_GameSettings::Tuning<ZK_GeyserTuning>().ShotDirection; }},
  };
  return kinds;
}

// gtest finds this by argument type and prints the template's name in failures instead of the raw
// bytes of the struct.
void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

class KindHitTest : public BouncerTest, public ::testing::WithParamInterface<Kind> {};

// The expected velocity is the push divided by the mass, with no share of the earlier (7, -30).
// The fall must therefore be replaced, not added to: a bouncer that added its push would miss on
// both axes.
TEST_P(KindHitTest, TheArrowIsRelaunchedAlongTheKindsPushAndPaysItsCoins) {
  const Kind& kind = GetParam();
  eng::GameObject* made = eng::Loader::Instantiate(std::string("Game/Bouncers/") + kind.name);
  ASSERT_NE(made, nullptr);
  made->GetTransform().SetPosition({600.f, 0.f, 0.f}); // clear of the arrow while the frame steps
  eng::Engine::Step(Frame);
  // PushedVelocity clamps negative axes to zero, so without a forward push the expectation could
  // not be told from an arrow that had merely stopped.
  ASSERT_GT(kind.push().x, 0.f) << "the shipped tuning pushes forward";
  arrow->Rigid()->SetVelocity({7.f, -30.f, 0.f});

  // The contact goes to every component of the root, so the test need not know which class handles
  // it for this kind.
  for (eng::Component* component : made->GetComponents<eng::Component>())
    component->OnZoneEnter(*arrowCollider);

  ExpectNear(Velocity(), PushedVelocity(kind.push(), 1.f));
  EXPECT_EQ(FoundCoins(), static_cast<uint64_t>(kind.coins()));
  // A single entry with the full amount: the effect is raised once per hit, not once per coin.
  EXPECT_EQ(coinEffects, std::vector<int>{kind.coins()});
  ASSERT_FALSE(combo->Senders().empty());
  // Only the first sender is compared, because a bomb adds further bounces after its own. The
  // assertion above keeps front() off an empty list.
  EXPECT_EQ(combo->Senders().front(), kind.sender);
}

TEST_P(KindHitTest, AnArrowAlreadyInTheGroundTakesNoBounceCoinsOrPush) {
  // The landing and the bouncer's zone can come in the same physics step, the ground first: the
  // run has ended and its combo is what the completion view pays at.
  const Kind& kind = GetParam();
  eng::GameObject* made = eng::Loader::Instantiate(std::string("Game/Bouncers/") + kind.name);
  ASSERT_NE(made, nullptr);
  made->GetTransform().SetPosition({600.f, 0.f, 0.f});
  eng::Engine::Step(Frame);
  // Launched first, so that the landing below ends a flight.
  arrow->Push({1.f, 1.f, 0.f}, 1.f, 1.f);
  eng::GameObject* ground = eng::Engine::CreateObject("Ground");
  ground->AddComponent<ZK_Ground>();
  // Only the other collider is filled in; the rest of the contact keeps its defaults.
  eng::Contact landing;
  landing.other = ground->AddComponent<eng::BoxCollider>();
  arrow->OnSolidContact(landing);
  // Stops here if the landing did not take, since the checks below mean nothing for an arrow that
  // is still flying.
  ASSERT_TRUE(arrow->StickIn);
  // Read after the landing, so the comparison shows what the bouncer adds, whatever the landing
  // itself may have paid.
  const uint64_t foundAtLanding = FoundCoins();

  for (eng::Component* component : made->GetComponents<eng::Component>())
    component->OnZoneEnter(*arrowCollider);

  EXPECT_EQ(combo->Value(), 0);
  EXPECT_EQ(Bounces(), 0);
  EXPECT_EQ(FoundCoins(), foundAtLanding);
  EXPECT_TRUE(coinEffects.empty());
  EXPECT_FALSE(arrow->IsActive) << "still in the ground";
  EXPECT_EQ(Velocity(), eng::Vec3(0.f));
}

// The names become part of the test names, which gtest limits to letters, digits and underscores
// and wants unique; the template names meet both.
INSTANTIATE_TEST_SUITE_P(Kinds, KindHitTest, ::testing::ValuesIn(Kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

// The kinds share one world here, and the totals are checked once after the loop, so a single coin
// or bounce from one of them fails the test.
TEST_F(BouncerTest, SomethingElseEnteringAZoneChangesNothing) {
  for (const Kind& kind : Kinds()) {
    eng::GameObject* made = eng::Loader::Instantiate(std::string("Game/Bouncers/") + kind.name);
    ASSERT_NE(made, nullptr);
    eng::GameObject* stone = eng::Engine::CreateObject("Stone");
    eng::Collider* collider = stone->AddComponent<eng::SphereCollider>();
    for (eng::Component* component : made->GetComponents<eng::Component>())
      component->OnZoneEnter(*collider);
    // Destruction is only marked until a step carries it out, so the pending flag can be read at
    // once and names the guilty kind.
    EXPECT_FALSE(made->DestroyPending()) << kind.name;
  }
  EXPECT_EQ(FoundCoins(), 0u);
  EXPECT_EQ(Bounces(), 0);
  EXPECT_EQ(Velocity(), eng::Vec3(0.f));
}

// One case of the dive rule: the time set on the arrow and the push factor expected from it.
struct Dive {
  float divingTime;
  float power;
};

void PrintTo(const Dive& dive, std::ostream* out) { *out << "diving time " << dive.divingTime; }

class DiveTest : public BouncerTest, public ::testing::WithParamInterface<Dive> {};

// The diving time itself is the factor, held between 1 and 2: 0.4 is raised to 1, 1.5 stays, and
// 3.5 is cut to 2. A short dive or none therefore never weakens the bounce.
TEST_P(DiveTest, AGroundBounceTakesTheDiveKeptBetweenOneAndTwo) {
  ZK_Slime* slime = Make<ZK_Slime>("SmallSlime");
  ASSERT_NE(slime, nullptr);
  // Copied before the contact, because the bounce lowers this class-wide value and a later read
  // would give the next push, not this one.
  const eng::Vec2 push = ZK_Slime::SmallSlimeShotDirection;
  arrow->SetDivingTime(GetParam().divingTime);
  slime->OnZoneEnter(*arrowCollider);
  ExpectNear(Velocity(), PushedVelocity(push, GetParam().power));
}

INSTANTIATE_TEST_SUITE_P(DivingTimes, DiveTest,
                         ::testing::Values(Dive{0.4f, 1.f}, Dive{1.5f, 1.5f}, Dive{3.5f, 2.f},
                                           Dive{0.f, 1.f}),
                         [](const auto& info) {
                           // Test names cannot hold a decimal point, so the time is multiplied by
                           // ten: 0.4 becomes Dive4 and 3.5 becomes Dive35.
                           return "Dive" + std::to_string(static_cast<int>(info.param.divingTime * 10));
                         });

TEST_F(BouncerTest, SlimeBouncesLowerTheSmallSlimePushDownToItsFloorAndTheNextLoadRestoresIt) {
  const ZK_SlimeTuning& tuning = ZK_GameSettings::Tuning<ZK_SlimeTuning>();
  // With no reduction the push would never fall and the loop below could not reach the floor.
  ASSERT_GT(tuning.PercentagePowerReduction, 0.f);
  ZK_Slime* small = Make<ZK_Slime>("SmallSlime");
  ZK_Slime* big = Make<ZK_Slime>("BigSlime", {300.f, 0.f, 0.f});
  ASSERT_NE(small, nullptr);
  ASSERT_NE(big, nullptr);

  // A big slime's bounce lowers the small slimes' push; its own stays.
  big->OnZoneEnter(*arrowCollider);
  eng::Vec2 expected = tuning.SmallSlimeShotDirection * (1.f - tuning.PercentagePowerReduction);
  // The small slime has not been touched yet, so this change can only come from the big one: the
  // value is shared by the class.
  EXPECT_EQ(ZK_Slime::SmallSlimeShotDirection.Get(), expected);
  EXPECT_EQ(ZK_Slime::BigSlimeShotDirection.Get(), tuning.BigSlimeShotDirection);

  // Each small bounce pushes with the current value, then lowers it, until an axis would fall
  // below the floor: from then on it is the floor.
  bool reachedFloor = false;
  for (int bounce = 0; bounce < 12; ++bounce) {
    // A copy, since the contact on the next line changes the value it came from.
    const eng::Vec2 before = ZK_Slime::SmallSlimeShotDirection;
    small->OnZoneEnter(*arrowCollider);
    ExpectNear(Velocity(), PushedVelocity(before, 1.f));
    // The cut is taken from the current push, not from the shipped one. With a reduction of 0.1,
    // for example, 100 becomes 90 and then 81.
    const eng::Vec2 lowered = before * (1.f - tuning.PercentagePowerReduction);
    const eng::Vec2 floor = tuning.SmallSlimeMinShotDirection;
    // One axis is enough to bring both to the floor. With a floor of (50, 60), a lowered push of
    // (55, 58) becomes (50, 60), although its x was still above.
    const bool below = lowered.x < floor.x || lowered.y < floor.y;
    EXPECT_EQ(ZK_Slime::SmallSlimeShotDirection.Get(), below ? floor : lowered) << "bounce " << bounce;
    reachedFloor = reachedFloor || below;
  }
  // Guards the loop itself: if the tuning changed so that twelve bounces no longer reached the
  // floor, the floor branch would otherwise go untested unnoticed.
  EXPECT_TRUE(reachedFloor);
  EXPECT_EQ(ZK_Slime::SmallSlimeShotDirection.Get(), tuning.SmallSlimeMinShotDirection);

  LoadSettings();
  EXPECT_EQ(ZK_Slime::SmallSlimeShotDirection.Get(), tuning.SmallSlimeShotDirection);
}

TEST_F(BouncerTest, SlimesMadeBeforeTheFirstShotGrowInWithItOverASecondHeldByThePause) {
  // The growth depends on the slime being made while the bow still waits for its first shot, so
  // both conditions are checked before making it.
  ASSERT_TRUE(bow->IsFirstFire);
  ASSERT_FALSE(bow->CurrentArrowReleased);
  ZK_Slime* slime = Make<ZK_Slime>("SmallSlime");
  ASSERT_NE(slime, nullptr);
  eng::Transform* look = slime->GetTransform().Find("Look");
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->LocalScale().x, 0.f) << "hidden until the first launch";
  eng::Engine::Step(Frame);

  // The launch is raised by hand; the bow need not be drawn for the slime to hear it.
  bow->OnFireEvent.Invoke(&arrow->Owner());
  RunFor(0.5);
  ZK_Pause::IsActive = true;
  eng::Engine::Step(Frame); // the frame that shows the last step before the pause
  const float halfway = look->LocalScale().x;
  // Half of the second has passed. The wide band leaves room for the shape of the growth curve and
  // for the last step, and still rules out hidden and full size.
  EXPECT_GT(halfway, 0.2f);
  EXPECT_LT(halfway, 0.8f);
  RunFor(1.0);
  // Compared exactly: had the paused second counted, the growth would be complete by now.
  EXPECT_EQ(look->LocalScale().x, halfway) << "the pause holds the growth";
  ZK_Pause::IsActive = false;
  // Brings the unpaused time to about 1.1 seconds, just past the full growth.
  RunFor(0.6);
  EXPECT_FLOAT_EQ(look->LocalScale().x, 1.f);

  // A later launch (a bounce) grows nothing.
  bow->IsFirstFire = false;
  ZK_Slime* later = Make<ZK_Slime>("SmallSlime");
  bow->OnFireEvent.Invoke(&arrow->Owner());
  // Longer than a whole growth, so a scale of zero means it never started, not that it is still
  // under way.
  RunFor(1.2);
  EXPECT_EQ(later->GetTransform().Find("Look")->LocalScale().x, 0.f);
}

TEST_F(BouncerTest, AMushroomPushesWithItsDirectionThenRaisesItToTheFloor) {
  ZK_Mashroom* mashroom = Make<ZK_Mashroom>("Mashroom");
  ASSERT_NE(mashroom, nullptr);
  // Both values are class-wide and a contact may change the direction, so they are copied before
  // the first one.
  const eng::Vec2 floor = ZK_Mashroom::MinShotDirection;
  const eng::Vec2 shipped = ZK_Mashroom::ShotDirection;

  mashroom->OnZoneEnter(*arrowCollider);
  EXPECT_EQ(ZK_Mashroom::ShotDirection.Get(), shipped) << "a mushroom's push is not reduced";

  // One axis under the floor (something in the run lowered it): this push uses it, the next the floor.
  const eng::Vec2 low{floor.x + 0.5f, floor.y * 0.5f};
  // Only y is under the floor. For a floor of (40, 60) this is (40.5, 30), and the next push must
  // be (40, 60): x comes down to the floor too, as the pair is replaced as a whole.
  ZK_Mashroom::ShotDirection = low;
  mashroom->OnZoneEnter(*arrowCollider);
  ExpectNear(Velocity(), PushedVelocity(low, 1.f));
  EXPECT_EQ(ZK_Mashroom::ShotDirection.Get(), floor);
}

TEST_F(BouncerTest, ASlimeOnAMushroomOrAGeyserIsRemoved) {
  for (const char* ground : {"Mashroom", "Geyser"}) {
    eng::GameObject* made = eng::Loader::Instantiate(std::string("Game/Bouncers/") + ground);
    ZK_Slime* slime = Make<ZK_Slime>("SmallSlime");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(slime, nullptr);
    eng::Collider* slimeZone = slime->Owner().GetComponent<eng::Collider>();
    // The ground bouncer receives the slime's collider, so it is the one that removes the slime.
    // No step runs in the loop, which is why the pending flags are read.
    for (eng::Component* component : made->GetComponents<eng::Component>())
      component->OnZoneEnter(*slimeZone);
    EXPECT_TRUE(slime->Owner().DestroyPending()) << ground;
    EXPECT_FALSE(made->DestroyPending()) << ground;
  }
  // Bounces belong to the arrow; clearing a slime away counts for nothing.
  EXPECT_EQ(Bounces(), 0);
}

TEST_F(BouncerTest, APortalLetsTheArrowFlyOnAndDoublesTheBouncesForAWhile) {
  ZK_Portal* portal = Make<ZK_Portal>("Portal");
  ASSERT_NE(portal, nullptr);
  // Forward and upward at once, so a push or a stop on either axis would show.
  const eng::Vec3 flying{120.f, 35.f, 0.f};
  arrow->Rigid()->SetVelocity(flying);
  eng::Ref<eng::GameObject> object = &portal->Owner();

  portal->OnZoneEnter(*arrowCollider);
  ExpectNear(Velocity(), flying);
  // The boost sits on the combo's booster, not on the portal, so it does not depend on the portal
  // object staying alive.
  EXPECT_TRUE(multiplier->IsActive());
  EXPECT_EQ(multiplier->Value, ZK_Portal::ComboBoost);
  EXPECT_EQ(FoundCoins(), static_cast<uint64_t>(ZK_GameSettings::Tuning<ZK_PortalTuning>().CoinDrops));
  EXPECT_EQ(combo->Senders(), std::vector<Sender>{Sender::Portal});

  portal->OnZoneEnter(*arrowCollider); // the same frame, before its colliders go: nothing more
  EXPECT_EQ(combo->Senders().size(), 1u);

  // The extra 0.2 seconds leave room for the removal itself to take effect in a later step.
  RunFor(ZK_Bouncer::ExplosionSeconds + 0.2);
  EXPECT_FALSE(object) << "the portal goes once its effect has ridden in front of the camera";
}

TEST_F(BouncerTest, APoppedBalloonLosesItsCollidersAndGoesAfterItsEffect) {
  ZK_Balloon* balloon = Make<ZK_Balloon>("Balloon");
  ASSERT_NE(balloon, nullptr);
  eng::Ref<eng::GameObject> object = &balloon->Owner();
  balloon->OnZoneEnter(*arrowCollider);
  balloon->OnZoneEnter(*arrowCollider);
  EXPECT_EQ(Bounces(), 1) << "a second collider of the arrow in the same step pops nothing more";
  eng::Engine::Step(Frame);
  // After one frame the colliders are gone but the object is not: the effect still needs it.
  // Without colliders it cannot be hit again in the meantime.
  ASSERT_TRUE(object);
  EXPECT_TRUE(object->GetComponentsInChildren<eng::Collider>(true).empty());
  RunFor(ZK_Bouncer::ExplosionSeconds + 0.2);
  EXPECT_FALSE(object);
}

// A stand-in monster that stands or walks.
class StandIn : public eng::Component, public ZK_StandingMonster {
  // It is a component so that it can sit on the monster's object, and a ZK_StandingMonster so that
  // a bouncer can ask it whether it stands.
  ENG_TYPE(StandIn)
public:
  // Public, so that a test can make the monster stop while it is already inside the zone.
  bool standing = false;
  bool IsStanding() const override { return standing; }
};

TEST_F(BouncerTest, ABouncerInsideAStandingMonsterBlowsUpAndGoes) {
  ZK_Balloon* balloon = Make<ZK_Balloon>("Balloon");
  ASSERT_NE(balloon, nullptr);
  eng::GameObject* monster = eng::Engine::CreateObject("Monster");
  StandIn* standIn = monster->AddComponent<StandIn>();
  eng::Collider* body = monster->AddComponent<eng::SphereCollider>();

  balloon->OnZoneEnter(*body);
  EXPECT_FALSE(balloon->Owner().DestroyPending()) << "a walking monster passes";
  standIn->standing = true;
  // A monster that stops inside causes no new zone entry, so the bouncer has to remember who is in
  // and ask again at a fixed step. The step is called directly to keep physics out of it.
  balloon->FixedUpdate(); // it stops while inside
  EXPECT_TRUE(balloon->Owner().DestroyPending());
  // The explosion pays no bounce, as no arrow took part.
  EXPECT_EQ(Bounces(), 0);
}

TEST_F(BouncerTest, TheGamesMonsterBlowsUpBouncersOnceItStands) {
  ZK_Balloon* balloon = Make<ZK_Balloon>("Balloon");
  ASSERT_NE(balloon, nullptr);
  eng::GameObject* object = eng::Engine::CreateObject("Monster");
  ZK_Monster* monster = object->AddComponent<ZK_Monster>();
  eng::Collider* body = object->AddComponent<eng::BoxCollider>();

  balloon->OnZoneEnter(*body);
  EXPECT_FALSE(balloon->Owner().DestroyPending()) << "a running monster passes through";
  // Changing this field is enough to alter the answer the bouncer gets; the monster needs no run
  // or animation here.
  monster->IsStand = true;
  balloon->FixedUpdate();
  EXPECT_TRUE(balloon->Owner().DestroyPending());
}

// A stand-in for the monster the bow's look-ahead finds.
class Target : public ZK_ArrowTarget {
  ENG_TYPE(Target)
public:
  // The answers are fixed: the drift test needs a target to pass along with the event, not one
  // that behaves.
  bool AllChildrenCreated() const override { return false; }
  float StopCameraDistance() const override { return 10.f; }
  eng::Vec3 CameraPosAfterShot() const override { return eng::Vec3(0.f); }
  void Shoot() override {}
  void DisableCollider() override {}
};

TEST_F(BouncerTest, BalloonsAndBombsDriftUntilTheArrowLocksOntoAMonsterAndAgainFromTheNextLoad) {
  ZK_Balloon* balloon = Make<ZK_Balloon>("Balloon", {100.f, 300.f, 0.f});
  ZK_Bomb* bomb = Make<ZK_Bomb>("Bomb", {200.f, 300.f, 0.f});
  ASSERT_NE(balloon, nullptr);
  ASSERT_NE(bomb, nullptr);
  RunFor(0.5);
  // Taken after half a second of drift. Both were placed at height 300 and depth 0, so another
  // depth or height proves that they moved.
  const eng::Vec3 balloonAt = balloon->GetTransform().Position();
  const eng::Vec3 bombAt = bomb->GetTransform().Position();
  EXPECT_NE(balloonAt.z, 0.f) << "balloons drift across the flight line";
  EXPECT_NE(bombAt.y, 300.f) << "bombs bob";

  Target* target = eng::Engine::CreateObject("Monster")->AddComponent<Target>();
  bow->OnTargetAheadEvent.Invoke(*arrow, *target, false);
  RunFor(0.5);
  // Compared exactly, because even the slightest drift after the lock would show that one still
  // moves.
  EXPECT_EQ(balloon->GetTransform().Position(), balloonAt);
  EXPECT_EQ(bomb->GetTransform().Position(), bombAt);

  LoadSettings();
  // The switches are class-wide and outlive the balloons and bombs of a run; if a load left them
  // off, those of the next run would hang still.
  EXPECT_TRUE(ZK_Balloon::CanMove);
  EXPECT_TRUE(ZK_Bomb::CanMove);
}

// Adds a bomb and a list of the labels it pops to the shared run. The base SetUp must come first,
// as it loads the tuning and makes the arrow and combo that the bomb works with.
class BombTest : public BouncerTest {
protected:
  void SetUp() override {
    BouncerTest::SetUp();
    bomb = Make<ZK_Bomb>("Bomb");
    ASSERT_NE(bomb, nullptr);
    blasts = ZK_Bomb::OnBlastEvent().Subscribe([this](bool comboTen) { labels.push_back(comboTen); });
  }
  void TearDown() override {
    // The callback writes to labels through this, so it is cut off before the base teardown
    // starts.
    blasts.Cancel();
    BouncerTest::TearDown();
  }

  // Takes the bomb's own bounce off the total: six senders make five quiet ones. It is meaningful
  // only after a hit, since it gives -1 before one.
  int QuietBounces() const { return Bounces() - 1; }

  ZK_Bomb* bomb = nullptr;
  eng::Subscription blasts;
  std::vector<bool> labels;
};

TEST_F(BombTest, WithoutABoostItReportsFiveQuietBouncesAndPopsTheComboFiveLabel) {
  bomb->OnZoneEnter(*arrowCollider);
  EXPECT_EQ(QuietBounces(), 5);
  // The bomb's own bounce and the five quiet ones each add one.
  EXPECT_EQ(combo->Value(), 6);
  EXPECT_EQ(labels, std::vector<bool>{false});
  EXPECT_TRUE(bomb->HasBlown());
  // The zone itself is the blast: once it is this wide, its ordinary contacts reach the bouncers
  // around it.
  EXPECT_FLOAT_EQ(bomb->Owner().GetComponent<eng::SphereCollider>()->Radius(), 100.f);
  // The random senders are the kinds up to the mimic.
  for (Sender sender : combo->Senders())
    EXPECT_LE(static_cast<int>(sender), static_cast<int>(Sender::Mimik));
}

TEST_F(BombTest, UnderABoostOfTwoItReportsTenAndPopsTheComboTenLabel) {
  // Must be active before the contact, as the boost is applied when the bomb goes off: five
  // bounces times two make ten.
  multiplier->Activate(2, 10.f);
  bomb->OnZoneEnter(*arrowCollider);
  EXPECT_EQ(QuietBounces(), 10);
  EXPECT_EQ(labels, std::vector<bool>{true});
}

TEST_F(BombTest, ASecondContactPaysNothingAndDoesNotRelaunch) {
  bomb->OnZoneEnter(*arrowCollider);
  const uint64_t coins = FoundCoins();
  const int bounces = Bounces();
  const eng::Vec3 falling{50.f, -80.f, 0.f};
  // Falling, so a relaunch could not be missed: a push never leaves a negative y, because its axes
  // are clamped at zero.
  arrow->Rigid()->SetVelocity(falling);

  bomb->OnZoneEnter(*arrowCollider);
  EXPECT_EQ(FoundCoins(), coins);
  EXPECT_EQ(Bounces(), bounces);
  ExpectNear(Velocity(), falling);
  EXPECT_EQ(labels.size(), 1u);
  // Unlike a balloon, which goes after its effect, the bomb keeps its object and has to refuse
  // later contacts by its own state.
  EXPECT_FALSE(bomb->Owner().DestroyPending()) << "the burnt-out bomb stays";
}

// A bouncer a blast leaves alone, as the mimic chest is.
class BlastProof : public ZK_Bouncer {
  ENG_TYPE(BlastProof)
public:
  // The only thing this class changes, so its survival in the blast test rests on this answer
  // alone.
  bool SurvivesBlasts() const override { return true; }
};

TEST_F(BombTest, TheBlastClearsOtherBouncersButNotTheBlastProofOnesNorGeysers) {
  // Blown first, since clearing bouncers is what the zone does afterwards. The others are then
  // handed over one at a time, without a step, so each result comes from its own call.
  bomb->OnZoneEnter(*arrowCollider);
  ZK_Slime* slime = Make<ZK_Slime>("SmallSlime");
  ZK_Geyser* geyser = Make<ZK_Geyser>("Geyser");
  eng::GameObject* chest = eng::Engine::CreateObject("Chest");
  chest->AddComponent<BlastProof>();
  eng::Collider* chestZone = chest->AddComponent<eng::SphereCollider>();
  ASSERT_NE(slime, nullptr);
  ASSERT_NE(geyser, nullptr);

  bomb->OnZoneEnter(*slime->Owner().GetComponent<eng::Collider>());
  bomb->OnZoneEnter(*geyser->Owner().GetComponent<eng::Collider>());
  bomb->OnZoneEnter(*chestZone);
  EXPECT_TRUE(slime->Owner().DestroyPending());
  EXPECT_FALSE(geyser->Owner().DestroyPending());
  EXPECT_FALSE(chest->DestroyPending());
  EXPECT_FALSE(bomb->Owner().DestroyPending());
}

TEST_F(BouncerTest, AGeyserPuffsSmallThenBlowsOutWithinItsDelayAndCountsItsPushes) {
  ZK_Geyser* geyser = Make<ZK_Geyser>("Geyser", {600.f, 0.f, 0.f}); // away from the arrow
  ASSERT_NE(geyser, nullptr);
  eng::Engine::Step(Frame);
  EXPECT_FALSE(geyser->IsBlowingOut());
  // About 4.92 seconds in all with the first frame, and 10.12 after the next run. A delay drawn
  // from 5 to 10 seconds fits both checks wherever it falls.
  RunFor(4.9);
  EXPECT_FALSE(geyser->IsBlowingOut()) << "not before the shortest delay";
  RunFor(5.2);
  EXPECT_TRUE(geyser->IsBlowingOut()) << "by the longest delay";

  geyser->OnZoneEnter(*arrowCollider);
  geyser->OnZoneEnter(*arrowCollider);
  // Two contacts count twice: a geyser is not used up by a hit, as a balloon or a portal is.
  EXPECT_EQ(ZK_Geyser::PushesThisRun(), 2);
  LoadSettings();
  EXPECT_EQ(ZK_Geyser::PushesThisRun(), 0) << "a new load of the game scene is a new run";
}

} // namespace
