// The screen shown when a game file breaks after start-up: what it says about the file, that it
// replaces everything the stopped game had, and that its words stay on screen and apart from each
// other on a phone held either way and on a desktop window.

#include "tests/engine/ui/UiTestSupport.h"

#include "engine/platform/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ErrorScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace eng;
using namespace eng::ui;
using namespace uitest;
using ::testing::HasSubstr;

namespace {

// Checks the error screen at two levels. Describe turns a path and a message into lines of text,
// and is tested without drawing. Show builds the screen, and after some frames the tests look at
// the root objects, the draw list and the Text components it left. The shape tests repeat the
// layout check at several screen sizes, setting the size before the screen is built.
class ErrorScreenTest : public UiTest {};

// Describe adds ".json" to the path for the file line and strips the file's own name from the
// front of the message. The name may be the bare path or an absolute path ending in it.
TEST_F(ErrorScreenTest, NamesTheFileAndKeepsWhereAndWhatFromTheMessage) {
  struct Case {
    const char* name;
    std::string path, reason;
    std::string file, detail;
  };
  // The last two rows guard the cut. A message that starts with another file keeps its name, and
  // "BigScenes/A" must not pass for "Scenes/A", so a match has to begin at a folder boundary.
  const Case cases[] = {
      {"an object's field in a scene", "Scenes/ZK_Initialize",
       "Scenes/ZK_Initialize: Root/Panel: Image.color: expected a colour", "Scenes/ZK_Initialize.json",
       "Root/Panel: Image.color: expected a colour"},
      {"a data asset's field", "Data/Settings", "Data/Settings: Settings._isDebug: expected true or false",
       "Data/Settings.json", "Settings._isDebug: expected true or false"},
      {"a file that is not JSON, named by its place on disk", "Scenes/ZK_Opening",
       "/opt/longshot/assets/Scenes/ZK_Opening.json: not valid JSON: parse error at line 1, column 2: x",
       "Scenes/ZK_Opening.json", "not valid JSON: parse error at line 1, column 2: x"},
      {"a missing scene", "Scenes/ZK_FullGame", "Scenes/ZK_FullGame: scene does not exist",
       "Scenes/ZK_FullGame.json", "scene does not exist"},
      {"a message about another file is kept whole", "Scenes/A", "Templates/B: Root: colour: unknown member",
       "Scenes/A.json", "Templates/B: Root: colour: unknown member"},
      {"a name that only ends like the file is not cut", "Scenes/A", "Scenes/BigScenes/A: Root: bad",
       "Scenes/A.json", "Scenes/BigScenes/A: Root: bad"},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure, since the same checks run for each row.
    SCOPED_TRACE(c.name);
    const ErrorScreen::Lines lines = ErrorScreen::Describe(c.path, c.reason);
    EXPECT_EQ(lines.file, c.file);
    EXPECT_EQ(lines.detail, c.detail);
    EXPECT_FALSE(lines.title.empty());
    EXPECT_THAT(lines.hint, HasSubstr("Reinstall"));
    EXPECT_THAT(lines.hint, HasSubstr("Close this window"));
  }
}

TEST_F(ErrorScreenTest, ALongMessageIsCutBetweenLetters) {
  // Two-byte letters from the first byte on: a cut in the middle of one would be mojibake.
  std::string reason = "Scenes/A: ";
  // 400 letters of two bytes make 800 bytes, enough to force the cut.
  for (int i = 0; i < 400; ++i)
    reason += "\xC3\xA9";
  const std::string detail = ErrorScreen::Describe("Scenes/A", reason).detail;
  // The limit is in bytes and includes the three dots, so the kept text has to be shorter than the
  // limit itself.
  EXPECT_LE(detail.size(), ErrorScreen::MaxDetailBytes);
  ASSERT_TRUE(detail.ends_with("..."));
  // Half a letter would decode to the replacement character, so finding none proves that the cut
  // fell between two letters.
  EXPECT_EQ(Utf8::Decode(detail).find(Utf8::Replacement), std::u32string::npos);
}

// The kept window is the hard case: it is marked to stay alive, and its order of 5000 could put it
// above the error screen if it survived.
TEST_F(ErrorScreenTest, ReplacesEverythingTheStoppedGameHad) {
  GameObject* window = MakeCanvas(5000, "KeptWindow");
  MakeBox(window, "Panel", {400, 400})->Owner().AddComponent<ui::Image>();
  Engine::KeepAlive(window);
  MakeCanvas(0, "Loading");
  Frame();

  GameObject* screen =
      ErrorScreen::Show("Scenes/ZK_Initialize", "Scenes/ZK_Initialize: Root: colour: unknown member");
  ASSERT_NE(screen, nullptr);
  // Checked before the next frame, so the old roots must be gone from the list by the time Show
  // returns.
  ASSERT_EQ(Engine::RootObjects().size(), 1u);
  EXPECT_EQ(Engine::RootObjects()[0], screen);
  Frame();
  Frame();

  // The first thing drawn covers the whole screen in the screen's dark colour; the words follow.
  const auto& quads = DrawList::Interface().Quads();
  ASSERT_FALSE(quads.empty());
  const Rect backdrop = Bounds(quads.front());
  EXPECT_NEAR(backdrop.xMin, 0.f, 0.5f);
  EXPECT_NEAR(backdrop.yMin, 0.f, 0.5f);
  EXPECT_NEAR(backdrop.xMax, 540.f, 0.5f);
  EXPECT_NEAR(backdrop.yMax, 960.f, 0.5f);
  EXPECT_EQ(quads.front().image, nullptr);
  // The three channels together stay under 0.8 out of 3, which accepts a dark colour without
  // fixing its exact shade.
  EXPECT_LT(quads.front().color.r + quads.front().color.g + quads.front().color.b, 0.8f);
  EXPECT_GT(QuadsWithImage(true).size(), 60u) << "the letters are drawn";

  std::vector<std::string> shown;
  // FindObjectsOfType sets no order that this test relies on, so the checks below ask only whether
  // the lines are present.
  for (Text* text : Engine::FindObjectsOfType<Text>())
    shown.push_back(text->GetText());
  EXPECT_THAT(shown, ::testing::Contains(std::string("Scenes/ZK_Initialize.json")));
  EXPECT_THAT(shown, ::testing::Contains(std::string("Root: colour: unknown member")));
}

// The name serves both as the test's suffix and as its printed value.
struct Shape {
  const char* name;
  Vec2 size;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Shape. Without it a failure would print the raw bytes of the struct.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class ErrorScreenShapeTest : public ErrorScreenTest, public ::testing::WithParamInterface<Shape> {};

// The longest message the screen takes, in words that wrap, on every shape the game is played at.
TEST_P(ErrorScreenShapeTest, EveryLineFitsItsPlaceOnScreenAndApartFromTheOthers) {
  const Vec2 size = GetParam().size;
  Input::SetScreenSize(size);
  std::string reason = "Scenes/ZK_Opening: ";
  // Ends at 619 bytes: a prefix of 19 and twelve repeats of 50. The spaces give the wrapping
  // places to break.
  while (reason.size() < 600)
    reason += "Root/Story/Line: Text.fontSize: expected a number ";
  ErrorScreen::Show("Scenes/ZK_Opening", reason);
  Frame();
  Frame();

  std::vector<Rect> boxes;
  for (Text* text : Engine::FindObjectsOfType<Text>()) {
    SCOPED_TRACE(text->Owner().Name());
    const auto* rect = text->Owner().GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    const Rect box = rect->ScreenRect();
    EXPECT_GE(box.xMin, -0.5f);
    EXPECT_GE(box.yMin, -0.5f);
    EXPECT_LE(box.xMax, size.x + 0.5f);
    EXPECT_LE(box.yMax, size.y + 0.5f);
    // Only the vertical spans are compared, so two lines side by side would fail as well. The
    // difference is negative when boxes are apart, and half a pixel of contact is allowed for
    // rounding. Comparing with earlier boxes covers each pair once.
    for (const Rect& other : boxes)
      EXPECT_FALSE(std::min(box.yMax, other.yMax) - std::max(box.yMin, other.yMin) > 0.5f)
          << "lies over another line";
    boxes.push_back(box);
    // Laid out as the frame drew it: the wrapped block stays inside its box.
    ASSERT_NE(text->GetFont(), nullptr);
    // Pixels per unit, taken from the box itself: a box 100 units high that covers 50 pixels gives
    // 0.5, and a font size of 40 is then laid out at 20 pixels.
    const float scale = box.Height() / rect->Size().y;
    const int pixels = static_cast<int>(std::lround(text->FontSize() * scale));
    const TextLayout layout =
        TextLayout::Build(*text->GetFont(), pixels, Utf8::Decode(text->GetText()),
                          {box.Size(), text->GetAlignment(), true, text->LineSpacing()});
    // A box can lie on screen while its text runs out of it, so the wrapped height is measured
    // separately, with one pixel of slack.
    EXPECT_LE(layout.size.y, box.Height() + 1.f) << text->GetText();
    EXPECT_GE(pixels, 12) << "no smaller than a desktop's small print";
  }
  // Title, file, detail and hint. The count also keeps the loop from passing with no text found.
  EXPECT_EQ(boxes.size(), 4u);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ErrorScreenShapeTest,
    ::testing::Values(Shape{"Phone", {540.f, 960.f}}, Shape{"PhoneFullSize", {1080.f, 1920.f}},
                      Shape{"TallPhone", {540.f, 1170.f}}, Shape{"Tablet", {768.f, 1024.f}},
                      Shape{"Landscape", {1280.f, 720.f}}, Shape{"Narrow", {360.f, 1000.f}}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

} // namespace
