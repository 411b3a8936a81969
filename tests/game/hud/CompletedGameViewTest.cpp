// The run's completion view in the real game scene: the payout it shows and pays, the ways to
// collect, what a double tap or a misbehaving ad does, the bounce icons and the combo record.

#include "../StandInServices.h"
#include "../flight/RunSceneFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combo/ComboCounter.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsData.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/SkipersCurrency.h"
#include "game/hud/CompletedGameView.h"
#include "game/hud/CurrencyPanel.h"
#include "game/persistence/Profile.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Sender = ZK_ComboCounter::BounceSender;

// An ad service that keeps the rewarded ad's callback for the test to answer, as often as it likes.
class HeldRewardAds : public ZK_IAdsService {
public:
  // Replaced by each ad that starts; it stays callable after it has been answered, which is how
  // the tests send double and late reports.
  std::function<void(bool)> held;
  bool starts = true; // false: nothing ready to show
  // Counts requests, refused ones included, so a zero proves that a collect never turned to an ad.
  int asked = 0;

  void Init() override {}
  bool ShowReward(const std::string&, std::function<void(bool)> onEnd) override {
    ++asked;
    // A refusal is told twice for one request, through the callback during the call and through
    // the return value. The view has to pay once for the pair.
    if (!starts) {
      onEnd(false);
      return false;
    }
    // The ad now counts as running: nothing is reported until the test calls the held callback
    // itself.
    held = std::move(onEnd);
    return true;
  }
  bool ShowInter(const std::string&, std::function<void(bool)>) override { return false; }
  bool IsCanShowReward() const override { return starts; }
  bool ShowBanner() override { return false; }
  void ResetCoolDown() override {}
};

// Puts the held ad service into the run's scene and brings the completion view to the point where
// it waits for the player. The tests then compare three things after each collect: the gold on
// disk, the wallet's balance in memory, and the number of scene loads since the view was shown.
class CompletedGameViewTest : public RunSceneTest {
protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    ZK_GameMaster::Instance()->SetAdsService(&ads);
  }
  void TearDown() override {
    // The service is a member of the fixture, so the game master must let go of it before the
    // fixture is destroyed.
    ZK_GameMaster::Instance()->SetAdsService(nullptr);
    RunSceneTest::TearDown();
  }

  // The run's scene with a saved balance, found coins and bounces, shown until its buttons wait.
  ZK_CompletedGameView* ShowRun(uint64_t gold, uint64_t found, const std::vector<Sender>& bounces) {
    // Saved before the load so that the scene's wallet starts from it; found coins and bounces
    // belong to the run and are set once the scene is there.
    ZK_GameMaster::PlayerProfile()->Set<uint64_t>(ProfileVariableType::Gold, gold, true);
    LoadRun();
    ZK_CoinsCurrency::Instance()->SetFoundCoins(found);
    for (Sender sender : bounces)
      ZK_ComboCounter::Instance()->RecordBounce(sender, true);
    ZK_CompletedGameView* view = ZK_CompletedGameView::Instance();
    view->Show(false, 0.f, true);
    // Taken after the run's own load, so that one restart reads as loads + 1.
    loads = eng::Engine::SceneLoadCount();
    // The wait is capped at 20 * 60, and running out is not reported here; the first test asserts
    // ButtonsReady for itself.
    eng::Engine::StepUntil([view] { return view->ButtonsReady(); }, 20 * 60);
    return view;
  }

  // A missing object or text component gives a marker string, so a wrong path fails the comparison
  // instead of crashing the test.
  static std::string Text(ZK_CompletedGameView* view, const char* path) {
    eng::Transform* found = view->Owner().GetTransform().Find(path);
    auto* text = found ? found->Owner().GetComponent<eng::ui::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }

  // Reads through a new Profile instead of the game's own, so the value is what was saved and not
  // what the wallet shows.
  static uint64_t GoldOnDisk() { return Profile().LoadDefault<uint64_t>(ProfileVariableType::Gold, 0); }

  // Sends a real press and release at the button's centre, so a hidden or covered button is not
  // reached as it would be by a direct call. The steps between let the press be seen before the
  // release.
  void TapButton(eng::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    const eng::Vec2 at = button->Owner().GetComponent<eng::ui::RectTransform>()->ScreenRect().Center();
    eng::Input::InjectPointerDown(at);
    Steps(2);
    eng::Input::InjectPointerUp(at);
    Steps(1);
  }

  HeldRewardAds ads;
  int loads = 0;
};

