// The coin maker's screens from their shipped template, over a farm made in code and a couples
// list cut to the first thirty of the shipped one.

#include "../GameTestSupport.h"
#include "../StandInServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Transform.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/coinmaker/CoinMakerSetSlotPanel.h"
#include "game/coinmaker/CoinMakerSetSlotPanelSlot.h"
#include "game/coinmaker/CoinMakerSlot.h"
#include "game/coinmaker/CoinMakerText.h"
#include "game/coinmaker/CoinMakerView.h"
#include "game/coinmaker/KidRaritySlot.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/SkipersCurrency.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/farm/WallClockSeconds.h"
#include "game/hud/CurrencyPanel.h"
#include "game/meta/couples/Couple.h"
#include "game/meta/couples/Couples.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

using SlotType = ZK_CoinMakerSetSlotPanelSlot::SlotType;
using Clock = std::chrono::system_clock;

// How many couples SetUp keeps. The thirty cards and the "/30" total the tests expect are written
// out as literals, so a change here has to be carried over to them, and the size must stay above
// 14, the highest couple index a test uses.
constexpr int ListSize = 30;

// Shared ground for the screen tests. SetUp puts the clock, the ads and the event log under the
// test's control and cuts the couples list. A test then writes its saves, calls Make to build the
// farm and the screens, and calls Open when it needs the full list of cards. Saves that the
// start-up must see have to be written before Make.
class CoinMakerScreensTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    // A fixed start in whole seconds keeps the machine's own clock out of the results, so
    // countdown texts can be compared exactly.
    now = Clock::time_point(std::chrono::seconds(1'800'000'000));
    // The source reads the member each time it is asked, so adding to now is enough to move the
    // time. It holds a pointer to this fixture, which is why TearDown has to take it away again.
    eng::WallClock::SetSource([this] { return now; });
    ZK_GameMaster::Instance();
    ZK_GameMaster::Instance()->SetAdsService(&ads);
    // Just the names are kept, in the order they were sent; the parameters are dropped.
    ZK_GameMaster::SetEventTransport(
        [this](const std::string& name, const EventParameters&) { events.push_back(name); });
    ZK_CoinMakerFarm::ResetForTests();
    // A reference to the shared list, so the cut and the new rarities are what the panel and
    // CoupleAt see later. No test resizes it afterwards, and that keeps the addresses taken
    // through CoupleAt good for comparing.
    std::vector<ZK_Couple>& list = ZK_Couples::Current()->CoupleList();
    list.resize(ListSize);
    // Rarities repeat in fives by index, which makes them easy to read off: 0 is Usual, 1 Cool, 2
    // Super, 3 Rare and 4 Epic, and 9 and 14 are Epic again because 9 % 5 and 14 % 5 are both 4.
    for (int i = 0; i < ListSize; ++i)
      list[static_cast<size_t>(i)].SetRarity(static_cast<ZK_RarityType>(i % 5));
  }

  // The ads service and the clock source both point into this fixture, so they are withdrawn
  // before the base class tears the rest down.
  void TearDown() override {
    ZK_GameMaster::Instance()->SetAdsService(nullptr);
    eng::WallClock::SetSource(nullptr);
    GameTest::TearDown();
  }

  // The farm, then the screens, through their start-up frames.
  void Make() {
    eng::GameObject* farmObject = eng::Engine::CreateObject("Farm");
    farm = farmObject->AddComponent<ZK_CoinMakerFarm>();
    root = eng::Loader::Instantiate("ZK_Resources/UI/CoinMaker");
    // A fatal check needs a function that returns nothing, so Make hands its results over through
    // the fixture's pointers.
    ASSERT_NE(root, nullptr);
    Step(3);
    panel =
        root->GetTransform().Find("CoinMakerSetSlotPanel")->Owner().GetComponent<ZK_CoinMakerSetSlotPanel>();
    view = Part("Game Screen/Coin Maker Button")->GetComponent<ZK_CoinMakerView>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(view, nullptr);
  }

  // Opens the panel and waits for the whole list.
  void Open() {
    view->ShowKidCoinIncomePanel();
    // Thirty cards in batches of four make eight batches: one at once and seven more 0.2 s apart,
    // so the last arrives after about 1.4 s. The remaining second lets the cards finish growing to
    // full size.
    RunFor(2.5);
  }

  // Runs engine frames and leaves now alone. A slot's countdown therefore stands still, however
  // many frames pass, until a test moves now itself.
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      eng::Engine::Step(1.0 / 60.0);
  }

  // Looks a part up by its path below the screens' root, so Make has to come first. A path that
  // leads nowhere gives null.
  eng::GameObject* Part(const std::string& path) const {
    eng::Transform* found = root->GetTransform().Find(path);
    return found ? &found->Owner() : nullptr;
  }

  // The slot as the panel shows it, with ids from 1 to 3. ScreenSlot gives the other widget for
  // the same farm slot, the one on the game screen.
  ZK_CoinMakerSetSlotPanelSlot* PanelSlot(int id) const {
    return Part("CoinMakerSetSlotPanel/Backdrop/Column/Upper Panel/Slots/Panel Slot " + std::to_string(id))
        ->GetComponent<ZK_CoinMakerSetSlotPanelSlot>();
  }

  ZK_CoinMakerSlot* ScreenSlot(int id) const {
    return Part("Game Screen/Coin Maker Slot " + std::to_string(id))->GetComponent<ZK_CoinMakerSlot>();
  }

  // Reads the container afresh on each call, in the order of its children, so an index is a card's
  // place in the list. While batches are still arriving the result is shorter than the full list.
  std::vector<ZK_KidRaritySlot*> ListItems() const {
    std::vector<ZK_KidRaritySlot*> items;
    for (eng::Transform* child : panel->ListContainer()->GetTransform().Children())
      items.push_back(child->Owner().GetComponent<ZK_KidRaritySlot>());
    return items;
  }

  // Finds a kid's card by the couple's id. Cards without a couple are passed over, and a kid that
  // is not owned, or whose batch has not arrived yet, gives null.
  ZK_KidRaritySlot* ListItemOf(const std::string& id) const {
    for (ZK_KidRaritySlot* item : ListItems())
      if (item->Couple() && item->Couple()->Id() == id)
        return item;
    return nullptr;
  }

  // Returns the list's own element and not a copy, so a test can check by address that the panel
  // picked exactly this couple.
  static const ZK_Couple& CoupleAt(int index) {
    return ZK_Couples::Current()->CoupleList()[static_cast<size_t>(index)];
  }

  static Profile& Saves() { return *ZK_GameMaster::PlayerProfile(); }
  // Saves the kids in the order given. That order shows later, because the panel keeps it among
  // kids of equal rarity.
  static void Own(std::initializer_list<int> indices) {
    for (int index : indices)
      Saves().SaveKid(CoupleAt(index).Id());
  }
  static std::string SavedKid(ProfileVariableType variable) {
    return Saves().LoadDefault<std::string>(variable, "");
  }
  // Zero stands both for a slot that was never opened and for one whose window has run out.
  static double SavedUnlockStart() {
    return Saves().LoadDefault<double>(ProfileVariableType::ZK_UnlockSlotStartTime, 0.0);
  }

  // Records every lock the farm hears announced.
  void ListenToLocks() {
    // Collects from this call on. Tests call it after Make, so whatever is announced during the
    // start-up frames is not in the record.
    locks = farm->FarmSlotLockChanged.Subscribe(
        [this](int slot, bool locked) { announced.emplace_back(slot, locked); });
  }

  Clock::time_point now;
  TestAds ads;
  std::vector<std::string> events;
  // The pointers from here to view are null until Make fills them.
  ZK_CoinMakerFarm* farm = nullptr;
  eng::GameObject* root = nullptr;
  ZK_CoinMakerSetSlotPanel* panel = nullptr;
  ZK_CoinMakerView* view = nullptr;
  eng::Subscription locks;
  // Slot id and whether it became locked, oldest first, so back() is the latest change.
  std::vector<std::pair<int, bool>> announced;
};

