// The agreement screen as the player meets it: drawn by the real game binary into a PNG that must
// show a picture with the OK button where the layout puts it, and a tap on OK that moves on.

#include "../GameTestSupport.h"

#include "engine/platform/Input.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/persistence/PrefsStorage.h"
#include "game/startup/StartupFlow.h"

#include <cstdlib>
#include <set>
#include <string>

namespace {

// Checks one scene along two routes: inside the test process, where it is loaded, stepped and
// tapped through injected pointer events, and in a separate process that writes a picture. Both
// routes start from OkButtonRect, which loads the scene and returns the button's laid-out
// rectangle. The picture test samples pixels around that rectangle, while the tap tests press
// button centres and then read the saved flag, the active scene and the opened links. This size
// must equal the picture's, because layout coordinates are used as pixel coordinates without
// scaling.
const eng::Vec2 Screen{540.f, 960.f};

class AgreementScreenTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    eng::Input::Reset();
    eng::Input::SetScreenSize(Screen);
  }
  void TearDown() override {
    eng::Input::Reset();
    GameTest::TearDown();
  }
  // The OK button's rectangle in screen pixels (origin bottom left) after the layout ran.
  eng::ui::Rect OkButtonRect() {
    // EXPECT is used here since a fatal ASSERT only compiles in a function returning void. A
    // missing button therefore yields a default rectangle instead of a null dereference.
    EXPECT_TRUE(eng::Engine::LoadSceneNow("Agreement"));
    eng::Engine::Step(1.0 / 60);
    eng::GameObject* ok = eng::Engine::Find("OK");
    EXPECT_NE(ok, nullptr);
    return ok ? ok->GetComponent<eng::ui::RectTransform>()->ScreenRect() : eng::ui::Rect{};
  }
};

TEST_F(AgreementScreenTest, RenderedScreenShowsTheOkButtonWhereTheLayoutPutsIt) {
  const eng::ui::Rect ok = OkButtonRect();
  // With more than 100 pixels of width, the 15% inset used for sampling lies over 15 pixels inside
  // the edge.
  ASSERT_GT(ok.Size().x, 100.f);

  const std::filesystem::path png = dataFolder / "agreement.png";
  const std::string command =
      "SDL_VIDEODRIVER=offscreen '" + std::string(LONGSHOT_BINARY) + "' --screenshot '" + png.string() +
      "' --frames 5 --scene Agreement --data-dir '" + (dataFolder / "run").string() + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto picture = eng::Image::Load(png.string());
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->Width(), 540);
  ASSERT_EQ(picture->Height(), 960);

  // Layout counts y upwards but the picture stores its top row first, so y is flipped: at height
  // 960, yUp 0 reads row 959 and yUp 959 reads row 0. Coordinates outside the picture would index
  // past its pixels.
  auto pixel = [&](float x, float yUp) {
    const int px = static_cast<int>(x);
    const int py = picture->Height() - 1 - static_cast<int>(yUp);
    const uint8_t* p = &picture->Pixels()[(static_cast<size_t>(py) * picture->Width() + px) * 4];
    return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  };
  // A blank frame would give a single colour. Every 7th pixel each way makes 78 x 138 samples.
  std::set<uint32_t> colours;
  for (int y = 0; y < 960; y += 7)
    for (int x = 0; x < 540; x += 7)
      colours.insert(pixel(static_cast<float>(x), static_cast<float>(y)));
  EXPECT_GT(colours.size(), 20u);

  // The button's face beside its label is the go-on green (#7CD65A); just outside it is not.
  auto nearGreen = [](uint32_t c) {
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return std::abs(r - 0x7C) < 12 && std::abs(g - 0xD6) < 12 && std::abs(b - 0x5A) < 12;
  };
  const eng::Vec2 centre = ok.Center();
  const float faceX = ok.xMin + ok.Size().x * 0.15f;
  EXPECT_TRUE(nearGreen(pixel(faceX, centre.y))) << std::hex << pixel(faceX, centre.y);
  EXPECT_TRUE(nearGreen(pixel(ok.xMax - ok.Size().x * 0.15f, centre.y)));
  EXPECT_FALSE(nearGreen(pixel(centre.x, ok.yMax + 20.f)));
}

TEST_F(AgreementScreenTest, TappingOkSavesTheAgreementAndMovesToTheOpening) {
  const eng::ui::Rect ok = OkButtonRect();
  const eng::Vec2 centre = ok.Center();
  // The flag must start out false, or the last check would prove nothing about the tap.
  EXPECT_FALSE(PrefsStorage::LoadDefault<bool>(PrefsType::Agreement, false));
  eng::Input::InjectPointerDown(centre);
  eng::Engine::Step(1.0 / 60);
  eng::Input::InjectPointerUp(centre);
  ASSERT_TRUE(RunUntilScene(StartupFlow::OpeningScene, 1.0));
  EXPECT_TRUE(PrefsStorage::LoadDefault<bool>(PrefsType::Agreement, false));
}

TEST_F(AgreementScreenTest, LinkButtonsOpenThePrivacyPolicy) {
  // Called only to load and lay out the scene; the returned rectangle is not needed.
  OkButtonRect();
  for (const char* name : {"PrivacyPolicy", "TermsOfUse"}) {
    const eng::ui::Rect rect = eng::Engine::Find(name)->GetComponent<eng::ui::RectTransform>()->ScreenRect();
    const eng::Vec2 centre = rect.Center();
    eng::Input::InjectPointerDown(centre);
    eng::Engine::Step(1.0 / 60);
    eng::Input::InjectPointerUp(centre);
    eng::Engine::Step(1.0 / 60);
  }
  ASSERT_EQ(openedLinks.size(), 2u);
  EXPECT_EQ(eng::Engine::ActiveSceneName(), "Agreement");
  EXPECT_FALSE(PrefsStorage::LoadDefault<bool>(PrefsType::Agreement, false));
}

} // namespace