// 200 found coins at x6 make 1200, and the triple button offers 3 x 1200 = 3600, shown as 3.6k.
// The tap saves 1000 + 1200 = 2200 at once, while the wallet keeps showing 1000 until the coins
// have flown; the reload comes last.
TEST_F(CompletedGameViewTest, ThePlainCollectPaysTheComboPayoutAndStartsTheNextTry) {
  ZK_CompletedGameView* view = ShowRun(1000, 200, std::vector<Sender>(6, Sender::Slime));
  ASSERT_TRUE(view->ButtonsReady());
  EXPECT_EQ(view->Coins(), 1200u) << "combo 6 at 1.2 pays x6";
  EXPECT_EQ(Text(view, "Column/Collect/Value"), "1.2k");
  EXPECT_EQ(Text(view, "Column/Triple/Value"), "3.6k");
  EXPECT_EQ(Text(view, "Column/Combo/Quantity"), "x6");
  EXPECT_EQ(view->IconCount(), 6);
  EXPECT_EQ(CountEvents("level_finish"), 1);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads) << "the view waits for the player";
  const auto panels = eng::Engine::FindObjectsOfType<ZK_CurrencyPanel>();
  ASSERT_EQ(panels.size(), 1u) << "one set of balances shows over the view";
  EXPECT_TRUE(panels[0]->GetTransform().IsChildOf(view->Owner().GetTransform())) << "the view's own";

  TapButton(view->CollectButton());
  EXPECT_EQ(GoldOnDisk(), 2200u) << "saved at the tap";
  EXPECT_EQ(ZK_CoinsCurrency::Instance()->Get(), 1000u) << "shown once the coins have flown";
  EXPECT_EQ(ads.asked, 0);
  RunFor(1.0);
  EXPECT_EQ(ZK_CoinsCurrency::Instance()->Get(), 2200u);
  RunFor(1.0);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads + 1);
  EXPECT_EQ(ZK_CoinsCurrency::Instance()->Get(), 2200u) << "the next try keeps the wallet";
  // Looked up again because the reload replaced the scene and its panels. The parent check tells
  // the game window's panel from the view's own.
  const auto next = eng::Engine::FindObjectsOfType<ZK_CurrencyPanel>();
  ASSERT_EQ(next.size(), 1u) << "the game window's balances are back";
  EXPECT_EQ(next[0]->Owner().GetComponentInParent<ZK_CompletedGameView>(), nullptr);
}

// Five collects in a row, by tap and by direct call, of which the first alone may count: 1000 + 3
// x 200 = 1600. A second triple would give 2200, and a plain collect on top 1800.
TEST_F(CompletedGameViewTest, TheTripleCollectSpendsASkiperAndPaysThreeTimesOnce) {
  // Saved before ShowRun loads the scene, like the gold, so the skipers balance starts at one.
  ZK_GameMaster::PlayerProfile()->Set<int>(ProfileVariableType::ZK_Skipers, 1, true);
  ZK_CompletedGameView* view = ShowRun(1000, 200, {});
  ASSERT_EQ(view->Coins(), 200u);
  TapButton(view->TripleButton());
  TapButton(view->TripleButton());
  TapButton(view->CollectButton());
  view->GetDoubleCoins();
  view->Skip();
  EXPECT_EQ(ZK_SkipersCurrency::Instance()->Get(), 0);
  EXPECT_EQ(GoldOnDisk(), 1600u) << "three times the payout, once";
  EXPECT_EQ(ads.asked, 0) << "a skiper needs no ad";
  RunFor(2.0);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads + 1);
  EXPECT_EQ(GoldOnDisk(), 1600u);
}

TEST_F(CompletedGameViewTest, ARewardedAdPaysThreeTimesOnceEvenWhenItReportsTwice) {
  ZK_CompletedGameView* view = ShowRun(1000, 200, {});
  view->GetDoubleCoins();
  ASSERT_EQ(ads.asked, 1);
  ASSERT_TRUE(ads.held);
  EXPECT_EQ(GoldOnDisk(), 1000u) << "nothing before the ad reports";
  // A copy, so the same report can be sent again whatever becomes of the view or the service's own
  // callback.
  std::function<void(bool)> report = ads.held;
  report(true);
  report(true);
  // A failure after the reward must neither take the coins back nor add the plain payout.
  report(false);
  EXPECT_EQ(GoldOnDisk(), 1600u);
  RunFor(2.0);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads + 1);
  // The scene has been reloaded by now, so the callback must cope with a view that no longer
  // exists.
  report(true); // after the view has gone
  EXPECT_EQ(GoldOnDisk(), 1600u);
}

// The refusal arrives while GetDoubleCoins is still running. The plain 200 is paid for it once,
// giving 1200; paying for both the callback and the return value would give 1400.
TEST_F(CompletedGameViewTest, WithoutASkiperOrAReadyAdThePlainPayoutIsPaid) {
  ads.starts = false;
  ZK_CompletedGameView* view = ShowRun(1000, 200, {});
  view->GetDoubleCoins();
  EXPECT_EQ(GoldOnDisk(), 1200u);
  RunFor(2.0);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads + 1);
}

// The held callback stays silent, so the view has to settle by itself: the plain 200 is paid and a
// restart control appears in place of the automatic reload that follows other collects.
TEST_F(CompletedGameViewTest, AnAdClosedBeforeItsRewardPaysPlainlyAndOffersARestart) {
  ZK_CompletedGameView* view = ShowRun(1000, 200, {});
  view->GetDoubleCoins();
  ASSERT_TRUE(ads.held);
  // The network says nothing at all about an ad closed early.
  RunFor(0.2);
  EXPECT_EQ(GoldOnDisk(), 1200u) << "the plain payout is still paid";
  ASSERT_TRUE(view->RestartOffered());
  RunFor(5.0);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads) << "the player leaves through the control";
  // The payout is already settled, so the late reward does not top the plain 200 up to 600.
  ads.held(true); // a late reward report
  EXPECT_EQ(GoldOnDisk(), 1200u);
  TapButton(view->RestartButton());
  Steps(2);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads + 1);
  EXPECT_EQ(GoldOnDisk(), 1200u);
}