// ---- the button and its badge ----

TEST_F(CoinMakerScreensTest, TheBadgeShowsNewKidsAndOpeningThePanelClearsIt) {
  Make();
  EXPECT_FALSE(view->Badge()->ActiveSelf()) << "no new kids: no badge";

  Saves().Set(ProfileVariableType::ZK_KidsNotification, 3, true);
  // The number was written straight into the saves, so the view is asked to read it again.
  view->RefreshCounter();
  EXPECT_TRUE(view->Badge()->ActiveSelf());
  EXPECT_EQ(Part("Game Screen/Coin Maker Button/Badge/Count")->GetComponent<eng::ui::Text>()->GetText(), "3");

  // The button follows the farm's lock, so the farm is announced as unlocked before the click.
  farm->FarmUnlocked.Invoke();
  view->Button()->Click();
  // The default of -1 tells a stored zero from a missing value: the panel has to write the 0, and
  // just removing the entry would fail here.
  EXPECT_EQ(Saves().LoadDefault<int>(ProfileVariableType::ZK_KidsNotification, -1), 0);
  EXPECT_FALSE(view->Badge()->ActiveSelf());
  EXPECT_TRUE(panel->IsOpen());
  // The whole log is compared, so this also proves that nothing else was sent before and that
  // opening is reported once.
  EXPECT_EQ(events, std::vector<std::string>{ZK_CoinMakerSetSlotPanel::OpenedEvent});
}

