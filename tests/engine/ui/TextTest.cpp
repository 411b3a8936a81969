// Texts: faces found through fontconfig, UTF-8 read character by character, measuring, wrapping,
// alignment, glyphs on whole pixels out of a shared atlas, and a missing face that draws nothing.

#include "tests/engine/ui/UiTestSupport.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Image.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace eng;
using namespace eng::ui;
using namespace uitest;
using ::testing::HasSubstr;

namespace {

class TextTest : public UiTest {
protected:
  // The first call makes the canvas and later calls reuse it, so the texts of one test are
  // siblings in the order they were made. Tests that pick glyphs by index count on that order.
  Text* MakeText(const std::string& content, float size, Vec2 box = {600, 200}, Vec2 offset = {0, 0}) {
    if (!canvas)
      canvas = MakeCanvas();
    auto* text = MakeBox(canvas, "Text", box, offset)->Owner().AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(size);
    return text;
  }
  GameObject* canvas = nullptr;
};

// Starts from the first quad rather than from a zero rectangle, which would pull the result
// towards the origin. An empty list makes at(0) throw, so a text that drew nothing cannot pass as
// a rectangle inside its bounds.
Rect Union(const std::vector<DrawQuad>& quads) {
  Rect all = Bounds(quads.at(0));
  for (const DrawQuad& quad : quads) {
    const Rect r = Bounds(quad);
    all = {std::min(all.xMin, r.xMin), std::min(all.yMin, r.yMin), std::max(all.xMax, r.xMax),
           std::max(all.yMax, r.yMax)};
  }
  return all;
}

TEST_F(TextTest, DecodesUtf8AndReplacesBrokenSequences) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string codes;
  };
  // Each broken sequence gives one replacement, not one per byte, and reading resumes at the first
  // byte that does not belong to it: in E2 82 Z the Z survives. The last three are well formed in
  // pattern but not in value: C0 AF would be 0x2F in two bytes, ED A0 80 is 0xD800, and F4 90 80
  // 80 is 0x110000, one past the last code point.
  const Case cases[] = {
      {"plain", "Go!", U"Go!"},
      {"two-byte letters", "\xC3\xA9\xC3\xBC", {0xE9, 0xFC}},
      {"three-byte euro", "5\xE2\x82\xAC", {U'5', 0x20AC}},
      {"four-byte emoji", "\xF0\x9F\x98\x80", {0x1F600}},
      {"cut off at the end", "a\xC3", {U'a', Utf8::Replacement}},
      {"cut off by a letter", "\xE2\x82Z", {Utf8::Replacement, U'Z'}},
      {"stray continuation", "\x80x", {Utf8::Replacement, U'x'}},
      {"overlong slash", "\xC0\xAF", {Utf8::Replacement}},
      {"surrogate", "\xED\xA0\x80", {Utf8::Replacement}},
      {"beyond unicode", "\xF4\x90\x80\x80", {Utf8::Replacement}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utf8::Decode(c.bytes), c.codes) << c.name;
}

TEST_F(TextTest, FontconfigFindsTheRegularAndBoldFaces) {
  Font* regular = Font::Find("DejaVu Sans", false);
  Font* bold = Font::Find("DejaVu Sans", true);
  // Both faces must exist before their files are compared, so a machine without DejaVu Sans stops
  // here instead of reading through null.
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(bold, nullptr);
  EXPECT_NE(regular->File(), bold->File());
  EXPECT_THAT(bold->File(), HasSubstr("Bold"));
  EXPECT_EQ(Font::Find("dejavu sans", false)->File(), regular->File()) << "family names ignore case";
}

TEST_F(TextTest, WidthGrowsWithTheFontSize) {
  Input::SetScreenSize({1080, 1920});
  Text* text = MakeText("Longshot", 20);
  // No frame is stepped in this test: the preferred size has to follow each change of size or text
  // as soon as it is asked for.
  const float small = text->PreferredSize().x;
  text->SetFontSize(40);
  const float middle = text->PreferredSize().x;
  text->SetFontSize(80);
  const float large = text->PreferredSize().x;
  EXPECT_GT(small, 0.f);
  EXPECT_GT(middle, small);
  EXPECT_GT(large, middle);
  EXPECT_NEAR(large / middle, 2.f, 0.1f) << "width scales with the size";
  text->SetText("Longshot Longshot");
  EXPECT_GT(text->PreferredSize().x, large * 1.9f) << "and with the text";
  text->SetText("one\nthree");
  EXPECT_GT(text->PreferredSize().y, 80.f * 2.f) << "two lines are two lines tall";
}

