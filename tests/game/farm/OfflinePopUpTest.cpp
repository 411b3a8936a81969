// The offline pop-up: taking the amount as it is, doubling it for a skiper or an ad, and an amount
// a kill cut short coming back.

#include "FarmTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/SkipersCurrency.h"
#include "game/farm/OfflineCoinMakerView.h"
#include "game/services/AdsService.h"

#include <functional>
#include <optional>

namespace {

// An ad network that keeps the outcome until the test gives it.
class HeldAds : public ZK_IAdsService {
public:
  std::vector<std::string> asked;
  std::function<void(bool)> pending;

  void Init() override {}
  bool ShowReward(const std::string& from, std::function<void(bool)> onEnd) override {
    asked.push_back(from);
    pending = std::move(onEnd);
    return true;
  }
  bool ShowInter(const std::string&, std::function<void(bool)>) override { return false; }
  bool IsCanShowReward() const override { return true; }
  bool ShowBanner() override { return false; }
  void ResetCoolDown() override {}
  void Answer(bool rewarded) {
    auto onEnd = std::exchange(pending, nullptr);
    if (onEnd)
      onEnd(rewarded);
  }
};

class OfflinePopUpTest : public FarmTest {
protected:
  void SetUp() override {
    FarmTest::SetUp();
    ZK_GameMaster::Instance()->SetAdsService(&ads);
  }
  void TearDown() override {
    if (ZK_GameMaster::HasInstance())
      ZK_GameMaster::Instance()->SetAdsService(nullptr);
    FarmTest::TearDown();
  }

  ZK_OfflineCoinMakerView* MakePopUp() {
    eng::GameObject* object = eng::Engine::CreateObject("OfflineCoinMakerView");
    group = object->AddComponent<eng::ui::CanvasGroup>();
    view = object->AddComponent<ZK_OfflineCoinMakerView>();
    Run(1.0 / 60.0);
    return view;
  }

  // The offline income has a long absence to pay: saved, and announced to the pop-up.
  void Accrue(uint64_t amount) {
    Save().Set(ProfileVariableType::ZK_OfflineCoinMakerIncome, amount, true);
    view->Show(amount);
    before = Wallet();
  }

  static uint64_t Wallet() { return ZK_CoinsCurrency::Instance()->Get(); }
  static uint64_t Pending() { return ZK_OfflineCoinMakerFarm::PendingIncome(); }

  HeldAds ads;
  eng::ui::CanvasGroup* group = nullptr;
  ZK_OfflineCoinMakerView* view = nullptr;
  uint64_t before = 0;
};

TEST_F(OfflinePopUpTest, ShowsTheAmountAndOkTakesItOnce) {
  MakePopUp();
  EXPECT_FALSE(view->IsShown());
  EXPECT_EQ(group->Alpha(), 0.f);
  Accrue(1500);
  EXPECT_TRUE(view->IsShown());
  EXPECT_EQ(group->Alpha(), 1.f);
  EXPECT_TRUE(group->BlocksRaycasts());
  view->OkButtonClick();
  EXPECT_EQ(Wallet(), before + 1500);
  EXPECT_EQ(Pending(), 0u);
  EXPECT_FALSE(view->IsShown());
  view->OkButtonClick();
  EXPECT_EQ(Wallet(), before + 1500) << "closed: nothing more";
}

TEST_F(OfflinePopUpTest, TheDoubleCostsExactlyOneSkiper) {
  ZK_SkipersCurrency::Instance()->Add(3);
  MakePopUp();
  Accrue(700);
  view->GetDoubleCoins();
  EXPECT_EQ(ZK_SkipersCurrency::Instance()->Get(), 2);
  EXPECT_EQ(Wallet(), before + 1400);
  EXPECT_TRUE(ads.asked.empty());
  EXPECT_FALSE(view->IsShown());
}

TEST_F(OfflinePopUpTest, WithoutSkipersTheDoubleIsAnAd) {
  struct Case {
    const char* name;
    std::optional<bool> answer; // nothing: the ad was closed before its reward
    uint64_t paid;
  };
  const Case cases[] = {{"rewarded", true, 1400}, {"failed", false, 700}, {"closed early", std::nullopt, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakePopUp();
    Accrue(700);
    view->GetDoubleCoins();
    EXPECT_EQ(ads.asked.back(), "ZK_double_offline_coins");
    if (c.answer)
      ads.Answer(*c.answer);
    EXPECT_EQ(Wallet(), before + c.paid);
    EXPECT_EQ(view->IsShown(), !c.answer.has_value());
    EXPECT_EQ(Pending(), c.answer ? 0u : 700u);
    eng::Engine::DestroyImmediate(&view->Owner());
  }
}

TEST_F(OfflinePopUpTest, AnAdEndingAfterTheAmountWasTakenPaysNothing) {
  MakePopUp();
  Accrue(700);
  view->GetDoubleCoins();
  view->OkButtonClick(); // both buttons stay available while the ad is up
  ads.Answer(true);
  EXPECT_EQ(Wallet(), before + 700);
}

TEST_F(OfflinePopUpTest, AnAmountAKillCutShortIsShownAgain) {
  MakePopUp();
  Accrue(900);
  Restart(); // killed with the pop-up up
  ZK_GameMaster::Instance()->SetAdsService(&ads);
  MakePopUp();
  EXPECT_TRUE(view->IsShown());
  EXPECT_EQ(view->Income(), 900u);
  view->OkButtonClick();
  EXPECT_EQ(Pending(), 0u);
}

TEST_F(OfflinePopUpTest, HearsTheOfflineIncomeOfItsScene) {
  MakeFarm();
  MakePopUp();
  offline->IncomeAccrued.Invoke(321);
  EXPECT_TRUE(view->IsShown());
  EXPECT_EQ(view->Income(), 321u);
  view->OkButtonClick();

  // Switched off, it misses the announcement but not the amount, which waits in the save.
  view->Owner().SetActive(false);
  Save().Set(ProfileVariableType::ZK_OfflineCoinMakerIncome, uint64_t{55}, true);
  offline->IncomeAccrued.Invoke(55);
  EXPECT_FALSE(view->IsShown());
  view->Owner().SetActive(true);
  EXPECT_TRUE(view->IsShown());
  EXPECT_EQ(view->Income(), 55u);
}

} // namespace