TEST_F(CoinMakerScreensTest, TheButtonFollowsTheFarmsLock) {
  Make();
  // The farm's signals are raised by hand, which tests the view's answer and not when the farm
  // decides to lock. Raycasts have to stop together with the showing, or an unseen button would go
  // on taking taps.
  farm->FarmLocked.Invoke();
  EXPECT_FALSE(view->IsShown());
  EXPECT_FALSE(view->Owner().GetComponent<eng::ui::CanvasGroup>()->BlocksRaycasts());
  farm->FarmUnlocked.Invoke();
  EXPECT_TRUE(view->IsShown());
}

// ---- the list ----

TEST_F(CoinMakerScreensTest, SevenOwnedOfThirtyShowsSevenCardsRarestFirstThenPlaceholdersFourAtATime) {
  Own({0, 1, 2, 3, 4, 9, 14}); // Usual, Cool, Super, Rare, Epic, Epic, Epic
  Make();
  // Open is not used here, because its 2.5 s would run past the batches this test wants to watch
  // arrive.
  view->ShowKidCoinIncomePanel();
  EXPECT_EQ(panel->QuantityShown(), "7");
  EXPECT_EQ(panel->MaxQuantityShown(), "/30");

  // The first batch comes at once; each next one 0.2 s of real time later.
  EXPECT_EQ(ListItems().size(), 4u);
  RunFor(0.1);
  EXPECT_EQ(ListItems().size(), 4u);
  // Together with the 0.1 s before, this reaches 0.25 s: past the second batch at 0.2 s and short
  // of the third at 0.4 s, hence eight cards.
  RunFor(0.15);
  EXPECT_EQ(ListItems().size(), 8u);
  RunFor(2.0);
  const std::vector<ZK_KidRaritySlot*> items = ListItems();
  ASSERT_EQ(items.size(), 30u);

  // The three Epic kids come first in the order they were saved (4, 9, 14), then Rare 3, Super 2,
  // Cool 1 and Usual 0.
  const std::vector<std::string> expected = {CoupleAt(4).Id(), CoupleAt(9).Id(), CoupleAt(14).Id(),
                                             CoupleAt(3).Id(), CoupleAt(2).Id(), CoupleAt(1).Id(),
                                             CoupleAt(0).Id()};
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->Owner().Name(), "Kid " + std::to_string(i));
    if (i < expected.size()) {
      // Fatal, because the next line reads the couple and a card that was not set up may have
      // none.
      ASSERT_TRUE(items[i]->IsInit) << i;
      EXPECT_EQ(items[i]->Couple()->Id(), expected[i]) << "owned kids rarest first, stable: " << i;
      EXPECT_FALSE(items[i]->EmptySlot()->ActiveSelf());
    } else {
      EXPECT_FALSE(items[i]->IsInit) << i;
      EXPECT_TRUE(items[i]->EmptySlot()->ActiveSelf()) << "a kid still to be made: " << i;
      EXPECT_FALSE(items[i]->GetTransform().Find("Income")->Owner().ActiveSelf()) << "and no payout: " << i;
    }
    EXPECT_NEAR(items[i]->GetTransform().LocalScale().x, 1.f, 1e-3f) << "grown in: " << i;
  }
  // Nobody has been placed in the farm, yet there are seven: this collection holds the cards of
  // owned kids, whether or not they work in a slot.
  EXPECT_EQ(panel->UsedSlots().size(), 7u);
}

TEST_F(CoinMakerScreensTest, ASavedKidWithoutACoupleIsLeftOutAndNotCounted) {
  Own({0, 1});
  // An id that matches no couple in the list. It must not take up a card, so the thirty are still
  // two owned kids and twenty-eight placeholders.
  Saves().SaveKid("NoSuchCouple");
  Make();
  Open();
  EXPECT_EQ(panel->QuantityShown(), "2");
  EXPECT_EQ(panel->UsedSlots().size(), 2u);
  EXPECT_EQ(ListItems().size(), 30u);
}

TEST_F(CoinMakerScreensTest, ReopeningBuildsTheListAfresh) {
  Own({0, 1});
  Make();
  Open();
  panel->Close();
  // Leaves time for the closing to play out before the panel is asked whether it is open.
  RunFor(0.5);
  EXPECT_FALSE(panel->IsOpen());
  Own({2});
  Open();
  // Thirty and not sixty: the cards of the first opening are gone. The kid saved in between
  // appears as the third owned one.
  EXPECT_EQ(ListItems().size(), 30u);
  EXPECT_EQ(panel->UsedSlots().size(), 3u);
}

