// The piggy bank on the game screen: payouts fly in and count when they land, a tap empties it
// into the wallet, and the amount outlives scene loads.

#include "FarmTestSupport.h"
#include "engine/core/Loader.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsCurrency.h"
#include "game/farm/CoinMakerPiggyBank.h"

#include <fstream>

namespace {

// The shipped resources with one screen of this test's own beside them.
constexpr const char* Screen =
    R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [
    {"name": "Slot 1", "components": [{"type": "RectTransform", "anchoredPosition": [-150, -300]}]},
    {"name": "Slot 2", "components": [{"type": "RectTransform", "anchoredPosition": [0, -300]}]},
    {"name": "Slot 3", "components": [{"type": "RectTransform", "anchoredPosition": [150, -300]}]},
    {"name": "Counter", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400]}]},
    {"name": "Panel", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Piggy Bank", "components": [{"type": "RectTransform"}, {"type": "Button"},
        {"type": "ZK_CoinMakerPiggyBank", "_slots": ["/Canvas/Slot 1", "/Canvas/Slot 2", "/Canvas/Slot 3"],
         "_coinTemplate": "ZK_Resources/UI/FlyingCoin", "_view": "Amount", "_coinsFlyTarget": "/Canvas/Counter",
         "_button": "."}],
       "children": [{"name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]})";

// The base fixture's dataFolder holds the resource tree, so SetUp has to run before a screen can
// be loaded by the name "Test/PiggyScreen". Tests call LoadScene first, since screen and bank are
// null until then.
class PiggyBankTest : public FarmTest {
protected:
  void SetUp() override {
    FarmTest::SetUp();
    // Linked folders put the shipped assets and this test's own screen under one root, and nothing
    // is written into the asset folder itself. A folder that does not exist there is skipped.
    const std::filesystem::path root = dataFolder / "resources";
    std::filesystem::create_directories(root / "Test");
    for (const char* folder : {"Data", "ZK_Resources", "Game", "Textures", "Scenes", "Audio", "Fonts"})
      if (std::filesystem::exists(std::filesystem::path(LONGSHOT_ASSETS_DIR) / folder))
        std::filesystem::create_directory_symlink(std::filesystem::path(LONGSHOT_ASSETS_DIR) / folder,
                                                  root / folder);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can load it.
    std::ofstream(root / "Test" / "PiggyScreen.json") << Screen;
    eng::Resources::SetRoot(root.string());
  }

  // The game scene: the farm and the screen with the bank.
  void LoadScene() {
    MakeFarm();
    screen = eng::Loader::Instantiate("Test/PiggyScreen");
    ASSERT_NE(screen, nullptr);
    bank = screen->GetComponentInChildren<ZK_CoinMakerPiggyBank>();
    ASSERT_NE(bank, nullptr);
    Run(0.1);
  }

  // Goes through the same "Amount" child that the bank's _view names in the screen above, so it
  // reads what a player would see and not the bank's own count.
  std::string Shown() const {
    return bank->Owner().GetTransform().Find("Amount")->Owner().GetComponent<eng::ui::Text>()->GetText();
  }

  static uint64_t Wallet() { return ZK_CoinsCurrency::Instance()->Get(); }

  // The coins flying beside the bank.
  int CoinsOnScreen() const {
    // Flying coins are siblings of the bank, so the search is over the parent's children. The
    // comparison adds 1 for a child named "Coin" and 0 for the rest.
    int coins = 0;
    for (const eng::Transform* child : bank->Owner().GetTransform().Parent()->Children())
      coins += child->Owner().Name() == "Coin";
    return coins;
  }

  // Not owned here: once a test destroys the screen, both pointers dangle until LoadScene sets
  // them again.
  eng::GameObject* screen = nullptr;
  ZK_CoinMakerPiggyBank* bank = nullptr;
};

TEST_F(PiggyBankTest, APayoutCountsOnlyWhenItsCoinLands) {
  LoadScene();
  // The first argument is the slot counted from 1, matching "Slot 2" on the screen; the second is
  // the amount.
  farm->CoinsAdded.Invoke(2, 37);
  EXPECT_EQ(bank->Coins(), 0u);
  EXPECT_EQ(bank->Flying(), 1);
  Run(0.5);
  EXPECT_EQ(bank->Coins(), 0u) << "still in the air";
  // Brings the flight to 0.8 seconds, so the landing must fall between 0.5 and 0.8.
  Run(0.3);
  EXPECT_EQ(bank->Coins(), 37u);
  EXPECT_EQ(bank->Flying(), 0);
  EXPECT_EQ(Shown(), "37");
  EXPECT_EQ(Save().LoadDefault<uint64_t>(ProfileVariableType::ZK_PiggyBank, 0), 37u)
      << "saved when it landed";

  // Several at once each add their own.
  farm->CoinsAdded.Invoke(1, 5);
  // Both coins are in the air together and add to what is there: 37 + 5 + 8 = 50.
  farm->CoinsAdded.Invoke(3, 8);
  Run(0.8);
  EXPECT_EQ(bank->Coins(), 50u);
}

TEST_F(PiggyBankTest, ACoinRisesFromItsSlotAndArcsIntoTheBank) {
  LoadScene();
  auto* slot2 = screen->GetTransform().Find("Slot 2")->Owner().GetComponent<eng::ui::RectTransform>();
  auto* piggy = bank->Owner().GetComponent<eng::ui::RectTransform>();
  farm->CoinsAdded.Invoke(2, 1);
  // Held by handle: the coin is destroyed when it lands.
  eng::Ref<eng::ui::RectTransform> coin;
  for (eng::Transform* child : bank->Owner().GetTransform().Parent()->Children())
    if (child->Owner().Name() == "Coin")
      coin = child->Owner().GetComponent<eng::ui::RectTransform>();
  ASSERT_TRUE(coin);
  // One frame lets the coin take its first position, which is the start of the arc.
  Run(1.0 / 60.0);
  const eng::Vec2 start = coin->ScreenRect().Center();
  const eng::Vec2 slot = slot2->ScreenRect().Center();
  // Screen pixels: the canvas is 1080 wide on a screen of its own size unless told otherwise.
  EXPECT_NEAR(start.x, slot.x, 2.f);
  EXPECT_LT(start.y, slot.y) << "it jumps down first";
  // The three runs sample one flight at about 0.02, 0.36 and 0.65 seconds: below the slot, well
  // above it, then nearly at the bank. Changing the flight time means moving these samples too.
  Run(0.34);
  EXPECT_GT(coin->ScreenRect().Center().y, slot.y + 50.f) << "then rises above the slot";
  Run(0.29);
  ASSERT_TRUE(coin) << "still in the air just before it lands";
  EXPECT_NEAR(coin->ScreenRect().Center().x, piggy->ScreenRect().Center().x, 15.f);
  EXPECT_NEAR(coin->ScreenRect().Center().y, piggy->ScreenRect().Center().y, 15.f);
}

TEST_F(PiggyBankTest, TheOfflineTopUpIsInTheBankAtOnce) {
  LoadScene();
  // The amount goes straight into the bank, and the announcement that follows carries slot 0. Were
  // that counted as a payout as well, the bank would hold 3000.
  ZK_CoinMakerPiggyBank::AddCoins(1500);
  farm->CoinsAdded.Invoke(0, 1500);
  EXPECT_EQ(bank->Coins(), 1500u) << "once, not twice";
  EXPECT_EQ(Shown(), ZK_CoinsCurrency::ConvertToCutBack(1500));
}

TEST_F(PiggyBankTest, CoinsInTheAirWhenTheSceneGoesAreNotLost) {
  LoadScene();
  farm->CoinsAdded.Invoke(1, 40);
  // At 0.2 seconds the coin has not landed, so the 40 has to be credited by the teardown. It is
  // read statically because no bank is left to ask.
  Run(0.2);
  eng::Engine::DestroyImmediate(screen);
  EXPECT_EQ(ZK_CoinMakerPiggyBank::StaticCoins(), 40u);

  // The next scene's bank shows what the last one held.
  eng::Engine::DestroyImmediate(&farm->Owner());
  // LoadScene makes a farm of its own, which is why the old one is destroyed first.
  LoadScene();
  EXPECT_EQ(Shown(), "40");
}

TEST_F(PiggyBankTest, TappingEmptiesTheBankIntoTheWalletAsTheCoinsArrive) {
  LoadScene();
  ZK_CoinMakerPiggyBank::AddCoins(1500);
  const uint64_t before = Wallet();
  // Goes through the button and not GetCoins, so the screen's _button wiring is tested as well.
  bank->Owner().GetComponent<eng::ui::Button>()->OnClick().Invoke();
  EXPECT_EQ(bank->Coins(), 0u);
  EXPECT_EQ(Shown(), "0");
  // The default of 1 makes a missing entry fail: the zero must really have been written.
  EXPECT_EQ(Save().LoadDefault<uint64_t>(ProfileVariableType::ZK_PiggyBank, 1), 0u);
  // Saved() runs ahead of Get() while coins fly, so a game closed in mid-flight keeps the 1500.
  EXPECT_EQ(ZK_CoinsCurrency::Instance()->Saved(), before + 1500) << "saved before anything is shown";
  EXPECT_EQ(Wallet(), before) << "the counter waits for the coins";
  EXPECT_EQ(CoinsOnScreen(), 30);
  Run(0.9);
  EXPECT_EQ(Wallet(), before + 1500);
  EXPECT_EQ(CoinsOnScreen(), 0) << "each coin goes when it reaches the counter";

  // An empty bank does nothing.
  bank->GetCoins();
  EXPECT_EQ(CoinsOnScreen(), 0);
  // Waits as long as a full flight takes, so a late payment would still show up.
  Run(0.9);
  EXPECT_EQ(Wallet(), before + 1500);
}

} // namespace
