/*
 * Breaks a text into lines and places its glyphs on whole pixels. Build splits at newlines, and
 * BreakParagraph adds each paragraph's lines to one list as index ranges into the whole text. The
 * lines are then trimmed and measured, because alignment needs the size of the finished block
 * before the first baseline can be set. Measurer::Width and the placing loop must advance in the
 * same way, or lines would be aligned by a wrong width.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <cmath>

namespace eng::ui {

namespace {

struct Line {
  size_t begin = 0, end = 0; // code points of the paragraph, trailing spaces left out
  // Left at 0 by BreakParagraph; Build fills it in after trimming the line.
  float width = 0.f;
};

class Measurer {
public:
  Measurer(Font& font, FontAtlas& atlas, std::u32string_view text, int pixelSize)
      : font(font), atlas(atlas), text(text), pixelSize(pixelSize) {}

  // A code without a glyph adds no width and leaves previous alone, so the glyphs on either side
  // of it are kerned as neighbours.
  float Width(size_t begin, size_t end) const {
    float width = 0.f;
    int previous = -1;
    for (size_t i = begin; i < end; ++i) {
      const FontAtlas::Glyph* glyph = atlas.Find(text[i]);
      if (!glyph)
        continue;
      if (previous >= 0)
        width += font.Kerning(previous, glyph->index, pixelSize);
      width += glyph->advance;
      previous = glyph->index;
    }
    return width;
  }

private:
  Font& font;
  FontAtlas& atlas;
  std::u32string_view text;
  int pixelSize;
};

// Greedy breaking: as many words on a line as fit; a word alone wider than the line is cut
// between letters (at least one letter a line, so a very narrow box still ends).
void BreakParagraph(const Measurer& measure, std::u32string_view text, size_t begin, size_t end, bool wrap,
                    float maxWidth, std::vector<Line>& lines) {
  if (!wrap) {
    lines.push_back({begin, end, 0.f});
    return;
  }
  auto isSpace = [&](size_t i) { return text[i] == U' '; };
  size_t lineBegin = begin, lineEnd = begin;
  bool lineEmpty = true;
  size_t i = begin;
  while (i < end) {
    while (i < end && isSpace(i))
      ++i;
    if (i >= end)
      break;
    size_t wordEnd = i;
    while (wordEnd < end && !isSpace(wordEnd))
      ++wordEnd;
    // Measured from the line's start, so the spaces between words and the kerning count too.
    if (!lineEmpty && measure.Width(lineBegin, wordEnd) <= maxWidth) {
      lineEnd = wordEnd;
    } else {
      // Reached by the first word or by one that does not fit. The spaces before the word belong
      // to neither line.
      if (!lineEmpty)
        lines.push_back({lineBegin, lineEnd, 0.f});
      lineBegin = i;
      // Cut a word that cannot fit a line of its own.
      while (measure.Width(lineBegin, wordEnd) > maxWidth && wordEnd - lineBegin > 1) {
        // With letters 30 wide and a box of 100, a ten-letter word is cut into 3, 3 and 3; the
        // last letter stays on the open line, where the next word may join it.
        size_t cut = lineBegin + 1;
        while (cut < wordEnd && measure.Width(lineBegin, cut + 1) <= maxWidth)
          ++cut;
        lines.push_back({lineBegin, cut, 0.f});
        lineBegin = cut;
      }
      lineEnd = wordEnd;
      lineEmpty = false;
    }
    i = wordEnd;
  }
  // An empty or all-space paragraph still adds one empty line, so blank lines keep their height.
  lines.push_back({lineEmpty ? begin : lineBegin, lineEmpty ? begin : lineEnd, 0.f});
}

} // namespace

TextLayout TextLayout::Build(Font& font, int pixelSize, std::u32string_view text, const Settings& settings) {
  TextLayout layout;
  FontAtlas& atlas = font.Atlas(pixelSize);
  const Measurer measure(font, atlas, text, pixelSize);

  std::vector<Line> lines;
  size_t begin = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == U'\n') {
      size_t end = i;
      // Drops the carriage return of a "\r\n" line ending.
      if (end > begin && text[end - 1] == U'\r')
        --end;
      BreakParagraph(measure, text, begin, end, settings.wrap, settings.box.x, lines);
      begin = i + 1;
    }
  for (Line& line : lines) {
    // Unwrapped lines still carry their trailing spaces, which would push right-aligned text away
    // from the edge.
    while (line.end > line.begin && text[line.end - 1] == U' ')
      --line.end;
    line.width = measure.Width(line.begin, line.end);
    layout.size.x = std::max(layout.size.x, line.width);
  }

  const float ascent = std::round(font.Ascent(pixelSize));
  const float descent = std::round(font.Descent(pixelSize));
  const float lineHeight = std::round(
      (font.Ascent(pixelSize) - font.Descent(pixelSize) + font.LineGap(pixelSize)) * settings.lineSpacing);
  layout.lines = static_cast<int>(lines.size());
  // There is at least one line even for an empty text, so the unsigned subtraction cannot wrap
  // round.
  layout.size.y = (ascent - descent) + lineHeight * static_cast<float>(lines.size() - 1);

  // Fraction 0 puts the block at the top of the box and 1 at the bottom: a box 100 high, a block
  // of 40 and a fraction of 0.5 give a top of 70. A block taller than the box sticks out instead
  // of being cut.
  const float top =
      std::round(settings.box.y - (settings.box.y - layout.size.y) * VerticalFraction(settings.alignment));
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    const float baseline = top - ascent - lineHeight * static_cast<float>(n);
    const float left = std::round((settings.box.x - line.width) * HorizontalFraction(settings.alignment));
    float pen = 0.f;
    int previous = -1;
    for (size_t i = line.begin; i < line.end; ++i) {
      const FontAtlas::Glyph* glyph = atlas.Find(text[i]);
      if (!glyph)
        continue;
      if (previous >= 0)
        pen += font.Kerning(previous, glyph->index, pixelSize);
      // A glyph with no width, such as a space, only moves the pen.
      if (glyph->width > 0) {
        // Only the placed position is rounded, not pen itself, so errors do not add up: pens of
        // 10.4, 20.8 and 31.2 land on 10, 21 and 31.
        const Vec2 at{left + std::round(pen), baseline};
        const Vec2 low{at.x + glyph->offsetX, at.y - glyph->offsetY - glyph->height};
        const Vec2 high{at.x + glyph->offsetX + glyph->width, at.y - glyph->offsetY};
        // The first glyph sets the bounds outright; merging with the initial zeros would stretch
        // them to the box's corner.
        layout.inkMin = layout.glyphs.empty() ? low : glm::min(layout.inkMin, low);
        layout.inkMax = layout.glyphs.empty() ? high : glm::max(layout.inkMax, high);
        layout.glyphs.push_back({glyph, at});
      }
      pen += glyph->advance;
      previous = glyph->index;
    }
  }
  return layout;
}

} // namespace eng::ui
