// The membership's pop-up on the game scene: when it opens by itself, the member's daily skipers,
// and what buying through it changes.

#include "ShopTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/shop/OfferVipMembership.h"

namespace {

using namespace std::chrono;

// Each test builds a shop scene with StartScene, which also creates the pop-up and keeps it in
// popUp, and then reads its visibility, its open button and the saved opening count. The profile
// carries state from one scene to the next, while Restart makes a later scene count as a new
// program run. Destroying the pop-up or restarting leaves popUp pointing at a dead object until
// StartScene sets it again. A saved tutorial step, membership or fixed date must be in place
// before StartScene, because the pop-up decides during its start.
constexpr const char* PopUpTemplate = "ZK_Resources/UI/OfferVipMembership";

class OfferVipMembershipTest : public ShopTest {
protected:
  void SetUp() override {
    ShopTest::SetUp();
    // Past the tutorial's basics, where the offer may interrupt.
    Save().Set<int>(ProfileVariableType::ZK_TutorialStep, 5, true);
  }

  // A game scene start with the pop-up: its set-up runs a frame after its start.
  ZK_OfferVipMembership* StartScene() {
    MakeScene(2);
    eng::GameObject* object = eng::Loader::Instantiate(PopUpTemplate);
    // EXPECT is used because an ASSERT macro needs a function that returns void; the caller gets
    // null instead.
    EXPECT_NE(object, nullptr);
    RunFor(0.1);
    popUp = object ? object->GetComponent<ZK_OfferVipMembership>() : nullptr;
    return popUp;
  }

  // Hiding leaves the object in the scene and lowers its alpha, so visibility is read from the
  // CanvasGroup and not from ActiveSelf.
  static bool Shown(ZK_OfferVipMembership* offer) {
    return offer->Owner().GetComponent<eng::ui::CanvasGroup>()->Alpha() > 0.5f;
  }
  // The button on the game screen; it starts hidden, where a search by name cannot see it.
  eng::GameObject* OpenButton() const {
    eng::Transform* found = popUp ? popUp->Owner().GetTransform().Find("VIP Screen") : nullptr;
    return found ? &found->Owner() : nullptr;
  }
  static int OpenedGames() {
    return Save().LoadDefault<int>(ProfileVariableType::ZK_VipOfferNumberOpenGames, 0);
  }

  // The two saved keys are enough to make a member: 10 skipers a day, and the weekday they were
  // last handed out.
  static void MakeMember(weekday lastDay) {
    Save().Set<int>(ProfileVariableType::ZK_EveryDaySkipersReward, 10, true);
    Save().Set<weekday>(ProfileVariableType::ZK_EveryDaySkipersLastDay, lastDay, true);
  }

  ZK_OfferVipMembership* popUp = nullptr; // the last scene's
};

const sys_days Thursday24{year{2026} / 12 / 24};

} // namespace

TEST_F(OfferVipMembershipTest, ThePopUpOpensByItselfOnEverySecondCountedOpeningOncePerRun) {
  StartScene();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(OpenedGames(), 1);
  EXPECT_FALSE(Shown(popUp)) << "the first counted opening is odd";
  EXPECT_TRUE(OpenButton()->ActiveSelf()) << "a non-member can open it by hand";

  // A new scene in the same run counts nothing.
  eng::Engine::Destroy(&popUp->Owner());
  StartScene();
  EXPECT_EQ(OpenedGames(), 1);
  EXPECT_FALSE(Shown(popUp));

  // The saved count survives the restart, so it goes from 1 to 2, and an even count opens the
  // pop-up.
  Restart(); // the next program run
  StartScene();
  EXPECT_EQ(OpenedGames(), 2);
  EXPECT_TRUE(Shown(popUp));
  popUp->Hide();

  // The count is still 2 here, so its evenness alone would open the pop-up again.
  eng::Engine::Destroy(&popUp->Owner());
  StartScene();
  EXPECT_FALSE(Shown(popUp)) << "at most once a run";
}

