// The balances on the run's screen and the flash of a skipers spend, as the shipped game window
// has them.

#include "../GameTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameMaster.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/SkipersCurrency.h"
#include "game/hud/CurrencyPanel.h"
#include "game/hud/SkipersSpendEffect.h"
#include "game/hud/WindowGame.h"
#include "game/startup/StartupFlow.h"
#include "game/ui/WindowManager.h"

#include <string>
#include <vector>

namespace {

// Loads the shipped game scene and takes the panel and the spend effect from its game window, so
// object paths and component wiring are tested along with the code. Tests change a currency, let
// time run and read the texts and scales back.
class CurrencyPanelTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    // An ASSERT in SetUp keeps the test body from running, so the tests can use panel and effect
    // without checking them.
    ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::GameScene));
    // After the load: the game master installs the game's own transport when it is made.
    ZK_GameMaster::SetEventTransport(
        [this](const std::string& name, const EventParameters&) { events.push_back(name); });
    // Gives the scene time to start before its window is looked up.
    RunFor(0.1);
    ZK_WindowGame* window = ZK_WindowManager::Instance()->Get<ZK_WindowGame>();
    ASSERT_NE(window, nullptr);
    panel = window->Owner().GetComponentInChildren<ZK_CurrencyPanel>();
    ASSERT_NE(panel, nullptr);
    effect = window->Owner().GetComponentInChildren<ZK_SkipersSpendEffect>();
    ASSERT_NE(effect, nullptr);
  }
  void TearDown() override {
    ZK_GameMaster::SetEventTransport(nullptr);
    // One test stops game time; the scale is global and would carry over into the next test.
    eng::Time::SetScale(1.f);
    GameTest::TearDown();
  }

  // A text of the window by its path under the panel's object, read as the player sees it.
  std::string Shown(const char* path) const {
    eng::Transform* found = panel->GetTransform().Find(path);
    auto* text = found ? found->Owner().GetComponent<eng::ui::Text>() : nullptr;
    return text ? text->GetText() : "<missing " + std::string(path) + ">";
  }
  // The path must exist under the panel: unlike Shown, there is no fallback for a missing object.
  eng::GameObject& View(const char* path) const { return panel->GetTransform().Find(path)->Owner(); }

  ZK_CurrencyPanel* panel = nullptr;
  ZK_SkipersSpendEffect* effect = nullptr;
  std::vector<std::string> events;
};

TEST_F(CurrencyPanelTest, BothBalancesShowInTheirCountersAndTheIconsKeepTheirMarks) {
  ZK_CoinsCurrency* coins = ZK_CoinsCurrency::Instance();
  EXPECT_EQ(Shown("Coins/Value"), ZK_CoinsCurrency::ConvertToCutBack(coins->Get()));
  EXPECT_EQ(Shown("Skipers/Value"), "0");
  EXPECT_EQ(Shown("Skipers/Icon/Mark"), "\u00bb") << "the balance belongs in the counter, not on the icon";
}

// The text has to follow within one refresh period, and the pulse has to be seen during it. The
// pulse is over soon afterwards, so the scale is sampled on every frame and its peak kept.
TEST_F(CurrencyPanelTest, AChangeShowsWithinOneRefreshAndPulsesTheCounter) {
  ZK_CoinsCurrency* coins = ZK_CoinsCurrency::Instance();
  RunFor(1.0); // past the first display's pulse
  const eng::Vec3 rest = View("Coins").GetTransform().LocalScale();

  // Adds the difference to reach exactly 1,234,567 whatever the starting balance, which shortens
  // to 1.2M.
  coins->Add(1'234'567 - coins->Get(), false);
  ZK_SkipersCurrency::Instance()->Add(3);
  float grownTo = 0.f;
  // One frame more than a refresh period at 60 frames a second, so a refresh is sure to fall
  // inside the loop.
  for (int frame = 0; frame < static_cast<int>(ZK_CurrencyPanel::RefreshSeconds * 60) + 1; ++frame) {
    eng::Engine::Step(1.0 / 60);
    grownTo = std::max(grownTo, View("Coins").GetTransform().LocalScale().x / rest.x);
  }

  EXPECT_EQ(Shown("Coins/Value"), "1.2M");
  EXPECT_EQ(Shown("Skipers/Value"), "3");
  EXPECT_GT(grownTo, 1.05f);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(View("Coins").GetTransform().LocalScale().x, rest.x) << "back to its size after the pulse";
}