// ---- picking and placing ----

TEST_F(CoinMakerScreensTest, AKidInASlotShowsItsMarksAndCannotBePickedAgain) {
  Own({0, 1});
  Make();
  // Placed through the farm before the panel opens, so the panel has to find out about it while it
  // builds the list.
  farm->Start2Farm(&CoupleAt(1));
  Open();
  ZK_KidRaritySlot* placed = ListItemOf(CoupleAt(1).Id());
  ZK_KidRaritySlot* free = ListItemOf(CoupleAt(0).Id());
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->IsUsed);
  EXPECT_EQ(placed->SlotId(), 2);
  EXPECT_FALSE(placed->Button()->Interactable());
  for (const auto& element : placed->SlotUsedElements())
    EXPECT_TRUE(element->ActiveSelf());
  EXPECT_EQ(panel->KidInListForSlot(2), placed);
  EXPECT_FALSE(free->IsUsed);
  for (const auto& element : free->SlotUsedElements())
    EXPECT_FALSE(element->ActiveSelf());

  // This calls the card's handler directly and so goes round the disabled button. The handler has
  // to refuse a placed kid by itself.
  placed->ClickOnSlot();
  EXPECT_EQ(panel->SelectedCouple, nullptr) << "a kid in a slot is not picked";
  free->Button()->Click();
  EXPECT_EQ(panel->SelectedCouple, &CoupleAt(0));
}

TEST_F(CoinMakerScreensTest, PlacingAPickedKidSavesItThroughTheFarmAndFliesItsCardIn) {
  Own({0, 1});
  Make();
  Open();
  ZK_CoinMakerSetSlotPanelSlot* first = PanelSlot(1);
  ZK_CoinMakerSetSlotPanelSlot* second = PanelSlot(2); // locked at income step 1
  ZK_KidRaritySlot* item = ListItemOf(CoupleAt(1).Id());
  // Three different cards take part: item in the list, this floating one that shows the pick and
  // flies, and the one first->Card() returns once the slot is filled.
  ZK_KidRaritySlot* card = panel->SelectedKidRaritySlot();
  // Remembered before the flight, to check at the end that the floating card was returned to the
  // same parent, ready for the next pick.
  eng::Transform* home = card->GetTransform().Parent();

  item->Button()->Click();
  EXPECT_TRUE(panel->SelectedKid()->ActiveSelf());
  EXPECT_EQ(card->Couple(), &CoupleAt(1));
  EXPECT_TRUE(first->Highlight()->ActiveSelf()) << "an open slot asks for the kid";
  EXPECT_FALSE(second->Highlight()->ActiveSelf()) << "a locked one does not";

  first->ClickOnSlot();
  // Checked before any frame has run: the farm, the save and the card's mark change on the tap
  // itself, and the flight is just for show.
  ASSERT_NE(farm->Couple(1), nullptr);
  EXPECT_EQ(farm->Couple(1)->Id(), CoupleAt(1).Id());
  EXPECT_EQ(SavedKid(ProfileVariableType::ZK_FarmKid1Id), CoupleAt(1).Id());
  EXPECT_TRUE(item->IsUsed);
  EXPECT_EQ(item->SlotId(), 1);
  EXPECT_TRUE(panel->CardInFlight());

  // A second tap while the card flies places nothing more.
  PanelSlot(3)->ClickOnSlot();
  EXPECT_EQ(farm->Couple(3), nullptr);

  RunFor(0.5);
  EXPECT_FALSE(panel->CardInFlight());
  EXPECT_EQ(panel->SelectedCouple, nullptr);
  EXPECT_FALSE(panel->SelectedKid()->ActiveSelf());
  EXPECT_FALSE(first->Highlight()->ActiveSelf());
  // The slot turns to its filled look after the landing, and the pick and the highlights are
  // cleared by then too.
  EXPECT_EQ(first->Type(), SlotType::Fill);
  ASSERT_NE(first->Card(), nullptr);
  EXPECT_EQ(first->Card()->Couple(), &CoupleAt(1));
  EXPECT_FALSE(first->Card()->Button()->Interactable()) << "a card in a slot takes no taps";
  // Made inside the slot's hidden filled part, the card still dressed itself: its rarity's back
  // panel shows, without the title.
  eng::GameObject* back = first->Card()->BackPanelView()->RarityObject();
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->ActiveSelf());
  // The first child of the rarity panel is the title, which stays hidden on a card in a slot.
  EXPECT_FALSE(back->GetTransform().GetChild(0)->Owner().ActiveSelf());
  EXPECT_EQ(card->GetTransform().Parent(), home) << "the picked card goes back where it was";
  EXPECT_NEAR(card->GetTransform().LocalScale().x, 1.f, 1e-4f);
}