TEST_F(TextTest, AHugeTextIsCutAtACharacterBoundary) {
  Input::SetScreenSize({1080, 1920});
  // Two-byte letters, one byte off the limit, so a cut by bytes would split the last one.
  const std::string huge = "x" + [] {
    std::string letters;
    for (int i = 0; i < 8 * 1024 * 1024; ++i)
      letters += "\xC3\xA9";
    return letters;
  }();
  Text* text = MakeText(huge, 20, {600, 200});
  // One byte of x plus two per letter is always an odd length, so with an even limit the longest
  // prefix of whole letters is one byte short of it. A cut at the limit itself would keep half a
  // letter.
  ASSERT_EQ(text->GetText().size(), Text::MaxTextBytes - 1);
  EXPECT_EQ(Utf8::Decode(text->GetText()).back(), U'\u00E9') << "the last letter is whole";
  Frame(); // lays out in moments, not minutes
  EXPECT_GT(QuadsWithImage(true).size(), 0u);
}

TEST_F(TextTest, MultibyteLettersAreOneGlyphEach) {
  Input::SetScreenSize({1080, 1920});
  Text* accented = MakeText("h\xC3\xA9llo w\xC3\xB6rld \xC3\xBC", 50);
  Text* plain = MakeText("hello world u", 50, {600, 200}, {0, 300});
  Frame();
  // Eleven visible letters in each; a byte-wise reading would make 14 glyphs of the accented one.
  const auto glyphs = QuadsWithImage(true);
  // Spaces make no quads, so each text gives 5 + 5 + 1 glyphs. The count is asserted because the
  // indices below rely on it: the second text starts at 11, which puts its e at 12.
  ASSERT_EQ(glyphs.size(), 22u);
  EXPECT_NEAR(accented->PreferredSize().x, plain->PreferredSize().x, 1.f)
      << "accented letters advance like their plain ones";
  // The second quad of each text is the e / é: the accent makes it taller.
  const Rect accentedE = Bounds(glyphs[1]), plainE = Bounds(glyphs[12]);
  EXPECT_GT(accentedE.Height(), plainE.Height() + 5.f);
  EXPECT_NEAR(accentedE.Width(), plainE.Width(), 1.f);
}

TEST_F(TextTest, WrappingKeepsLinesInsideTheRectangle) {
  Input::SetScreenSize({1080, 1920});
  const std::string sentence = "Bounce off the clouds and land the longest shot of the day";
  // The box is centred on the 1080 x 1920 screen, so 300 x 600 spans 540 ± 150 across and 960 ±
  // 300 up, which gives the 390, 690 and 1260 checked below.
  Text* text = MakeText(sentence, 40, {300, 600}); // x 390..690
  text->SetWrap(true);
  text->SetAlignment(Alignment::UpperLeft);
  Frame();
  EXPECT_GE(text->LineCount(), 4);
  const Rect wrapped = Union(QuadsWithImage(true));
  EXPECT_GE(wrapped.xMin, 390.f);
  EXPECT_LE(wrapped.xMax, 690.f);
  EXPECT_LE(wrapped.yMax, 1260.f);

  // One word longer than the line breaks between letters rather than running out.
  text->SetText("Supercalifragilisticexpialidocious");
  Frame();
  EXPECT_GE(text->LineCount(), 2);
  EXPECT_LE(Union(QuadsWithImage(true)).xMax, 690.f);

  // The alignment is still upper left, so the single line starts at the left edge and can only run
  // out on the right.
  text->SetWrap(false);
  text->SetText(sentence);
  Frame();
  EXPECT_EQ(text->LineCount(), 1);
  EXPECT_GT(Union(QuadsWithImage(true)).xMax, 690.f) << "an unwrapped line runs past the rectangle";
}

TEST_F(TextTest, AlignmentPlacesTheBlockInsideTheRectangle) {
  Input::SetScreenSize({1080, 1920});
  Text* text = MakeText("Play", 60); // rectangle x 240..840, y 860..1060
  // Each case checks just the edges its alignment should touch. UpperLeft, for example, wants the
  // leftmost glyph edge within 240..250 and the highest within 1040..1060, since y grows upwards.
  struct Case {
    Alignment alignment;
    float left, right, top, bottom; // how far the glyphs may sit inside each edge; <0: not checked
  };
  const Case cases[] = {
      {Alignment::UpperLeft, 10, -1, 20, -1},
      {Alignment::MiddleRight, -1, 10, -1, -1},
      {Alignment::LowerCenter, -1, -1, -1, 20},
  };
  for (const Case& c : cases) {
    text->SetAlignment(c.alignment);
    Frame();
    const Rect r = Union(QuadsWithImage(true));
    const std::string what = "alignment " + std::to_string(int(c.alignment));
    // Whatever the alignment, the glyphs must stay inside the rectangle; the limits after these
    // only say how close to an edge they come.
    EXPECT_GE(r.xMin, 240.f) << what;
    EXPECT_LE(r.xMax, 840.f) << what;
    EXPECT_LE(r.yMax, 1060.f) << what;
    EXPECT_GE(r.yMin, 860.f) << what;
    if (c.left >= 0) {
      EXPECT_LE(r.xMin - 240.f, c.left) << what;
    }
    if (c.right >= 0) {
      EXPECT_LE(840.f - r.xMax, c.right) << what;
    }
    if (c.top >= 0) {
      EXPECT_LE(1060.f - r.yMax, c.top) << what;
    }
    if (c.bottom >= 0) {
      EXPECT_LE(r.yMin - 860.f, c.bottom) << what;
    }
  }
  text->SetAlignment(Alignment::MiddleCenter);
  Frame();
  const Rect centred = Union(QuadsWithImage(true));
  // Only the horizontal centre is checked, at half of 1080 with a few pixels of slack, because the
  // glyph edges need not be symmetric about the middle of the line.
  EXPECT_NEAR((centred.xMin + centred.xMax) * 0.5f, 540.f, 4.f);
}

