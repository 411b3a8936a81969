// Every screen at every window shape the game is played in: nothing a player can tap overlaps
// another such element or leaves the screen, and no text runs out of its box or off the screen.
// Checked from the interface's own rectangles after the layout pass.

#include "../GameTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/platform/Input.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/combo/ComboCounter.h"
#include "game/economy/CoinsCurrency.h"
#include "game/hud/CompletedGameView.h"
#include "game/hud/WindowGame.h"
#include "game/meta/couples/Couples.h"
#include "game/meta/cutscene/NewBabyView.h"
#include "game/meta/cutscene/SexCutScene.h"
#include "game/meta/matching/MonstersMatching.h"
#include "game/objects/monsters/MonstersData.h"
#include "game/persistence/Profile.h"
#include "game/shop/OfferVipMembership.h"
#include "game/shop/WindowShop.h"
#include "game/startup/StartupFlow.h"
#include "game/ui/WindowManager.h"
#include "game/ui/WindowSettings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct Shape {
  const char* name;
  eng::Vec2 size;
};
const Shape Shapes[] = {{"Phone540x960", {540.f, 960.f}},       {"Phone1080x1920", {1080.f, 1920.f}},
                        {"Tall540x1170", {540.f, 1170.f}},      {"Tablet768x1024", {768.f, 1024.f}},
                        {"Landscape1280x720", {1280.f, 720.f}}, {"Narrow405x960", {405.f, 960.f}},
                        {"Narrow360x1000", {360.f, 1000.f}}};