TEST_F(CoinMakerScreensTest, PlacingAnotherKidInAFilledSlotFreesTheFirstOne) {
  Own({0, 1});
  Make();
  farm->Start1Farm(&CoupleAt(0));
  Open();
  ZK_KidRaritySlot* before = ListItemOf(CoupleAt(0).Id());
  ZK_KidRaritySlot* after = ListItemOf(CoupleAt(1).Id());
  ASSERT_TRUE(before->IsUsed);
  // A pick followed by a tap on a slot that is already taken is a swap: the old kid's card in the
  // list must become free in the same move.
  after->ClickOnSlot();
  PanelSlot(1)->ClickOnSlot();
  RunFor(0.5);
  EXPECT_FALSE(before->IsUsed);
  EXPECT_TRUE(before->Button()->Interactable());
  EXPECT_TRUE(after->IsUsed);
  EXPECT_EQ(PanelSlot(1)->Card()->Couple(), &CoupleAt(1));
  EXPECT_EQ(PanelSlot(1)->Owner().GetTransform().Find("Kid"), nullptr);
  // One child means the old card was removed from the holder, not merely hidden behind the new
  // one.
  EXPECT_EQ(Part("CoinMakerSetSlotPanel/Backdrop/Column/Upper Panel/Slots/Panel Slot 1/Fill/Kid")
                ->GetTransform()
                .ChildCount(),
            1)
      << "the old card is gone";
}

TEST_F(CoinMakerScreensTest, TappingAnEmptySlotWithNothingPickedBouncesTheFreeCards) {
  Own({0, 1, 2});
  Make();
  farm->Start1Farm(&CoupleAt(0));
  Open();
  PanelSlot(3)->UnlockSlotOn3Hours(); // no skipers, and the ad is refused: stays locked
  ASSERT_EQ(PanelSlot(1)->Type(), SlotType::Fill);

  // Slot 1 emptied first: nothing bounces for a filled slot.
  PanelSlot(1)->ClickOnSlot();
  // With nothing picked, a tap on a filled slot takes its kid out, in the farm and in the saves.
  EXPECT_EQ(farm->Couple(1), nullptr);
  EXPECT_EQ(SavedKid(ProfileVariableType::ZK_FarmKid1Id), "");
  EXPECT_EQ(PanelSlot(1)->Type(), SlotType::Empty);
  EXPECT_EQ(PanelSlot(1)->Card(), nullptr);
  EXPECT_FALSE(PanelSlot(1)->FillObject()->ActiveSelf());
  EXPECT_FALSE(ListItemOf(CoupleAt(0).Id())->IsUsed) << "the kid taken out can be picked again";
  // A bounce sets the smaller scale at the moment of the tap, so no frame has to run to see that
  // none began.
  for (ZK_KidRaritySlot* item : ListItems())
    EXPECT_NEAR(item->GetTransform().LocalScale().x, 1.f, 1e-4f);

  // Now empty: a second tap points at the kids.
  farm->Start2Farm(&CoupleAt(2));
  // Slot 2 was filled through the farm and not by a tap, so the panel is told by hand which card
  // belongs to it. Without that link the card could not be told from a free one.
  panel->RememberKidInSlot(2, ListItemOf(CoupleAt(2).Id()));
  PanelSlot(1)->ClickOnSlot();
  // 0.65 is the scale a bounce starts from, read before the first frame moves it back towards 1.
  EXPECT_FLOAT_EQ(ListItemOf(CoupleAt(0).Id())->GetTransform().LocalScale().x, 0.65f);
  EXPECT_FLOAT_EQ(ListItemOf(CoupleAt(1).Id())->GetTransform().LocalScale().x, 0.65f);
  EXPECT_FLOAT_EQ(ListItemOf(CoupleAt(2).Id())->GetTransform().LocalScale().x, 1.f) << "in a slot: no bounce";
  // Three kids are owned, so the cards from index 3 on are placeholders, and 10 is one of them.
  EXPECT_FLOAT_EQ(ListItems()[10]->GetTransform().LocalScale().x, 1.f) << "a placeholder: no bounce";
  RunFor(0.5);
  EXPECT_NEAR(ListItemOf(CoupleAt(0).Id())->GetTransform().LocalScale().x, 1.f, 1e-4f);
}