TEST_F(OfferVipMembershipTest, BeforeTheTutorialHasTaughtTheBasicsNothingIsOffered) {
  Save().Set<int>(ProfileVariableType::ZK_TutorialStep, 3, true);
  // One more counted opening would make 2 and show the pop-up, so a count still at 1 proves that
  // this start was not counted.
  Save().Set<int>(ProfileVariableType::ZK_VipOfferNumberOpenGames, 1, true);
  StartScene();
  EXPECT_EQ(OpenedGames(), 1);
  EXPECT_FALSE(Shown(popUp));
  EXPECT_FALSE(OpenButton()->ActiveSelf());
}

namespace {

struct DayCase {
  const char* name;
  sys_days today;
  weekday lastDay;
  int skipers; // handed out at the scene's start
};

class DailySkipersTest : public OfferVipMembershipTest, public ::testing::WithParamInterface<DayCase> {};

} // namespace

TEST_P(DailySkipersTest, AMemberGetsTheDailySkipersOnANewWeekdayOnly) {
  const DayCase& c = GetParam();
  SetToday(c.today);
  MakeMember(c.lastDay);
  StartScene();
  EXPECT_EQ(Skipers(), c.skipers);
  // The default is Sunday, which no case expects, so a missing key cannot pass.
  EXPECT_EQ(Save().LoadDefault<weekday>(ProfileVariableType::ZK_EveryDaySkipersLastDay, Sunday),
            weekday{c.today});
  EXPECT_FALSE(Shown(popUp)) << "a member is never offered it";
  EXPECT_FALSE(OpenButton()->ActiveSelf());

  // The same day again: nothing more.
  Restart();
  StartScene();
  EXPECT_EQ(Skipers(), c.skipers);
}

// Only weekdays are compared. Four days after the Thursday is a Monday, which differs from Friday
// and pays 10; seven days after is a Thursday again and pays nothing.
INSTANTIATE_TEST_SUITE_P(
    Days, DailySkipersTest,
    ::testing::Values(DayCase{"TheNextDay", Thursday24, Wednesday, 10},
                      DayCase{"ADayOfTheWeekAcrossTheWeekend", Thursday24 + days{4}, Friday, 10},
                      DayCase{"TheSameDay", Thursday24, Thursday, 0},
                      DayCase{"AWeekLaterOnTheSameWeekday", Thursday24 + days{7}, Thursday, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfferVipMembershipTest, ThePopUpShowsTheMembershipAndBuyingHidesItForGood) {
  // The start raises this 1 to 2, the even count that opens the pop-up.
  Save().Set<int>(ProfileVariableType::ZK_VipOfferNumberOpenGames, 1, true);
  StartScene();
  ASSERT_TRUE(Shown(popUp));
  auto text = [this](const char* path) {
    return popUp->Owner().GetTransform().Find(path)->Owner().GetComponent<eng::ui::Text>()->GetText();
  };
  EXPECT_EQ(text("Panel/Sale/Value"), "SALE 50%");
  EXPECT_EQ(text("Panel/Skipers/Value"), "+10");
  // The scene stands at power step 2, so the reward is the summed cost of steps 2 to 21.
  EXPECT_EQ(text("Panel/Coins/Value"), ZK_CoinsCurrency::ConvertToCutBack(CostOfSteps(2, 20)));
  EXPECT_EQ(popUp->CoinsReward, CostOfSteps(2, 20));
  eng::Transform* kid = popUp->Owner().GetTransform().Find("Panel/Kid");
  ASSERT_EQ(kid->Children().size(), 1u) << "the membership kid's figure";

  const uint64_t gold = Gold();
  popUp->Owner().GetTransform().Find("Panel/Buy")->Owner().GetComponent<eng::ui::Button>()->Click();
  Confirm();
  EXPECT_FALSE(Shown(popUp));
  EXPECT_FALSE(OpenButton()->ActiveSelf());
  EXPECT_TRUE(Sale50());
  EXPECT_EQ(Skipers(), 10);
  EXPECT_EQ(Gold(), gold + CostOfSteps(2, 20));
}
