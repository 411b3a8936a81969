/*
 * Builds a head with two eyes from a JSON template and drives its look component frame by frame,
 * reading back the eyes' angles, scale and active state. SetUp writes the template, points the
 * resource root at it and keeps pointers to the look and both eyes. A case calls LookAt with a
 * point or a node and steps the engine before it reads a turn; a step is a sixtieth of a second,
 * so frame counts stand for times.
 */
#include "game/objects/monsters/CharacterLookAt.h"
#include "../../GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"

#include <cmath>
#include <fstream>

namespace {

// Eyes at (0, 10) and (4, 10) of a head at the origin, both under the look's object.
class CharacterLookAtTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    const auto root = dataFolder / "assets";
    std::filesystem::create_directories(root);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the loader reads it.
    std::ofstream(root / "Head.json") << R"({"name": "Head", "children": [{"name": "Eyes",
        "components": [{"type": "CharacterLookAt", "_eye1": "Left", "_eye2": "Right"}],
        "children": [{"name": "Left", "position": [0, 10, 0]}, {"name": "Right", "position": [4, 10, 0]}]}]})";
    eng::Resources::SetRoot(root);
    head = eng::Loader::Instantiate("Head");
    eyes = head->GetComponentInChildren<CharacterLookAt>();
    left = &head->GetTransform().Find("Eyes/Left")->Owner();
    right = &head->GetTransform().Find("Eyes/Right")->Owner();
  }

  // An eye's turn about z, in (-180, 180].
  static float Turn(const eng::GameObject* eye) {
    return std::remainder(eye->GetTransform().EulerAngles().z, 360.f);
  }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      eng::Engine::Step(1.f / 60.f);
  }

  eng::GameObject* head = nullptr;
  CharacterLookAt* eyes = nullptr;
  eng::GameObject* left = nullptr;
  eng::GameObject* right = nullptr;
};

TEST_F(CharacterLookAtTest, TheEyesAreHiddenUntilToldToLookAndTurnTowardThePoint) {
  EXPECT_FALSE(left->ActiveSelf());
  EXPECT_FALSE(right->ActiveSelf());
  struct Case {
    eng::Vec3 point;
    float leftDegrees; // atan2(dy, dx) - 90 from the left eye
  };
  // For (-20, 30) the left eye at (0, 10) has dx -20 and dy 20: atan2 gives 135, less 90 is 45
  // degrees.
  for (const Case c : {Case{{0.f, 30.f, 0.f}, 0.f}, Case{{-20.f, 10.f, 0.f}, 90.f},
                       Case{{20.f, 10.f, 0.f}, -90.f}, Case{{-20.f, 30.f, 0.f}, 45.f}}) {
    eyes->LookAt(c.point, 2.f, false);
    Step();
    EXPECT_TRUE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf());
    EXPECT_NEAR(std::remainder(Turn(left) - c.leftDegrees, 360.f), 0.f, 0.01f);
  }
  // Each eye turns from where it is.
  eyes->LookAt(eng::Vec3{2.f, 20.f, 0.f}, 2.f, false);
  Step();
  // The point is midway between the eyes, so they turn inward by the same angle, about 11.3
  // degrees, with opposite signs.
  const float l = Turn(left);
  const float r = Turn(right);
  EXPECT_LT(l, 0.f);
  EXPECT_GT(r, 0.f);
  EXPECT_NEAR(l, -r, 0.01f);
}

TEST_F(CharacterLookAtTest, ALookEndsAfterItsTimeUnlessAnotherOneComes) {
  eyes->LookAt(eng::Vec3{0.f, 30.f, 0.f}, 1.f, true);
  Step(30);
  EXPECT_GT(left->GetTransform().LocalScale().x, 1.05f) << "the eyes pop up";
  eyes->LookAt(eng::Vec3{0.f, 30.f, 0.f}, 1.f, false); // the earlier Stop is called off
  // 30 + 45 frames make 1.25 s, past the first look's end at 1 s but short of the second's at 1.5
  // s; 30 more make 1.75 s.
  Step(45);
  EXPECT_TRUE(left->ActiveSelf());
  Step(30);
  EXPECT_FALSE(left->ActiveSelf());
  EXPECT_FALSE(right->ActiveSelf());
}

TEST_F(CharacterLookAtTest, AFollowedNodeLeadsTheEyesUntilStopLookSwitchesThemOff) {
  eng::GameObject* arrow = eng::Engine::CreateObject("Arrow");
  arrow->GetTransform().SetPosition({0.f, 40.f, 0.f});
  eyes->LookAt(&arrow->GetTransform(), 5.f);
  Step();
  EXPECT_NEAR(Turn(left), 0.f, 0.01f);
  arrow->GetTransform().SetPosition({-30.f, 10.f, 0.f});
  Step();
  EXPECT_NEAR(Turn(left), 90.f, 0.01f) << "it follows the node as it moves";
  eyes->Stop();
  EXPECT_FALSE(left->ActiveSelf());
  eyes->LookAt(eng::Vec3{0.f, 30.f, 0.f}, 5.f, false);
  eyes->StopLook();
  EXPECT_FALSE(eyes->Owner().ActiveSelf());
  EXPECT_EQ(eyes->Target(), eng::Vec3(0.f));
}

} // namespace
