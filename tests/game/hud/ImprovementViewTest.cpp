// The upgrade buttons on the game window of the shipped scene: what they show, what a tap buys or
// offers, and the finger that reminds of an upgrade left unbought.

#include "../flight/RunSceneFixture.h"

#include "engine/core/GameObject.h"
#include "engine/io/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettings.h"
#include "game/economy/BounceImprovement.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/ImprovementScreens.h"
#include "game/economy/Payout.h"
#include "game/economy/PowerImprovement.h"
#include "game/economy/SkipersCurrency.h"
#include "game/hud/improvements/ImprovementReminder.h"
#include "game/hud/improvements/ImprovementView.h"
#include "game/objects/bouncers/SlimeSpawner.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"

#include <string>

namespace {

using Finger = ZK_ImprovementReminder::Finger;

// Starts the run's scene from a chosen save and works the upgrade buttons by name. The views show
// what the improvement objects and the wallet hold, so a test taps, lets a few steps pass where
// the view animates or updates late, and checks both sides. TestAds records the rewards asked for
// and answers as its grant flag says.
class ImprovementViewTest : public RunSceneTest {
protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    ZK_GameMaster::Instance()->SetAdsService(&ads);
  }
  void TearDown() override {
    // The service is a fixture member and must be detached before it goes away.
    ZK_GameMaster::Instance()->SetAdsService(nullptr);
    RunSceneTest::TearDown();
  }

  // The run's scene over a save holding these coins, skipers and upgrade steps.
  void LoadWith(uint64_t gold, int skipers = 0, int powerStep = 1, int bounceStep = 1) {
    ZK_GameMaster::PlayerProfile()->Set<uint64_t>(ProfileVariableType::Gold, gold, true);
    ZK_GameMaster::PlayerProfile()->Set<int>(ProfileVariableType::ZK_Skipers, skipers, true);
    eng::PreferenceStore::SetInt(PrefsKeys::ZK_Power, powerStep);
    eng::PreferenceStore::SetInt(PrefsKeys::ZK_Bounce, bounceStep);
    LoadRun();
  }

  // Finds the object in the scene as it is now; fetch it again after a reload.
  template <typename T>
  static T* View() {
    return eng::Engine::FindObjectOfType<T>();
  }
  // Calls Click on the button itself, with no pointer or ray cast involved. A button whose group
  // is not interactable still refuses it, as the tutorial test shows.
  static void Tap(const char* button) {
    eng::GameObject* object = eng::Engine::Find(button);
    ASSERT_NE(object, nullptr) << button;
    object->GetComponent<eng::ui::Button>()->Click();
  }
  // The balance the wallet shows, which can trail the saved one while a reward waits for its
  // pop-up.
  static uint64_t Gold() { return ZK_CoinsCurrency::Instance()->Get(); }
  static std::string Cut(uint64_t coins) { return ZK_CoinsCurrency::ConvertToCutBack(coins); }

  TestAds ads;
};

struct TextCase {
  const char* name;
  int powerStep;
  uint64_t gold;
  bool offer;
};

// 5000 coins cover step 1, while 10 coins cannot pay for step 25, which turns the button into an
// offer. The offer is worth the price of the current step plus the next, so taking it always
// covers the step that was out of reach.
TEST_F(ImprovementViewTest, APowerButtonShowsItsStepAndPriceOrTheOfferWhenTheBalanceFallsShort) {
  for (const TextCase& c :
       {TextCase{"affordable", 1, 5000, false}, TextCase{"short of coins", 25, 10, true}}) {
    SCOPED_TRACE(c.name);
    LoadWith(c.gold, 0, c.powerStep);
    const ZK_PowerImprovementView* view = View<ZK_PowerImprovementView>();
    ASSERT_NE(view, nullptr);
    const ZK_Improvement& power = *ZK_PowerImprovement::Instance();
    EXPECT_EQ(view->StepView()->GetText(), "POWER (" + std::to_string(c.powerStep) + ")");
    EXPECT_EQ(view->CostView()->GetText(), Cut(power.GetCostForStep(c.powerStep)));
    EXPECT_EQ(view->IsAdsButton(), c.offer);
    EXPECT_EQ(view->RewardPanel()->ActiveSelf(), c.offer);
    EXPECT_EQ(view->RewardView()->GetText(),
              Cut(power.GetCostForStep(c.powerStep) + power.GetCostForStep(c.powerStep + 1)));
  }
}