// Whether a faded-out group hides the element (an element nobody can see or tap does not count).
bool Visible(const eng::GameObject& object) {
  for (const eng::Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (auto* group = t->Owner().GetComponent<eng::ui::CanvasGroup>(); group && group->Alpha() <= 0.01f)
      return false;
  return true;
}

bool IsAncestor(const eng::GameObject& a, const eng::GameObject& b) {
  for (const eng::Transform* t = b.GetTransform().Parent(); t; t = t->Parent())
    if (&t->Owner() == &a)
      return true;
  return false;
}

std::string Describe(const eng::GameObject& object, const eng::ui::Rect& r) {
  std::ostringstream out;
  out << object.Name() << " [" << r.xMin << "," << r.yMin << " - " << r.xMax << "," << r.yMax << "]";
  return out.str();
}

// The screen pixels a text's letters cover: its unwrapped size placed in its box by its alignment
// (a wrapped text may fill its whole box).
eng::ui::Rect InkOnScreen(const eng::ui::Text& text, const eng::ui::RectTransform& rect) {
  const eng::ui::Rect box = rect.LocalRect();
  if (text.Wrap())
    return rect.ScreenRect();
  const eng::Vec2 ink = glm::min(text.PreferredSize(), box.Size());
  const int align = static_cast<int>(text.GetAlignment());
  const float across = static_cast<float>(align % 3) * 0.5f; // 0 left, 0.5 centre, 1 right
  const int row = align / 3;                                 // 0 top, 1 middle, 2 bottom
  const float down = static_cast<float>(row) * 0.5f;
  const float x0 = box.xMin + across * (box.Width() - ink.x);
  const float y1 = box.yMax - down * (box.Height() - ink.y);
  const eng::Vec2 a = rect.LocalToScreen().Apply({x0, y1 - ink.y});
  const eng::Vec2 b = rect.LocalToScreen().Apply({x0 + ink.x, y1});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class LayoutTest : public GameTest, public ::testing::WithParamInterface<Shape> {
protected:
  void SetUp() override {
    GameTest::SetUp();
    eng::Input::Reset();
    eng::Input::SetScreenSize(GetParam().size);
  }
  void TearDown() override {
    eng::Input::Reset();
    GameTest::TearDown();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i)
      eng::Engine::Step(1.0 / 60);
  }

  // Everything the player can tap and every text on screen now, checked against each other.
  // With a root, only what lies under it: a window with a dimmed backdrop over everything else.
  void CheckScreen(const std::string& screen, const eng::GameObject* root = nullptr) {
    SCOPED_TRACE(screen);
    const eng::Vec2 size = GetParam().size;
    const eng::ui::Rect bounds{0.f, 0.f, size.x, size.y};
    const float slack = 1.f; // a pixel of rounding
    auto inside = [&](const eng::ui::Rect& r) {
      return r.xMin >= bounds.xMin - slack && r.yMin >= bounds.yMin - slack &&
             r.xMax <= bounds.xMax + slack && r.yMax <= bounds.yMax + slack;
    };

    std::vector<std::pair<eng::GameObject*, eng::ui::Rect>> taps;
    for (eng::ui::Selectable* selectable : eng::Engine::FindObjectsOfType<eng::ui::Selectable>()) {
      eng::GameObject& object = selectable->Owner();
      auto* rect = object.GetComponent<eng::ui::RectTransform>();
      if (!rect || !selectable->IsActiveAndEnabled() || !Visible(object) ||
          (root && !IsAncestor(*root, object)))
        continue;
      const eng::ui::Rect r = rect->ScreenRect();
      EXPECT_TRUE(inside(r)) << Describe(object, r) << " leaves the screen";
      // "Tap anywhere" (the landing's try again) lies under everything by design.
      if (r.Width() * r.Height() <= 0.5f * size.x * size.y)
        taps.emplace_back(&object, r);
    }
    for (size_t i = 0; i < taps.size(); ++i)
      for (size_t j = i + 1; j < taps.size(); ++j) {
        const auto& [a, ra] = taps[i];
        const auto& [b, rb] = taps[j];
        if (IsAncestor(*a, *b) || IsAncestor(*b, *a))
          continue;
        const float w = std::min(ra.xMax, rb.xMax) - std::max(ra.xMin, rb.xMin);
        const float h = std::min(ra.yMax, rb.yMax) - std::max(ra.yMin, rb.yMin);
        EXPECT_FALSE(w > slack && h > slack) << Describe(*a, ra) << " overlaps " << Describe(*b, rb);
      }

    std::vector<std::pair<eng::GameObject*, eng::ui::Rect>> texts;
    for (eng::ui::Text* text : eng::Engine::FindObjectsOfType<eng::ui::Text>()) {
      eng::GameObject& object = text->Owner();
      auto* rect = object.GetComponent<eng::ui::RectTransform>();
      if (!rect || !text->IsActiveAndEnabled() || text->GetText().empty() || !Visible(object) ||
          (root && !IsAncestor(*root, object)))
        continue;
      const eng::ui::Rect r = InkOnScreen(*text, *rect);
      EXPECT_TRUE(inside(r)) << Describe(object, r) << " (text \"" << text->GetText()
                             << "\") leaves the screen";
      const eng::Vec2 box = rect->Size();
      const eng::Vec2 wanted = text->PreferredSize();
      texts.emplace_back(&object, r);
      // A wrapped text breaks inside its width; an unwrapped one must fit as it is.
      if (!text->Wrap()) {
        EXPECT_LE(wanted.x, box.x + 1.f) << Describe(object, r) << ": \"" << text->GetText() << "\" is cut";
        EXPECT_LE(wanted.y, box.y + 1.f) << Describe(object, r) << ": \"" << text->GetText() << "\" is cut";
      }
    }

    // Pills and cards: an image holding a text of its own, or lying under one beside it (the try
    // counter, the distance).
    std::vector<std::pair<eng::GameObject*, eng::ui::Rect>> boxes = taps;
    for (eng::ui::Image* image : eng::Engine::FindObjectsOfType<eng::ui::Image>()) {
      eng::GameObject& object = image->Owner();
      auto* rect = object.GetComponent<eng::ui::RectTransform>();
      if (!rect || !image->IsActiveAndEnabled() || !Visible(object) || (root && !IsAncestor(*root, object)) ||
          object.GetComponent<eng::ui::Selectable>())
        continue;
      const eng::ui::Rect r = rect->ScreenRect();
      bool labelled = false;
      for (const auto& [text, rt] : texts) {
        const bool child = text->GetTransform().Parent() == &object.GetTransform();
        const bool laidOn =
            text->GetTransform().Parent() == object.GetTransform().Parent() && r.Contains(rt.Center());
        labelled = labelled || child || laidOn;
      }
      // A backdrop the size of the screen holds everything; it is not a box.
      const bool backdrop = r.Width() * r.Height() > 0.5f * size.x * size.y;
      if (labelled && !backdrop)
        boxes.emplace_back(&object, r);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const auto& [a, ra] = boxes[i];
        const auto& [b, rb] = boxes[j];
        if (i >= taps.size() || j >= taps.size()) {
          if (!IsAncestor(*a, *b) && !IsAncestor(*b, *a)) {
            const float w = std::min(ra.xMax, rb.xMax) - std::max(ra.xMin, rb.xMin);
            const float h = std::min(ra.yMax, rb.yMax) - std::max(ra.yMin, rb.yMin);
            EXPECT_FALSE(w > slack && h > slack) << Describe(*a, ra) << " overlaps " << Describe(*b, rb);
          }
        }
      }

    // A text over a button it does not belong to, or over another text, cannot be read.
    auto overlap = [&](const eng::ui::Rect& ra, const eng::ui::Rect& rb) {
      const float w = std::min(ra.xMax, rb.xMax) - std::max(ra.xMin, rb.xMin);
      const float h = std::min(ra.yMax, rb.yMax) - std::max(ra.yMin, rb.yMin);
      return w > slack && h > slack;
    };
    auto related = [](const eng::GameObject& a, const eng::GameObject& b) {
      if (IsAncestor(a, b) || IsAncestor(b, a))
        return true;
      // Siblings of one element (a label and its shadow) belong together.
      return a.GetTransform().Parent() == b.GetTransform().Parent();
    };
    for (const auto& [text, rt] : texts) {
      for (const auto& [tap, rb] : taps) {
        if (!related(*text, *tap)) {
          EXPECT_FALSE(overlap(rt, rb)) << Describe(*text, rt) << " lies under " << Describe(*tap, rb);
        }
      }
    }
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j)
        if (!related(*texts[i].first, *texts[j].first)) {
          EXPECT_FALSE(overlap(texts[i].second, texts[j].second))
              << Describe(*texts[i].first, texts[i].second) << " overlaps "
              << Describe(*texts[j].first, texts[j].second);
        }
  }

  void CheckScene(const char* scene, int frames = 3) {
    ASSERT_TRUE(eng::Engine::LoadSceneNow(scene));
    Frames(frames);
    CheckScreen(scene);
  }
};

