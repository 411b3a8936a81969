// The combo label a bomb's blast pops in the game window: which one, its pop on real time, and
// that it goes again.

#include "../GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/hud/WindowGame.h"
#include "game/objects/bouncers/Bomb.h"
#include "game/ui/WindowManager.h"

namespace {

class BombLabelTest : public GameTest {
protected:
  void TearDown() override {
    eng::Time::SetScale(1.f);
    GameTest::TearDown();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i)
      eng::Engine::Step(1.0 / 60.0);
  }
};

TEST_F(BombLabelTest, ABlastUnderABoostPopsTheComboTenLabelOnRealTimeAndHidesItAgain) {
  ASSERT_NE(ZK_WindowManager::Instance()->Show<ZK_WindowGame>(), nullptr);
  eng::Transform* five = ZK_WindowGame::Combo5View();
  eng::Transform* ten = ZK_WindowGame::Combo10View();
  ASSERT_NE(five, nullptr);
  ASSERT_NE(ten, nullptr);
  ASSERT_NE(ten->Owner().GetComponentInChildren<eng::ui::Text>(), nullptr);
  EXPECT_EQ(ten->LocalScale().x, 0.f) << "hidden until a blast";

  eng::Time::SetScale(0.25f); // slow motion: the label still pops at its usual pace
  ZK_Bomb::OnBlastEvent().Invoke(true);
  Frames(16); // the first quarter second and a frame: at its peak
  EXPECT_NEAR(ten->LocalScale().x, 1.2f, 0.05f);
  EXPECT_EQ(five->LocalScale().x, 0.f);
  Frames(30); // held at full size
  EXPECT_NEAR(ten->LocalScale().x, 1.f, 0.01f);
  Frames(60);
  EXPECT_EQ(ten->LocalScale().x, 0.f) << "gone after a second and a half";

  ZK_Bomb::OnBlastEvent().Invoke(false);
  Frames(16);
  EXPECT_NEAR(five->LocalScale().x, 1.2f, 0.05f);
  EXPECT_EQ(ten->LocalScale().x, 0.f);
}

} // namespace