TEST_F(CoinMakerScreensTest, ClosingPutsTheBalancesBackAndHidesThePanel) {
  // The balances get a parent of their own before the screens start, so there is a place to bring
  // them back to.
  eng::GameObject* window = eng::Engine::CreateObject("Window");
  eng::GameObject* balances = eng::Engine::CreateObject("Currency");
  balances->GetTransform().SetParent(&window->GetTransform(), false);
  balances->AddComponent<ZK_CurrencyPanel>();
  Make();
  Open();
  EXPECT_EQ(balances->GetTransform().Parent(), &panel->GetTransform());
  EXPECT_EQ(balances->GetTransform().SiblingIndex(), 1);
  panel->Close();
  // The balances go back as soon as Close is called, while the panel itself still needs its
  // closing time before it counts as shut.
  EXPECT_EQ(balances->GetTransform().Parent(), &window->GetTransform());
  RunFor(0.5);
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_FLOAT_EQ(panel->Owner().GetComponent<eng::ui::CanvasGroup>()->Alpha(), 0.f);
}

// ---- slot 2 ----

struct SecondSlotCase {
  const char* name;
  int incomeStep;
  bool locked;
};

class SecondSlotTest : public CoinMakerScreensTest, public ::testing::WithParamInterface<SecondSlotCase> {};

TEST_P(SecondSlotTest, OpensAtIncomeStepTwenty) {
  // Written before Make, so the step is already there when the farm starts.
  eng::PreferenceStore::SetInt(PrefsKeys::ZK_Income, GetParam().incomeStep);
  Make();
  ListenToLocks();
  Open();
  ZK_CoinMakerSetSlotPanelSlot* second = PanelSlot(2);
  EXPECT_EQ(second->IsLock(), GetParam().locked);
  EXPECT_EQ(second->LockObject()->ActiveSelf(), GetParam().locked);
  // Comparing two truths covers both cases in one line: the slot has the Lock type exactly when it
  // should be locked.
  EXPECT_EQ(second->Type() == SlotType::Lock, GetParam().locked);
  // Searched for anywhere in the record, since other slots may announce their locks as well.
  EXPECT_NE(std::find(announced.begin(), announced.end(), std::make_pair(2, GetParam().locked)),
            announced.end());
  EXPECT_EQ(panel->LevelShown(), std::to_string(GetParam().incomeStep));
  // The game screen's widget shows the same.
  eng::Transform& looks = ScreenSlot(2)->Button()->GetTransform();
  // Child 1 is the locked look and child 0 the open one, and exactly one of them may show.
  EXPECT_EQ(looks.GetChild(1)->Owner().ActiveSelf(), GetParam().locked);
  EXPECT_EQ(looks.GetChild(0)->Owner().ActiveSelf(), !GetParam().locked);
}