TEST_P(LayoutTest, TheAgreementScreen) { CheckScene(StartupFlow::AgreementScene); }

TEST_P(LayoutTest, TheOpening) { CheckScene(StartupFlow::OpeningScene, 30); }

TEST_P(LayoutTest, TheRunBeforeTheShot) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::GameScene));
  Frames(5);
  ASSERT_NE(ZK_WindowManager::Instance()->Get<ZK_WindowGame>(), nullptr);
  CheckScreen("game window");
}

TEST_P(LayoutTest, TheSettingsOverTheRun) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::GameScene));
  Frames(3);
  ZK_WindowSettings* settings = ZK_WindowManager::Instance()->Show<ZK_WindowSettings>();
  ASSERT_NE(settings, nullptr);
  Frames(3);
  CheckScreen("settings", &settings->Owner());
}

TEST_P(LayoutTest, TheCompletionView) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::GameScene));
  Frames(3);
  ZK_CompletedGameView* view = ZK_CompletedGameView::Instance();
  ASSERT_NE(view, nullptr);
  // A payout and a long sandwich of bounces, so both collect buttons and the icons are laid out.
  ZK_CoinsCurrency::Instance()->SetFoundCoins(123456789);
  for (int i = 0; i < 30; ++i)
    ZK_ComboCounter::Instance()->RecordBounce(static_cast<ZK_ComboCounter::BounceSender>(i % 9), true);
  view->Show(false, 0.f, true);
  Frames(5 * 60);
  ASSERT_TRUE(view->ButtonsReady());
  CheckScreen("completion", &view->Owner());
}