// With no coins found the payout is zero and tripling it would give nothing, so the plain collect
// alone is left. It must still lead to the next try, with the gold unchanged at 1000.
TEST_F(CompletedGameViewTest, NothingFoundHidesTheTripleButtonAndStillRestarts) {
  ZK_CompletedGameView* view = ShowRun(1000, 0, {Sender::Balloon});
  EXPECT_FALSE(view->TripleButton()->Owner().ActiveInHierarchy());
  EXPECT_TRUE(view->CollectButton()->Owner().ActiveInHierarchy());
  TapButton(view->CollectButton());
  RunFor(1.1);
  EXPECT_EQ(eng::Engine::SceneLoadCount(), loads + 1);
  EXPECT_EQ(GoldOnDisk(), 1000u);
}

// Found coins are zero, so the whole gain on disk comes from the mimic bounce. It is saved while
// the view is showing and is not counted in Paid, which stays zero until a collect.
TEST_F(CompletedGameViewTest, AMimicPaysAThirdOfThePowerUpgradeWhileTheIconsFill) {
  ZK_CompletedGameView* view = ShowRun(1000, 0, {Sender::Slime, Sender::Mimik});
  const uint64_t cost = ZK_GameSettings::Current().UpgradeCostPower(1);
  // Keeps the whole-number third at one or more; a third of zero would let the next check pass
  // with nothing paid.
  ASSERT_GT(cost, 3u);
  EXPECT_EQ(GoldOnDisk(), 1000u + cost / 3) << "before any collect button";
  EXPECT_EQ(view->Paid(), 0u);
}

TEST_F(CompletedGameViewTest, OnlyAComboAboveTheSavedBestIsANewBest) {
  struct Case {
    int saved; // 0: nothing saved (the best reads 1)
    int bounces;
    bool newBest;
  };
  // The cases share one save, so their order matters: the single bounce leaves the best at 1 for
  // the second case, which raises it to 2. The last two write their own best first. Five against a
  // saved five is a tie and no new best.
  for (const Case& c : {Case{0, 1, false}, Case{0, 2, true}, Case{5, 5, false}, Case{5, 6, true}}) {
    SCOPED_TRACE(std::to_string(c.saved) + " / " + std::to_string(c.bounces));
    if (c.saved > 0)
      ZK_GameMaster::PlayerProfile()->Set<int>(ProfileVariableType::ZK_ComboCounter, c.saved, true);
    ZK_CompletedGameView* view =
        ShowRun(1000, 10, std::vector<Sender>(static_cast<size_t>(c.bounces), Sender::Bomb));
    EXPECT_EQ(view->IsNewBestCombo(), c.newBest);
    EXPECT_EQ(eng::Engine::Find("NewBest") != nullptr, c.newBest);
    const int best = Profile().LoadDefault<int>(ProfileVariableType::ZK_ComboCounter, 1);
    // A run that does not beat the best must leave the saved value as it was.
    EXPECT_EQ(best, c.newBest ? c.bounces : std::max(c.saved, 1));
  }
}

// Show is given 2 seconds here, where ShowRun gives none, so the view is still transparent after
// three steps. A press at the screen's centre, away from any particular button, brings it to full
// alpha within a few steps.
TEST_F(CompletedGameViewTest, ATapAnywhereEndsTheFadeAtOnce) {
  LoadRun();
  ZK_CompletedGameView* view = ZK_CompletedGameView::Instance();
  auto* group = view->Owner().GetComponent<eng::ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  view->Show(false, 2.f, true);
  Steps(3);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.f) << "the landing shows for a moment first";
  eng::Input::InjectPointerDown(Screen * 0.5f);
  Steps(2);
  eng::Input::InjectPointerUp(Screen * 0.5f);
  Steps(2);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
  // Full alpha is not enough: the view must also take the pointer, or its buttons could not be
  // tapped.
  EXPECT_TRUE(group->BlocksRaycasts());
}

// Checks both sides of each border: 24 is the last count with the loosest spacing, 25 to 48 share
// the middle one, and 49 starts the tightest. It needs no scene, as SpacingFor is static.
TEST(CompletedGameViewSpacing, TheSandwichTightensAsItGrows) {
  EXPECT_EQ(ZK_CompletedGameView::SpacingFor(24), eng::Vec2(-100.f, -100.f));
  EXPECT_EQ(ZK_CompletedGameView::SpacingFor(25), eng::Vec2(-125.f, -150.f));
  EXPECT_EQ(ZK_CompletedGameView::SpacingFor(48), eng::Vec2(-125.f, -150.f));
  EXPECT_EQ(ZK_CompletedGameView::SpacingFor(49), eng::Vec2(-150.f, -160.f));
}

} // namespace