// 19 is the last step that keeps the slot shut and 20 the first that opens it.
INSTANTIATE_TEST_SUITE_P(Steps, SecondSlotTest,
                         ::testing::Values(SecondSlotCase{"Step19", 19, true},
                                           SecondSlotCase{"Step20", 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- slot 3 ----

TEST_F(CoinMakerScreensTest, SlotThreeCountsDownAndLocksEmptyAtTheEndOfItsWindow) {
  // Opened one second ago. Of the three hours, 10800 s, 10799 are left, which reads 2:59:59.
  Saves().Set(ProfileVariableType::ZK_UnlockSlotStartTime, WallClockSeconds() - 1.0, true);
  Own({0});
  Make();
  ListenToLocks();
  ZK_CoinMakerSetSlotPanelSlot* third = PanelSlot(3);
  EXPECT_FALSE(third->IsLock());
  farm->Start3Farm(&CoupleAt(0));
  Open();
  EXPECT_EQ(third->Type(), SlotType::Fill);
  // Open has run 2.5 s of frames and the text has not moved, because the countdown follows the
  // wall clock and not frame time.
  EXPECT_EQ(third->CountdownShown(), "2:59:59");
  EXPECT_TRUE(ListItemOf(CoupleAt(0).Id())->IsUsed);

  // 1 + 10798 = 10799 s have now passed, so a single second is left and the slot must still be
  // open. The next second makes it 10800 and ends the window.
  now += std::chrono::seconds(10798);
  Step();
  EXPECT_EQ(third->CountdownShown(), "0:00:01");
  EXPECT_FALSE(third->IsLock());
  now += std::chrono::seconds(1);
  Step();
  EXPECT_TRUE(third->IsLock());
  EXPECT_EQ(third->Type(), SlotType::Lock);
  EXPECT_TRUE(third->LockObject()->ActiveSelf());
  EXPECT_EQ(third->CountdownShown(), "");
  EXPECT_EQ(third->Card(), nullptr);
  EXPECT_EQ(farm->Couple(3), nullptr);
  // The start time is wiped with the lock, so the ended window cannot be taken up again from the
  // saves.
  EXPECT_EQ(SavedUnlockStart(), 0.0);
  EXPECT_EQ(announced.back(), std::make_pair(3, true));
  EXPECT_FALSE(ListItemOf(CoupleAt(0).Id())->IsUsed) << "the kid put out of slot 3 can be placed again";
}

TEST_F(CoinMakerScreensTest, SlotThreeOpenedInTheFutureNeverShowsMoreThanThreeHours) {
  // A start 5000 s ahead, as after the device's clock was set back. Counted plainly it would leave
  // 15800 s, or 4:23:20.
  const double later = WallClockSeconds() + 5000.0;
  Saves().Set(ProfileVariableType::ZK_UnlockSlotStartTime, later, true);
  Make();
  Step();
  EXPECT_FALSE(PanelSlot(3)->IsLock());
  EXPECT_EQ(PanelSlot(3)->CountdownShown(), "3:00:00");
  // The saved start is pulled back to the present as well, so the slot gets one ordinary window of
  // three hours from now.
  EXPECT_DOUBLE_EQ(SavedUnlockStart(), WallClockSeconds());
}

TEST_F(CoinMakerScreensTest, SlotThreeNeverOpenedStartsLockedAndForgetsItsTime) {
  Make();
  EXPECT_TRUE(PanelSlot(3)->IsLock());
  EXPECT_EQ(SavedUnlockStart(), 0.0);
}

// What the player has (skipers, and whether the ad pays out) and what must follow. adsShown counts
// the ads asked for, including one that is refused.
struct UnlockCase {
  const char* name;
  int skipers;
  bool adGranted;
  bool opens;
  int skipersLeft;
  size_t adsShown;
};

class UnlockSlotThreeTest : public CoinMakerScreensTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockSlotThreeTest, ASkiperOrAWatchedAdOpensItForThreeHours) {
  const UnlockCase& c = GetParam();
  Make();
  ZK_SkipersCurrency::Instance()->Add(c.skipers);
  // Decides how the test's ads service answers the next request for a reward.
  ads.grant = c.adGranted;
  ListenToLocks();
  Open();
  ZK_CoinMakerSetSlotPanelSlot* third = PanelSlot(3);
  ASSERT_TRUE(third->IsLock());
  third->UnlockButton()->Click();
  EXPECT_EQ(third->IsLock(), !c.opens);
  EXPECT_EQ(ZK_SkipersCurrency::Instance()->Get(), c.skipersLeft);
  EXPECT_EQ(ads.rewards.size(), c.adsShown);
  // The count is checked first, so the record is read just when there is an entry in it.
  if (c.adsShown > 0) {
    EXPECT_EQ(ads.rewards[0], ZK_CoinMakerSetSlotPanelSlot::UnlockAdPlacement);
  }
  if (c.opens) {
    EXPECT_EQ(third->Type(), SlotType::Empty);
    EXPECT_FALSE(third->LockObject()->ActiveSelf());
    EXPECT_DOUBLE_EQ(SavedUnlockStart(), WallClockSeconds());
    EXPECT_EQ(announced.back(), std::make_pair(3, false));
    // The countdown text is brought up to date by a frame, not by the click.
    Step();
    EXPECT_EQ(third->CountdownShown(), "3:00:00");
    EXPECT_EQ(farm->Couple(3), nullptr) << "opening puts no kid in";
  } else {
    EXPECT_EQ(third->Type(), SlotType::Lock);
    EXPECT_EQ(SavedUnlockStart(), 0.0);
  }
}

// The first case refuses the ad, so the skiper alone can have opened the slot, and no ad may be
// shown. The last one shows an ad that does not pay out, and the slot stays locked.
INSTANTIATE_TEST_SUITE_P(Prices, UnlockSlotThreeTest,
                         ::testing::Values(UnlockCase{"OneSkiper", 1, false, true, 0, 0},
                                           UnlockCase{"AdWatched", 0, true, true, 0, 1},
                                           UnlockCase{"AdFailed", 0, false, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- texts ----

TEST(CoinMakerTextTest, CountdownReadsHoursMinutesSeconds) {
  EXPECT_EQ(coinmaker::CountdownText(10799.0), "2:59:59");
  // The fraction is cut off and not rounded: 10799.6 would otherwise read 3:00:00.
  EXPECT_EQ(coinmaker::CountdownText(10799.6), "2:59:59");
  // 7509 = 2 * 3600 + 5 * 60 + 9. Minutes and seconds are padded to two digits, hours are not.
  EXPECT_EQ(coinmaker::CountdownText(7509.0), "2:05:09");
  EXPECT_EQ(coinmaker::CountdownText(59.0), "0:00:59");
  // Time already past reads as zero and not as a negative figure.
  EXPECT_EQ(coinmaker::CountdownText(-3.0), "0:00:00");
}

TEST_F(CoinMakerScreensTest, TheEarningSumsEachSlotsTruncatedHourlyPayout) {
  Make();
  Open();
  EXPECT_EQ(panel->EarningShown(), "+0\\1h");
  farm->Start1Farm(&CoupleAt(1)); // Cool
  farm->Start3Farm(&CoupleAt(4)); // Epic
  // Set after the kids are placed, so the figures already on show have to follow the new
  // multiplier.
  farm->SetMultiplier(1.23f);
  // Each slot's hourly figure is truncated on its own before the sum.
  auto hourly = [](ZK_RarityType rarity) {
    // Income per payout times the multiplier, times the payouts in an hour: 3600 s divided by the
    // seconds between two payouts for that rarity.
    const float figure = static_cast<float>(ZK_Couple::GetIncomeForRarity(rarity)) * 1.23f * 3600.f /
                         ZK_CoinMakerFarm::GetGapForRarity(rarity);
    return static_cast<uint64_t>(figure);
  };
  // The order of cutting and adding matters. Figures of 10.7 and 20.6 give 10 + 20 = 30 this way,
  // but 31 when added first.
  const uint64_t sum = hourly(ZK_RarityType::Cool) + hourly(ZK_RarityType::Epic);
  EXPECT_EQ(panel->EarningShown(), "+" + ZK_CoinsCurrency::ConvertToCutBack(sum) + "\\1h");
  // The slot widget shows one payout.
  const auto payout =
      static_cast<uint64_t>(static_cast<float>(ZK_Couple::GetIncomeForRarity(ZK_RarityType::Cool)) * 1.23f);
  EXPECT_EQ(ScreenSlot(1)->IncomeShown(), "+" + ZK_CoinsCurrency::ConvertToCutBack(payout));
  // An empty slot reads a bare 0, while the panel's sum keeps its plus sign even at zero.
  EXPECT_EQ(ScreenSlot(2)->IncomeShown(), "0");
}

TEST(CoinMakerTextTest, PayoutTruncatesTheMultipliedIncome) {
  // 20 * 1.23 = 24.6, which is cut to 24 and not rounded to 25.
  EXPECT_EQ(coinmaker::PayoutText(20, 1.23f), "+24");
  EXPECT_EQ(coinmaker::PayoutText(20, 1.f), "+20");
  EXPECT_EQ(coinmaker::PayoutText(0, 3.f), "+0");
}

// ---- the game screen's slots ----

TEST_F(CoinMakerScreensTest, AScreenSlotShowsItsKidTintedByRarityAndShakesItOnItsOwnPayout) {
  Make();
  ZK_CoinMakerSlot* slot = ScreenSlot(1);
  EXPECT_TRUE(slot->Button()->Owner().ActiveSelf()) << "empty: the button";
  EXPECT_EQ(slot->Icon(), nullptr);

  farm->Start1Farm(&CoupleAt(3)); // Rare
  ASSERT_NE(slot->Icon(), nullptr);
  EXPECT_FALSE(slot->Button()->Owner().ActiveSelf());
  EXPECT_EQ(slot->Line()->GetColor(), (eng::Color{1.f, 0x98 / 255.f, 0.f, 1.f}));
  // The icon's resting scale need not be 1, so it is remembered and the shake is judged against
  // it.
  const eng::Vec3 rest = slot->Icon()->GetTransform().LocalScale();

  farm->CoinsAdded.Invoke(2, 10); // another slot's payout
  RunFor(0.2);
  EXPECT_EQ(slot->Icon()->GetTransform().LocalScale(), rest);
  farm->CoinsAdded.Invoke(1, 10);
  // Looks in the middle of the shake; the further second below lets it finish and checks that the
  // icon comes back to its resting scale.
  RunFor(0.2);
  EXPECT_NE(slot->Icon()->GetTransform().LocalScale(), rest);
  RunFor(1.0);
  EXPECT_NEAR(slot->Icon()->GetTransform().LocalScale().x, rest.x, 1e-5f);

  // A null couple empties the slot. The icon, the payout text and the line must all be reset, not
  // just the kid.
  farm->Start1Farm(nullptr);
  EXPECT_EQ(slot->Icon(), nullptr);
  EXPECT_EQ(slot->IncomeShown(), "0");
  EXPECT_FLOAT_EQ(slot->Line()->FillAmount(), 0.f);
}

} // namespace