TEST_F(ImprovementViewTest, TheButtonsStandOnTheGameWindowBeforeTheShotAndATapBuysAStep) {
  LoadWith(5000);
  for (const char* name : {"Power Button", "Bounce Button", "Income Button"})
    EXPECT_NE(eng::Engine::Find(name), nullptr) << name;
  // Read before the tap, since the cost moves on with the step.
  const uint64_t price = ZK_PowerImprovement::Instance()->Cost();
  Tap("Power Button");
  EXPECT_EQ(ZK_PowerImprovement::Instance()->Step, 2);
  EXPECT_EQ(Gold(), 5000 - price);
  EXPECT_EQ(View<ZK_PowerImprovementView>()->StepView()->GetText(), "POWER (2)");
}

// Starts one step short of the border, so a single purchase takes power from 4 to 5 and opens
// bounce. Income must not open along with it.
TEST_F(ImprovementViewTest, BounceShowsItsLockUntilPowerStepFiveAndTheIncomeLockStaysWithoutAFarm) {
  LoadWith(5000, 0, 4);
  EXPECT_TRUE(View<ZK_BounceImprovementView>()->IsLockShown());
  EXPECT_TRUE(View<ZK_IncomeImprovementView>()->IsLockShown());
  Tap("Power Button");
  Steps(2);
  EXPECT_FALSE(View<ZK_BounceImprovementView>()->IsLockShown()) << "power 5 opens bounce";
  EXPECT_TRUE(View<ZK_IncomeImprovementView>()->IsLockShown());
  const float openY = ZK_ImprovementView::LockLineOpenY;
  EXPECT_GT(View<ZK_IncomeImprovementView>()->LockLineY(), openY) << "the line stands where nothing is open";
}

// The line falls from the top of its span to the open position as power goes from step 1 to 5.
// Step 2 is a quarter of the way and leaves 0.75 of the span; step 3 is halfway and leaves 0.5.
// The first display is set at once, later changes are animated.
TEST_F(ImprovementViewTest, TheLockLineMovesWithTheProgressOnceItHasBeenShown) {
  LoadWith(5000, 0, 2);
  ZK_BounceImprovementView* view = View<ZK_BounceImprovementView>();
  const float top = ZK_ImprovementView::LockLineOpenY + ZK_ImprovementView::LockLineSpan;
  EXPECT_FLOAT_EQ(view->LockLineY(),
                  0.75f * ZK_ImprovementView::LockLineSpan + ZK_ImprovementView::LockLineOpenY)
      << "the first display jumps to a quarter open";
  EXPECT_LT(view->LockLineY(), top);
  const float before = view->LockLineY();
  Tap("Power Button");
  Steps(3);
  EXPECT_LT(view->LockLineY(), before) << "on its way";
  // Together with the check above, this places the line between its old and new positions, so it
  // is moving and has not jumped.
  EXPECT_GT(view->LockLineY(), 0.5f * ZK_ImprovementView::LockLineSpan + ZK_ImprovementView::LockLineOpenY);
  RunFor(1.2);
  EXPECT_FLOAT_EQ(view->LockLineY(),
                  0.5f * ZK_ImprovementView::LockLineSpan + ZK_ImprovementView::LockLineOpenY);
  // Halfway is still locked: the lock goes when power reaches 5.
  EXPECT_TRUE(view->IsLockShown());
}