// Hiding the window cuts the pulse off while the counter is enlarged. If that size were kept or
// taken as the new resting size, the counter would stay too big after every such interruption.
TEST_F(CurrencyPanelTest, AWindowHiddenMidPulseBringsItsCounterBackAtItsOwnSize) {
  RunFor(1.0);
  const eng::Vec3 rest = View("Coins").GetTransform().LocalScale();
  ZK_CoinsCurrency::Instance()->Add(1000, false);
  RunFor(0.3);
  // Without this the hide could miss the pulse, and the test would pass without testing anything.
  ASSERT_GT(View("Coins").GetTransform().LocalScale().x, rest.x * 1.02f) << "caught while grown";

  panel->Owner().SetActive(false);
  RunFor(0.05);
  panel->Owner().SetActive(true);
  RunFor(1.0);

  EXPECT_FLOAT_EQ(View("Coins").GetTransform().LocalScale().x, rest.x);
}

// Showing the window again must not bring back a counter that was hidden on purpose, nor refresh
// its text: it still reads 0 with 4 skipers in the wallet. ShowSkipersView then makes it visible
// and lets it catch up.
TEST_F(CurrencyPanelTest, AHiddenSkipersCounterStaysHiddenAndStillWhileTheWindowIsShownAgain) {
  panel->HideSkipersView();
  ZK_SkipersCurrency::Instance()->Add(4);
  panel->Owner().SetActive(false);
  panel->Owner().SetActive(true);
  RunFor(0.5);
  EXPECT_FALSE(View("Skipers").ActiveSelf());
  EXPECT_EQ(Shown("Skipers/Value"), "0");

  panel->ShowSkipersView();
  RunFor(0.4);
  EXPECT_TRUE(View("Skipers").ActiveSelf());
  EXPECT_EQ(Shown("Skipers/Value"), "4");
}

TEST_F(CurrencyPanelTest, TheShopButtonReportsTheTapAndOpensTheShopWindow) {
  const size_t windows = ZK_WindowManager::Instance()->Windows().size();
  // Drops the events of the scene's start, so the first one left belongs to the tap.
  events.clear();
  panel->OpenShop();
  RunFor(0.1);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "ZK_shop_opened");
  const std::vector<ZK_WindowBase*> shown = ZK_WindowManager::Instance()->Windows();
  ASSERT_EQ(shown.size(), windows + 1);
  // The newest window is last in the list, so back() is the one the button opened.
  EXPECT_EQ(shown.back()->Owner().Name(), std::string(ZK_CurrencyPanel::ShopWindow));
}

// Game time is stopped before the spend, so an effect driven by scaled time would stay frozen at
// full alpha. The icon grows past 1.3 within the first 0.45 seconds and has shrunk to nothing a
// second later.
TEST_F(CurrencyPanelTest, ASpendFlashesTheEffectOnRealTimeAndLeavesItInvisible) {
  auto* group = effect->Owner().GetComponent<eng::ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Alpha(), 0.f);
  ZK_SkipersCurrency* skipers = ZK_SkipersCurrency::Instance();
  skipers->Add(1);
  eng::Time::SetScale(0.f);

  // Two asked with one owned: the balance stays, which the spend of one just below depends on.
  EXPECT_FALSE(skipers->TrySpend(2)) << "a refused spend shows nothing";
  EXPECT_EQ(group->Alpha(), 0.f);
  ASSERT_TRUE(skipers->TrySpend(1));
  EXPECT_EQ(group->Alpha(), 1.f);
  eng::Transform& icon = effect->GetTransform().Find("Skipers")->Owner().GetTransform();
  RunFor(0.45);
  EXPECT_GT(icon.LocalScale().x, 1.3f);
  RunFor(1.0);
  EXPECT_EQ(group->Alpha(), 0.f);
  EXPECT_NEAR(icon.LocalScale().x, 0.f, 1e-4f);
}

} // namespace