TEST_P(LayoutTest, TheMatchingScreen) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::GameScene));
  Frames(3);
  ZK_MonstersMatching* screen = ZK_MonstersMatching::Instance();
  ASSERT_NE(screen, nullptr);
  // The last monster of the list: every partner slot filled, and couples of every rarity, three
  // each, so the multiple forms show.
  const std::vector<ZK_MonsterData>& list = ZK_MonstersData::Current.Get()->Monsters;
  const ZK_MonsterData& last = list.back();
  auto& couples = ZK_Couples::Current()->CoupleList();
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    ZK_Couple couple("Layout" + std::to_string(i), last.TemplateType, list[i].TemplateType, "", "",
                     {1, 1, 1, 1});
    couple.SetRarity(static_cast<ZK_RarityType>(i / 3 % 5));
    couples.push_back(couple);
  }
  screen->AddMonsterToMatchingList(last.TemplateID);
  screen->Show();
  Frames(3 * 60);
  ASSERT_TRUE(screen->IsShown());
  CheckScreen("matching", &screen->Owner());
}

TEST_P(LayoutTest, TheNewKidCard) {
  // The cut scene's own pair (the first two monsters) has a couple in the shipped list.
  ASSERT_TRUE(eng::Engine::LoadSceneNow("ZK_SexCutScene"));
  auto* scene = eng::Engine::FindObjectOfType<ZK_SexCutScene>();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(eng::Engine::StepUntil(
      [scene] { return scene->Card() && scene->Card()->CollectGroup()->Interactable(); }, 15 * 60));
  CheckScreen("new kid card", &scene->Card()->Owner());
}

TEST_P(LayoutTest, TheShopOverTheRun) {
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::GameScene));
  Frames(3);
  ZK_WindowShop* shop = ZK_WindowManager::Instance()->Show<ZK_WindowShop>();
  ASSERT_NE(shop, nullptr);
  shop->ShowSlots();
  Frames(2 * 60);
  CheckScreen("shop", &shop->Owner());
}

TEST_P(LayoutTest, TheMembershipOfferAndItsButton) {
  // Past the tutorial, on the second counted opening: the button shows and the offer opens.
  ::Profile* profile = ZK_GameMaster::PlayerProfile();
  profile->Set<int>(ProfileVariableType::ZK_TutorialStep, 5, true);
  profile->Set<int>(ProfileVariableType::ZK_VipOfferNumberOpenGames, 1, true);
  ASSERT_TRUE(eng::Engine::LoadSceneNow(StartupFlow::GameScene));
  Frames(5);
  auto* offer = eng::Engine::FindObjectOfType<ZK_OfferVipMembership>();
  ASSERT_NE(offer, nullptr);
  eng::Transform* panel = offer->Owner().GetTransform().Find("Panel");
  ASSERT_NE(panel, nullptr);
  CheckScreen("membership offer", &panel->Owner());
  offer->Hide();
  Frames(2);
  CheckScreen("game window with the membership button");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(Shapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string(info.param.name);
                         });

// The window shape comes from the command line, and a picture taken at it has that shape.
TEST(WindowShapeTest, TheWindowOptionSetsThePictureSizeAndRefusesOddShapes) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("longshot-window-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path png = folder / "landscape.png";
  const std::string binary = std::string("'") + LONGSHOT_BINARY + "'";
  const std::string run = "SDL_VIDEODRIVER=offscreen " + binary + " --window 1280x720 --screenshot '" +
                          png.string() + "' --frames 3 --scene Agreement --data-dir '" +
                          (folder / "save").string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0);
  auto picture = eng::Image::Load(png.string());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 1280);
  EXPECT_EQ(picture->Height(), 720);
  for (const char* odd : {"12x9", "1280", "1280x720x3", "x720", "wide"}) {
    const std::string refused = binary + " --window " + odd + " --version > /dev/null 2>&1";
    EXPECT_NE(std::system(refused.c_str()), 0) << odd;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

} // namespace