TEST_F(ImprovementViewTest, AnAdWatchedToItsEndPaysTheOfferAfterThePopUpsDelayAndAFailedOneNothing) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "watched" : "failed");
    // Both passes share the fixture, so what the first recorded is cleared before the second is
    // counted.
    events.clear();
    ads.rewards.clear();
    ads.grant = watched;
    // With no coins and no skipers the tap can only be an offer paid by an ad.
    LoadWith(0);
    const uint64_t reward = ZK_PowerImprovement::Instance()->OfferReward();
    Tap("Power Button");
    EXPECT_EQ(ads.rewards, std::vector<std::string>{"ZK_get_coins"});
    EXPECT_EQ(Gold(), 0u) << "nothing shows before the pop-up's delay";
    // The extra 0.1 second puts the check just past the delay.
    RunFor(RewardPopUpSkiperDelay + 0.1);
    EXPECT_EQ(Gold(), watched ? reward : 0u);
    EXPECT_EQ(CountEvents("ZK_reward_get_coins"), watched ? 1 : 0);
    EXPECT_EQ(ZK_PowerImprovement::Instance()->Step, 1) << "the offer pays coins, not a step";
  }
}

// The skiper is spent and the reward saved at the tap, but the wallet shows it only after the
// pop-up's delay. A game closed in between therefore keeps the coins.
TEST_F(ImprovementViewTest, WithASkiperTheOfferTakesItInsteadOfAnAd) {
  LoadWith(0, 1);
  const uint64_t reward = ZK_PowerImprovement::Instance()->OfferReward();
  Tap("Power Button");
  EXPECT_EQ(ZK_SkipersCurrency::Instance()->Get(), 0);
  EXPECT_TRUE(ads.rewards.empty());
  EXPECT_EQ(ZK_CoinsCurrency::Instance()->Saved(), reward) << "saved at once";
  RunFor(RewardPopUpSkiperDelay + 0.1);
  EXPECT_EQ(Gold(), reward);
  EXPECT_FALSE(View<ZK_PowerImprovementView>()->IsAdsButton()) << "the step is affordable now";
}

// The three flags say which upgrades can be bought, in the order Choose takes them; draw is the
// random number that splits ties.
struct ChoiceCase {
  bool income, power, bounce;
  float draw;
  Finger shown;
};

// With all three affordable the draw picks among them: 0.1, 0.5 and 0.9 give power, bounce and
// income. With power and bounce alone, 0.5 and up is power and 0.49 is bounce. Income loses to a
// single other upgrade and is pointed at when it is the only one.
TEST(ImprovementReminderChoice, TheFingerGoesToWhatIsAffordable) {
  const ChoiceCase cases[] = {
      {true, true, true, 0.1f, Finger::Power},  {true, true, true, 0.5f, Finger::Bounce},
      {true, true, true, 0.9f, Finger::Income}, {true, true, false, 0.f, Finger::Power},
      {true, false, true, 0.f, Finger::Bounce}, {true, false, false, 0.f, Finger::Income},
      {false, true, true, 0.5f, Finger::Power}, {false, true, true, 0.49f, Finger::Bounce},
      {false, true, false, 0.f, Finger::Power}, {false, false, true, 0.f, Finger::Bounce},
      {false, false, false, 0.f, Finger::None},
  };
  for (const ChoiceCase& c : cases)
    EXPECT_EQ(ZK_ImprovementReminder::Choose(c.income, c.power, c.bounce, c.draw), c.shown)
        << c.income << c.power << c.bounce << " draw " << c.draw;
  EXPECT_TRUE(ZK_ImprovementReminder::NeedsDraw(true, true));
  EXPECT_FALSE(ZK_ImprovementReminder::NeedsDraw(true, false));
}

