// Contact and zone notifications: who gets them, how often, what they say, which pairs meet at all,
// and that a component may destroy and create things from inside one.

#include "PhysicsTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

using namespace eng;
using namespace physicstest;
using enginetest::Journal;
using enginetest::JournalOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

void ExpectVecNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

GameObject* MakeGround() { return MakeBlock("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

TEST_F(PhysicsTest, AContactEnterReachesEveryComponentOfBothObjectsOnce) {
  GameObject* ground = MakeGround();
  auto* groundProbe = ground->AddComponent<ContactProbe>("a");
  ground->AddComponent<ContactProbe>("b");
  GameObject* ball = MakeBall("Ball", {0, 2, 0});
  auto* ballProbe = ball->AddComponent<ContactProbe>("a");
  ball->AddComponent<ContactProbe>("b");

  RunFrames(150); // lands after about half a second, then rests on the ground

  EXPECT_THAT(JournalOf("Ball/"), ElementsAre("Ball/a.Contact:Ground", "Ball/b.Contact:Ground"));
  EXPECT_THAT(JournalOf("Ground/"), ElementsAre("Ground/a.Contact:Ball", "Ground/b.Contact:Ball"));

  // Each side sees the contact from where it stands. The ball fell 1.5 m before it touched.
  const float impact = std::sqrt(2.f * 9.81f * 1.5f);
  ASSERT_EQ(ballProbe->contacts.size(), 1u);
  const ContactProbe::Seen& onBall = ballProbe->contacts[0];
  EXPECT_TRUE(onBall.colliderIsOwn);
  EXPECT_EQ(onBall.collider, ball->GetComponent<Collider>());
  EXPECT_EQ(onBall.otherCollider, ground->GetComponent<Collider>());
  ExpectVecNear(onBall.normal, {0, 1, 0}, 1e-3f);
  EXPECT_NEAR(onBall.point.y, 0.f, 0.03f);
  EXPECT_NEAR(onBall.point.x, 0.f, 1e-3f);
  ExpectVecNear(onBall.relativeVelocity, {0, impact, 0}, 0.3f);

  ASSERT_EQ(groundProbe->contacts.size(), 1u);
  const ContactProbe::Seen& onGround = groundProbe->contacts[0];
  EXPECT_TRUE(onGround.colliderIsOwn);
  ExpectVecNear(onGround.normal, {0, -1, 0}, 1e-3f);
  ExpectVecNear(onGround.relativeVelocity, {0, -impact, 0}, 0.3f);
}

// ---- bounce ----

// Remembers the body's speed across each hit, read as the contact arrives (after the step's solve).
class BounceMeter : public Component {
  ENG_TYPE(BounceMeter)
public:
  void OnContactEnter(const Contact& contact) override {
    ratios.push_back(Owner().GetComponent<Rigidbody>()->Velocity().y / contact.relativeVelocity.y);
  }
  std::vector<float> ratios; // speed after over speed before
};

struct BounceCase {
  float ballBounciness;
  float groundBounciness;
  float ratio; // expected speed kept
};

void PrintTo(const BounceCase& c, std::ostream* out) {
  *out << "ball " << c.ballBounciness << ", ground " << c.groundBounciness;
}

class BounceTest : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BounceTest, TheBouncierSurfaceSetsTheRebound) {
  GameObject* ground = MakeGround();
  ground->GetComponent<Collider>()->SetMaterial({GetParam().groundBounciness, 0.5f});
  GameObject* ball = MakeBall("Ball", {0, 3, 0});
  ball->GetComponent<Collider>()->SetMaterial({GetParam().ballBounciness, 0.5f});
  auto* meter = ball->AddComponent<BounceMeter>();

  RunFrames(240);

  ASSERT_FALSE(meter->ratios.empty());
  EXPECT_NEAR(meter->ratios[0], GetParam().ratio, 0.06f);
  // A bouncing ball touches down again and again, one enter each time; a dead one once.
  if (GetParam().ratio > 0.5f) {
    EXPECT_GE(meter->ratios.size(), 3u);
  } else {
    EXPECT_EQ(meter->ratios.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, BounceTest,
                         ::testing::Values(BounceCase{0.f, 0.f, 0.f}, BounceCase{0.8f, 0.f, 0.8f},
                                           BounceCase{0.f, 0.8f, 0.8f}, BounceCase{0.6f, 0.9f, 0.9f}),
                         [](const ::testing::TestParamInfo<BounceCase>& info) {
                           auto pct = [](double v) { return std::to_string(std::lround(v * 100)); };
                           return "Ball" + pct(info.param.ballBounciness) + "OnGround" +
                                  pct(info.param.groundBounciness);
                         });

TEST_F(PhysicsTest, MoreTouchingPairsThanTheWorldReservesStillCollideAndReport) {
  // The world reserves room for a few hundred touching pairs; a crowd past that must still land.
  GameObject* ground = MakeGround();
  std::vector<GameObject*> balls;
  for (int row = 0; row < 20; ++row)
    for (int column = 0; column < 20; ++column)
      balls.push_back(
          MakeBall("Ball" + std::to_string(balls.size()),
                   {-19.f + 2.f * static_cast<float>(column), 1.f, -19.f + 2.f * static_cast<float>(row)}));
  std::vector<ContactProbe*> probes;
  probes.reserve(balls.size());
  for (GameObject* ball : balls)
    probes.push_back(ball->AddComponent<ContactProbe>("a"));

  RunFrames(90);

  for (size_t i = 0; i < balls.size(); ++i) {
    SCOPED_TRACE(balls[i]->Name());
    ASSERT_EQ(probes[i]->contacts.size(), 1u);
    EXPECT_EQ(probes[i]->contacts[0].otherCollider, ground->GetComponent<Collider>());
    EXPECT_NEAR(balls[i]->GetTransform().Position().y, 0.5f, 0.05f);
  }
}

TEST_F(PhysicsTest, FrictionIsPerColliderAndAFrictionlessSurfaceLetsThingsSlide) {
  MakeGround();
  float slid[2] = {};
  for (int grip = 0; grip < 2; ++grip) {
    GameObject* crate = MakeBlock(grip ? "Grippy" : "Slick", {0, 0.5f, grip ? 5.f : -5.f}, Vec3(1.f));
    crate->GetComponent<Collider>()->SetMaterial({0.f, grip ? 1.f : 0.f});
    auto* body = crate->AddComponent<Rigidbody>();
    body->SetFreezeRotation(true);
    body->SetVelocity({4, 0, 0});
    RunFrames(60);
    slid[grip] = crate->GetTransform().Position().x;
    Engine::DestroyImmediate(crate);
  }
  EXPECT_NEAR(slid[0], 4.f, 0.1f); // a second at 4 m/s, nothing held it back
  EXPECT_LT(slid[1], 1.5f);        // μ = 1 stops it within about 0.8 m
}

// ---- zones ----

TEST_F(PhysicsTest, AZoneReportsEnterAndExitToBothSidesAndDoesNotPush) {
  GameObject* zone = MakeBlock("Zone", {0, 0, 0}, {4, 2, 4});
  zone->GetComponent<Collider>()->SetTrigger(true);
  zone->AddComponent<ContactProbe>("z");
  GameObject* ball = MakeBall("Ball", {0, 4, 0}, 0.25f);
  ball->AddComponent<ContactProbe>("b");
  auto* body = ball->GetComponent<Rigidbody>();

  float enteredAt = 0, leftAt = 0;
  double seconds = 0;
  for (int frame = 0; frame < 90; ++frame) {
    const size_t before = Journal().size();
    RunFrames(1);
    seconds = Time::Now();
    if (Journal().size() > before && enteredAt == 0)
      enteredAt = ball->GetTransform().Position().y;
    else if (Journal().size() > before)
      leftAt = ball->GetTransform().Position().y;
  }

  EXPECT_THAT(JournalOf("Ball/"), ElementsAre("Ball/b.ZoneEnter:Zone", "Ball/b.ZoneExit:Zone"));
  EXPECT_THAT(JournalOf("Zone/"), ElementsAre("Zone/z.ZoneEnter:Ball", "Zone/z.ZoneExit:Ball"));
  // Entered when the ball's bottom passed the top face (within one step's fall), left once its top
  // passed the bottom face.
  EXPECT_LE(enteredAt - 0.25f, 1.f);
  EXPECT_GT(enteredAt - 0.25f, 1.f - 0.2f);
  EXPECT_LE(leftAt + 0.25f, -1.f);
  EXPECT_GT(leftAt + 0.25f, -1.f - 0.5f);
  // Free fall all the way through.
  EXPECT_NEAR(body->Velocity().y, StandardGravity.y * static_cast<float>(seconds), 0.25f);
}

// A zone rides on its body however the body moves: falling to rest (and asleep), and carried by
// code as a kinematic body, so a ray through zones finds it where the body is.
TEST_F(PhysicsTest, AZoneOnABodyStaysWithItThroughSleepAndCodeMoves) {
  MakeBlock("Ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ball = MakeBall("Ball", {0, 2, 0}, 0.5f);
  GameObject* halo = Engine::CreateObject("Halo");
  halo->GetTransform().SetParent(&ball->GetTransform(), false);
  auto* zone = halo->AddComponent<SphereCollider>();
  zone->SetRadius(1.5f);
  zone->SetTrigger(true);
  RunFrames(400); // it lands, rests and falls asleep
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
  const auto low = Physics::Raycast({0, 0.2f, 3}, {0, 0, -1}, 100.f, Physics::AllLayers, true);
  ASSERT_TRUE(low.has_value());
  EXPECT_EQ(low->collider, zone) << "the zone came down with the ball";

  auto* body = ball->GetComponent<Rigidbody>();
  body->SetKinematic(true);
  ball->GetTransform().SetPosition({6, 0.5f, 0});
  RunFrames(2);
  const auto left = Physics::Raycast({0, 0.2f, 3}, {0, 0, -1}, 100.f, Physics::AllLayers, true);
  EXPECT_FALSE(left && left->collider == zone) << "nothing of it stayed behind";
  const auto moved = Physics::Raycast({6, 0.2f, 3}, {0, 0, -1}, 100.f, Physics::AllLayers, true);
  ASSERT_TRUE(moved.has_value());
  EXPECT_EQ(moved->collider, zone) << "carried with the kinematic body";
  ball->GetTransform().SetPosition({-6, 0.5f, 0}); // and again, once it is kinematic
  RunFrames(2);
  const auto again = Physics::Raycast({-6, 0.2f, 3}, {0, 0, -1}, 100.f, Physics::AllLayers, true);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->collider, zone);
}

enum class Motion { Fixed, Kinematic, Dynamic };

struct MeetingCase {
  bool zone;      // the still target is a zone (else a solid)
  Motion target;  // how the still one is set up
  Motion visitor; // the solid box driven into it
  bool meets;
};

void PrintTo(const MeetingCase& c, std::ostream* out) {
  const char* names[] = {"fixed", "kinematic", "dynamic"};
  *out << names[static_cast<int>(c.target)] << (c.zone ? " zone" : " solid") << " met by a "
       << names[static_cast<int>(c.visitor)] << " solid";
}

class MeetingTest : public PhysicsTest, public ::testing::WithParamInterface<MeetingCase> {};

void GiveMotion(GameObject* object, Motion motion) {
  if (motion == Motion::Fixed)
    return;
  auto* body = object->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetKinematic(motion == Motion::Kinematic);
}

// Drives a visitor along x: a dynamic one by velocity, the others by moving the Transform.
class Driver : public Component {
  ENG_TYPE(Driver)
public:
  void FixedUpdate() override {
    if (!Owner().GetComponent<Rigidbody>() || Owner().GetComponent<Rigidbody>()->IsKinematic())
      GetTransform().Translate({-0.1f, 0, 0});
  }
};

TEST_P(MeetingTest, PairsMeetOnlyWhenSomethingCanMoveThem) {
  const MeetingCase& param = GetParam();
  GameObject* target = MakeBlock("Target", {0, 0, 0}, Vec3(1.f));
  target->GetComponent<Collider>()->SetTrigger(param.zone);
  GiveMotion(target, param.target);
  target->AddComponent<ContactProbe>();
  GameObject* visitor = MakeBlock("Visitor", {3, 0, 0}, Vec3(1.f));
  GiveMotion(visitor, param.visitor);
  visitor->AddComponent<Driver>();
  if (param.visitor == Motion::Dynamic)
    visitor->GetComponent<Rigidbody>()->SetVelocity({-5, 0, 0});

  RunFrames(30);

  const std::string what = param.zone ? "ZoneEnter" : "Contact";
  if (param.meets) {
    EXPECT_THAT(JournalOf("Target/"), ElementsAre("Target/probe." + what + ":Visitor"));
  } else {
    EXPECT_THAT(Journal(), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, MeetingTest,
                         ::testing::Values(MeetingCase{true, Motion::Fixed, Motion::Fixed, false},
                                           MeetingCase{true, Motion::Fixed, Motion::Kinematic, true},
                                           MeetingCase{true, Motion::Fixed, Motion::Dynamic, true},
                                           MeetingCase{true, Motion::Kinematic, Motion::Fixed, true},
                                           MeetingCase{true, Motion::Kinematic, Motion::Kinematic, true},
                                           MeetingCase{true, Motion::Dynamic, Motion::Fixed, true},
                                           MeetingCase{false, Motion::Fixed, Motion::Fixed, false},
                                           MeetingCase{false, Motion::Fixed, Motion::Kinematic, false},
                                           MeetingCase{false, Motion::Kinematic, Motion::Kinematic, false},
                                           MeetingCase{false, Motion::Fixed, Motion::Dynamic, true},
                                           MeetingCase{false, Motion::Kinematic, Motion::Dynamic, true},
                                           MeetingCase{false, Motion::Dynamic, Motion::Kinematic, true}),
                         [](const ::testing::TestParamInfo<MeetingCase>& info) {
                           auto motion = [](Motion m) {
                             return m == Motion::Fixed       ? "Fixed"
                                    : m == Motion::Kinematic ? "Kinematic"
                                                             : "Dynamic";
                           };
                           const MeetingCase& c = info.param;
                           return std::string(motion(c.visitor)) + "Into" + motion(c.target) +
                                  (c.zone ? "Zone" : "Solid");
                         });

// ---- switched off ----

enum class SwitchOff { Collider, Object, DetectCollisions, Destroyed };

class SwitchOffTest : public PhysicsTest, public ::testing::WithParamInterface<SwitchOff> {};

TEST_P(SwitchOffTest, ASwitchedOffColliderGivesNoContactsAndStopsNothing) {
  GameObject* ground = MakeGround();
  ground->AddComponent<ContactProbe>();
  GameObject* ball = MakeBall("Ball", {0, 1, 0});
  ball->AddComponent<ContactProbe>();
  switch (GetParam()) {
  case SwitchOff::Collider:
    ground->GetComponent<Collider>()->SetEnabled(false);
    break;
  case SwitchOff::Object:
    ground->SetActive(false);
    break;
  case SwitchOff::DetectCollisions:
    ball->GetComponent<Rigidbody>()->SetDetectCollisions(false);
    break;
  case SwitchOff::Destroyed:
    Engine::Destroy(ground->GetComponent<Collider>());
    break;
  }
  RunFrames(60);
  EXPECT_THAT(Journal(), IsEmpty());
  EXPECT_LT(ball->GetTransform().Position().y, -2.f); // fell straight through
}

INSTANTIATE_TEST_SUITE_P(Physics, SwitchOffTest,
                         ::testing::Values(SwitchOff::Collider, SwitchOff::Object,
                                           SwitchOff::DetectCollisions, SwitchOff::Destroyed),
                         [](const ::testing::TestParamInfo<SwitchOff>& info) {
                           switch (info.param) {
                           case SwitchOff::Collider:
                             return "Collider";
                           case SwitchOff::Object:
                             return "Object";
                           case SwitchOff::DetectCollisions:
                             return "DetectCollisions";
                           case SwitchOff::Destroyed:
                             return "Destroyed";
                           }
                           return "Unknown";
                         });

TEST_F(PhysicsTest, AColliderSwitchedBackOnEntersAgainAndLeavesAZoneWithoutAnExit) {
  GameObject* zone = MakeBlock("Zone", {0, 0, 0}, Vec3(4.f));
  zone->GetComponent<Collider>()->SetTrigger(true);
  GameObject* ball = MakeBall("Ball", {0, 0, 0});
  auto* ballCollider = ball->GetComponent<Collider>();
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  ball->AddComponent<ContactProbe>();

  RunFrames(5);
  ballCollider->SetEnabled(false);
  RunFrames(5);
  ballCollider->SetEnabled(true);
  RunFrames(5);
  ball->SetActive(false);
  RunFrames(5);
  ball->SetActive(true);
  RunFrames(5);

  EXPECT_THAT(Journal(), ElementsAre("Ball/probe.ZoneEnter:Zone", "Ball/probe.ZoneEnter:Zone",
                                     "Ball/probe.ZoneEnter:Zone"));
}

// ---- destroying and creating from a notification ----

// Destroys the other object at once, the way an arrow pops a balloon.
class Popper : public Component {
  ENG_TYPE(Popper)
public:
  void OnContactEnter(const Contact& contact) override {
    ++pops;
    Engine::DestroyImmediate(&contact.other->Owner());
  }
  int pops = 0;
};

TEST_F(PhysicsTest, DestroyingTheOtherObjectAtOnceInsideAContactIsSafe) {
  GameObject* ground = MakeGround();
  auto* popper = ground->AddComponent<Popper>();
  ground->AddComponent<ContactProbe>("after");
  std::vector<Ref<GameObject>> balls;
  for (int i = 0; i < 12; ++i) {
    GameObject* ball = MakeBall("Ball" + std::to_string(i), {i * 1.5f - 8.f, 1.f + 0.1f * i, 0});
    ball->AddComponent<ContactProbe>();
    balls.emplace_back(ball);
  }

  RunFrames(90);

  EXPECT_EQ(popper->pops, 12);
  for (const Ref<GameObject>& ball : balls)
    EXPECT_FALSE(ball);
  // The popper ran first on the ground, so the component after it never saw a ball.
  EXPECT_THAT(JournalOf("Ground/"), IsEmpty());
  EXPECT_EQ(Physics::BodyCount(), 0);
  EXPECT_EQ(Physics::ColliderCount(), 1);
}

// Destroys its own object at once and, as the arrow that split, drops two fresh bodies.
class Splitter : public Component {
  ENG_TYPE(Splitter)
public:
  void OnContactEnter(const Contact&) override {
    const Vec3 at = GetTransform().Position();
    Engine::DestroyImmediate(&Owner());
    for (float side : {-1.f, 1.f}) {
      GameObject* half = MakeBall("Half", at + Vec3(side, 1.5f, 0), 0.25f);
      half->AddComponent<ContactProbe>();
    }
    // The world is asked about while the notifications are still going out.
    hitBelow = Physics::Raycast(at, {0, -1, 0}, 10.f).has_value();
  }
  inline static bool hitBelow = false;
};

TEST_F(PhysicsTest, DestroyingItselfAndMakingBodiesInsideAContactIsSafe) {
  GameObject* ground = MakeGround();
  ground->AddComponent<ContactProbe>();
  GameObject* arrow = MakeBall("Arrow", {0, 1, 0});
  arrow->AddComponent<Splitter>();
  arrow->AddComponent<ContactProbe>("second");
  Ref<GameObject> arrowRef(arrow);
  Splitter::hitBelow = false;

  RunFrames(90);

  EXPECT_FALSE(arrowRef);
  EXPECT_TRUE(Splitter::hitBelow);
  // The arrow's own second component was gone before its turn.
  EXPECT_THAT(JournalOf("Arrow/"), IsEmpty());
  // The halves fell and landed like any other body.
  EXPECT_EQ(Engine::FindObjectsOfType<Rigidbody>().size(), 2u);
  EXPECT_THAT(JournalOf("Half/"), ElementsAre("Half/probe.Contact:Ground", "Half/probe.Contact:Ground"));
}

// Asks for a deferred destroy of the other, the usual way in game code.
class LaterPopper : public Component {
  ENG_TYPE(LaterPopper)
public:
  void OnContactEnter(const Contact& contact) override { Engine::Destroy(&contact.other->Owner()); }
};

TEST_F(PhysicsTest, AnObjectDestroyedAtTheEndOfTheFrameStillHearsOfTheContact) {
  GameObject* ground = MakeGround();
  ground->AddComponent<LaterPopper>();
  GameObject* balloon = MakeBall("Balloon", {0, 1, 0});
  balloon->AddComponent<ContactProbe>();
  Ref<GameObject> balloonRef(balloon);
  RunFrames(60);
  EXPECT_FALSE(balloonRef);
  EXPECT_THAT(JournalOf("Balloon/"), ElementsAre("Balloon/probe.Contact:Ground"));
}

// ---- a body made of several colliders ----

TEST_F(PhysicsTest, ABodyOfSeveralCollidersReportsTheOneThatTouched) {
  GameObject* ground = MakeGround();
  auto* groundProbe = ground->AddComponent<ContactProbe>();
  GameObject* dumbbell = Engine::CreateObject("Dumbbell");
  dumbbell->GetTransform().SetPosition({0, 2, 0});
  auto* low = dumbbell->AddComponent<SphereCollider>();
  low->SetRadius(0.3f);
  low->SetCenter({-1, 0, 0});
  auto* high = dumbbell->AddComponent<SphereCollider>();
  high->SetRadius(0.3f);
  high->SetCenter({1, 1, 0});
  // A sensor around the whole thing: it sees the ground coming but never its own body.
  auto* sensor = dumbbell->AddComponent<SphereCollider>();
  sensor->SetRadius(2.5f);
  sensor->SetTrigger(true);
  dumbbell->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  dumbbell->AddComponent<ContactProbe>();

  RunFrames(20);
  EXPECT_THAT(JournalOf("Dumbbell/"), ElementsAre("Dumbbell/probe.ZoneEnter:Ground"));
  RunFrames(100);

  ASSERT_EQ(groundProbe->contacts.size(), 1u);
  EXPECT_EQ(groundProbe->contacts[0].otherCollider, low);
  EXPECT_NEAR(dumbbell->GetTransform().Position().y, 0.3f, 0.05f); // resting on the low sphere
  EXPECT_EQ(low->AttachedRigidbody(), dumbbell->GetComponent<Rigidbody>());
  EXPECT_EQ(sensor->AttachedRigidbody(), dumbbell->GetComponent<Rigidbody>());
}

// ---- colliders on child objects ----

TEST_F(PhysicsTest, CollidersOnChildObjectsMoveWithTheirAncestorsBody) {
  GameObject* ground = MakeGround();
  auto* groundProbe = ground->AddComponent<ContactProbe>();
  GameObject* cart = Engine::CreateObject("Cart");
  cart->GetTransform().SetPosition({0, 2, 0});
  cart->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 1});
  std::vector<Collider*> wheels;
  for (float side : {-1.f, 1.f}) {
    GameObject* wheel = Engine::CreateObject(side < 0 ? "LeftWheel" : "RightWheel");
    wheel->GetTransform().SetParent(&cart->GetTransform(), false);
    wheel->GetTransform().SetLocalPosition({0.8f * side, -0.5f, 0});
    auto* collider = wheel->AddComponent<SphereCollider>();
    collider->SetRadius(0.25f);
    wheel->AddComponent<ContactProbe>();
    wheels.push_back(collider);
  }
  auto* body = cart->AddComponent<Rigidbody>();
  cart->AddComponent<ContactProbe>();

  RunFrames(120);

  // One body standing on its wheels (were they scenery, the cart would be thrown off its own wheels).
  EXPECT_NEAR(cart->GetTransform().Position().y, 0.75f, 0.03f);
  EXPECT_NEAR(cart->GetTransform().Position().x, 0.f, 0.01f);
  EXPECT_EQ(wheels[0]->AttachedRigidbody(), body);
  EXPECT_EQ(Physics::BodyCount(), 1);
  ASSERT_EQ(groundProbe->contacts.size(), 2u) << ::testing::PrintToString(Journal());
  EXPECT_THAT((std::vector{groundProbe->contacts[0].otherCollider, groundProbe->contacts[1].otherCollider}),
              UnorderedElementsAre(wheels[0], wheels[1]));
  // A wheel's hit reaches the wheel and the cart it belongs to.
  EXPECT_THAT(JournalOf("LeftWheel/"), ElementsAre("LeftWheel/probe.Contact:Ground"));
  EXPECT_THAT(JournalOf("Cart/"), ElementsAre("Cart/probe.Contact:Ground", "Cart/probe.Contact:Ground"));

  // Code pulls the wheels up into the cart: it sinks to stand on them again.
  for (Collider* wheel : wheels)
    wheel->GetTransform().SetLocalPosition(wheel->GetTransform().LocalPosition() * Vec3(1, 0.6f, 1));
  RunFrames(60);
  EXPECT_NEAR(cart->GetTransform().Position().y, 0.55f, 0.03f);

  // A child with a body of its own does not join it; without the cart's body the wheels are scenery.
  GameObject* rider = MakeBall("Rider", {0, 3, 0}, 0.3f);
  rider->GetTransform().SetParent(&cart->GetTransform());
  RunFrames(2);
  EXPECT_EQ(rider->GetComponent<Collider>()->AttachedRigidbody(), rider->GetComponent<Rigidbody>());
  Engine::Destroy(body);
  RunFrames(2);
  EXPECT_EQ(wheels[0]->AttachedRigidbody(), nullptr);
  EXPECT_EQ(Physics::BodyCount(), 1);
}

TEST_F(PhysicsTest, SceneryPutUnderABodyByCodeJoinsItOnceItMoves) {
  GameObject* crate = MakeBlock("Crate", {0, 0, 0}, Vec3(1.f));
  auto* body = crate->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  GameObject* lid = MakeBlock("Lid", {0, 0.75f, 0}, {1, 0.5f, 1});
  lid->GetTransform().SetParent(&crate->GetTransform());
  body->SetVelocity({1, 0, 0});
  RunFrames(30);
  EXPECT_EQ(lid->GetComponent<Collider>()->AttachedRigidbody(), body);
  // It rides along instead of blocking its own body.
  EXPECT_NEAR(body->Velocity().x, 1.f, 1e-4f);
  EXPECT_NEAR(crate->GetTransform().Position().x, 0.48f, 0.03f);
}

} // namespace