TEST_F(TextTest, GlyphsSitOnWholePixelsOneTexelToAPixel) {
  // At 540 x 960 a size of 45 is 22.5 pixels; the rectangle's centre falls between pixels too.
  Text* text = MakeText("Coins: 1,250", 45, {601, 101}, {0.3f, 0.7f});
  text->SetColor({1.f, 0.8f, 0.2f, 1.f});
  Frame();
  const auto glyphs = QuadsWithImage(true);
  ASSERT_EQ(glyphs.size(), 11u);
  for (const DrawQuad& quad : glyphs) {
    for (const Vec2& corner : quad.corners) {
      // Exact equality is meant: a whole number equals its own rounding, and a tolerance would let
      // slightly shifted glyphs through.
      EXPECT_EQ(corner.x, std::round(corner.x));
      EXPECT_EQ(corner.y, std::round(corner.y));
    }
    const Rect r = Bounds(quad);
    // The UV span times the atlas width is the glyph's width in texels. When it equals the width
    // in pixels, the glyph is drawn without being scaled.
    EXPECT_NEAR(r.Width(), (quad.uvMax.x - quad.uvMin.x) * quad.image->Width(), 1e-3f);
    EXPECT_NEAR(r.Height(), (quad.uvMax.y - quad.uvMin.y) * quad.image->Height(), 1e-3f);
    EXPECT_TRUE(quad.alphaOnlyImage);
    EXPECT_EQ(quad.color, (Color{1.f, 0.8f, 0.2f, 1.f}));
  }
}

TEST_F(TextTest, TextsOfOneFaceAndSizeShareAnAtlas) {
  Text* a = MakeText("Best", 40, {600, 100}, {0, 0});
  Text* b = MakeText("Score", 40, {600, 100}, {0, 200});
  Text* bold = MakeText("Best", 40, {600, 100}, {0, 400});
  bold->SetBold(true);
  Text* bigger = MakeText("Best", 80, {600, 100}, {0, -400});
  Frame();
  const auto glyphs = QuadsWithImage(true);
  // The quads come in the order the texts were made: Best at 0 to 3, Score at 4 to 8, the bold
  // text at 9 to 12 and the bigger one at 13 to 16. The indices below are the first glyph of each.
  ASSERT_EQ(glyphs.size(), 4u + 5u + 4u + 4u);
  EXPECT_EQ(glyphs[0].image, glyphs[4].image) << "two texts, one atlas";
  EXPECT_NE(glyphs[0].image, glyphs[9].image) << "bold has its own";
  EXPECT_NE(glyphs[0].image, glyphs[13].image) << "so has another size";
  EXPECT_EQ(a->GetFont(), b->GetFont());
  EXPECT_NE(a->GetFont(), bold->GetFont());
  (void)bigger;
}

TEST_F(TextTest, AMissingFaceIsLoggedOnceAndDrawsNothing) {
  // The capture has to start before the texts exist, or an error logged while they are set up
  // would be missed.
  LogCapture log;
  Text* first = MakeText("Hello", 40);
  first->SetFontFamily("Longshot No Such Face");
  Text* second = MakeText("World", 40, {600, 200}, {0, 300});
  second->SetFontFamily("Longshot No Such Face");
  Text* fine = MakeText("Fine", 40, {600, 200}, {0, -300});
  Frame();
  // With two texts and two frames the missing face is needed repeatedly, yet the error may be
  // logged once only. The second frame also shows that quads do not pile up, as four are still
  // expected below.
  Frame();
  // Fontconfig normally offers its nearest match for an unknown family, so a null font means such
  // a substitute was not accepted.
  EXPECT_EQ(first->GetFont(), nullptr);
  EXPECT_EQ(first->PreferredSize(), Vec2(0.f));
  EXPECT_EQ(log.Count(LogLevel::Error, "Longshot No Such Face"), 1);
  EXPECT_EQ(QuadsWithImage(true).size(), 4u) << "only the text with a face draws";
  (void)fine;
}

} // namespace