// The shot leaves a note in a static flag, which outlives the scene reload; the next try reads it,
// shows the finger and clears it. Buying hides the finger, and a shot after a purchase leaves no
// note even if more could be bought.
TEST_F(ImprovementViewTest, AShotFiredWithAnAffordableUpgradeUnboughtPointsAtItNextTry) {
  LoadWith(5000);
  Steps(3);
  ZK_ImprovementReminder* reminder = View<ZK_ImprovementReminder>();
  ASSERT_NE(reminder, nullptr);
  EXPECT_EQ(reminder->Shown(), Finger::None);
  Launch();
  EXPECT_TRUE(ZK_ImprovementReminder::_shotButCanImprove);

  // The next try, as the game starts it: a fresh game window over the reloaded scene.
  ZK_LevelMaster::Instance()->ReloadZKGame();
  Steps(6);
  // The second Launch needs an arrow on the bow, so the reloaded run must be ready first.
  ASSERT_NE(Bow()->CurrentArrow.Get(), nullptr);
  // The earlier pointer belonged to the scene that was reloaded.
  reminder = View<ZK_ImprovementReminder>();
  EXPECT_EQ(reminder->Shown(), Finger::Power) << "bounce is locked, income has no farm";
  EXPECT_FALSE(ZK_ImprovementReminder::_shotButCanImprove) << "shown once";
  Tap("Power Button");
  EXPECT_EQ(reminder->Shown(), Finger::None);
  Launch();
  EXPECT_FALSE(ZK_ImprovementReminder::_shotButCanImprove) << "the player improved before this shot";
}

// The improvement object's active state reaches the button through its canvas group. The balance
// would cover the step, so the hold is what stops the purchase.
TEST_F(ImprovementViewTest, AButtonTheTutorialHoldsIsHalfSeenAndTakesNoTap) {
  LoadWith(5000);
  ZK_PowerImprovement::Instance()->SetActive(false);
  const auto* group = eng::Engine::Find("Power Button")->GetComponent<eng::ui::CanvasGroup>();
  EXPECT_FALSE(group->Interactable());
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
  Tap("Power Button");
  EXPECT_EQ(ZK_PowerImprovement::Instance()->Step, 1);
  ZK_PowerImprovement::Instance()->SetActive(true);
  EXPECT_TRUE(group->Interactable());
  EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
}

// The flag is set by hand, so the tutorial is all that can hold the finger back. At tutorial step
// 4 the reminder neither shows nor changes the flag; at step 5 the same flag brings the finger up.
TEST_F(ImprovementViewTest, NoFingerWhileTheTutorialStillTeachesTheShot) {
  auto* tutorial = eng::Engine::CreateObject("Tutorial")->AddComponent<TestTutorial>();
  // The tutorial has to survive both the load and the later reload.
  eng::Engine::KeepAlive(&tutorial->Owner());
  tutorial->step = [] { return 4; };
  ZK_ImprovementReminder::_shotButCanImprove = true;
  LoadWith(5000);
  Steps(3);
  EXPECT_EQ(View<ZK_ImprovementReminder>()->Shown(), Finger::None);
  Launch();
  EXPECT_TRUE(ZK_ImprovementReminder::_shotButCanImprove) << "untouched: the reminder does not listen yet";
  tutorial->step = [] { return 5; };
  ZK_LevelMaster::Instance()->ReloadZKGame();
  Steps(6);
  EXPECT_EQ(View<ZK_ImprovementReminder>()->Shown(), Finger::Power) << "past the shot's lessons";
}

TEST_F(ImprovementViewTest, TheSlimeSpawnersOfTheRunHearTheBounceStep) {
  LoadWith(0, 0, 5, 1);
  // Copied now, because the static count is overwritten by the second load.
  const int plain = ZK_SlimeSpawner::QuantitySpawners;
  // Clears what the first run left, so the second count starts from the same state.
  ResetRunState();
  LoadWith(0, 0, 5, 4);
  EXPECT_GT(ZK_SlimeSpawner::QuantitySpawners, plain)
      << "bounce 3 keeps adding slimes past the first three chunks";
}

// The bow and the payout count differently: the bow's bounce is the step less one (step 3 gives
// 2), while the payout takes the step itself. A purchase must reach both without a reload.
TEST_F(ImprovementViewTest, TheBowAndThePayoutReadTheBounceStep) {
  LoadWith(5000, 0, 5, 3);
  EXPECT_EQ(Bow()->Bounce, 2.f);
  EXPECT_EQ(payout::BounceImprovementStep(), 3);
  Tap("Bounce Button");
  EXPECT_EQ(Bow()->Bounce, 3.f);
  EXPECT_EQ(payout::BounceImprovementStep(), 4);
}

} // namespace
