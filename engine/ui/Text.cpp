/*
 * Turns a string into textured quads. Populate finds the face, takes a layout from the cache,
 * drops out if no ink meets the clip, and adds one quad for each placed glyph. Layouts are in
 * pixels from the rectangle's lower-left corner, and pixelsPerUnit converts them to canvas units.
 * Populate stores that scale before anything else, and PreferredSize reads the stored value.
 */
#include "engine/ui/Text.h"

#include "engine/core/Fields.h"
#include "engine/core/Registry.h"
#include "engine/render/Image.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ENG_REGISTER_COMPONENT(Text);

void Text::SetText(std::string value) {
  if (value.size() > MaxTextBytes) {
    // value[end] is the first byte dropped. While it is a continuation byte the cut moves back, so
    // a three-byte character starting at byte 16383 goes entirely and 16383 bytes stay.
    std::size_t end = MaxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
      --end; // never half a character
    value.resize(end);
  }
  text = std::move(value);
}

void Text::Reflect(Fields& fields) {
  Graphic::Reflect(fields);
  fields.Field("text", text);
  fields.Field("font", family);
  fields.Field("bold", bold);
  fields.Field("fontSize", fontSize);
  fields.Field("alignment", alignment);
  fields.Field("wrap", wrap);
  fields.Field("lineSpacing", lineSpacing);
}

Font* Text::GetFont() const {
  // faceKnown is separate from the pointer so that a null result is remembered too, and a missing
  // family is not searched for again until family or bold changes.
  if (!faceKnown || faceBold != bold || faceFamily != family) {
    face = Font::Find(family, bold);
    faceFamily = family;
    faceBold = bold;
    faceKnown = true;
  }
  return face;
}

int Text::PixelSize(float unitsToPixels) const {
  // Never below one pixel: size 40 at scale 1.5 gives 60, while size 0.2 at scale 1 rounds to 0
  // and is raised to 1.
  return std::max(1, static_cast<int>(std::lround(fontSize * unitsToPixels)));
}

Vec2 Text::PreferredSize() const {
  Font* font = GetFont();
  if (!font || fontSize <= 0.f)
    return Vec2(0.f);
  const int pixels = PixelSize(pixelsPerUnit);
  float width = 0.f;
  const std::u32string codes = Utf8::Decode(text);
  size_t begin = 0;
  int lines = 0;
  // Runs one step past the end to close the last line, so an empty text still counts as one line.
  for (size_t i = 0; i <= codes.size(); ++i)
    if (i == codes.size() || codes[i] == U'\n') {
      width = std::max(width, font->Measure(std::u32string_view(codes).substr(begin, i - begin), pixels));
      begin = i + 1;
      ++lines;
    }
  const float ascent = std::round(font->Ascent(pixels)), descent = std::round(font->Descent(pixels));
  const float lineHeight =
      std::round((font->Ascent(pixels) - font->Descent(pixels) + font->LineGap(pixels)) * lineSpacing);
  // The first line counts from ascent to descent and each further one adds a line height: ascent
  // 30, descent -10, line height 48 and three lines give 40 + 96 = 136. TextLayout::Build uses the
  // same sum, so change both together.
  const float height = ascent - descent + lineHeight * static_cast<float>(lines - 1);
  return Vec2(width, height) / pixelsPerUnit;
}

const TextLayout& Text::Layout(Font& font, int pixelSize, Vec2 box) {
  // Any new setting that moves glyphs must be compared here and stored below, or the old layout
  // stays on screen. laidFont starts null, so the first call builds.
  if (laidFont != &font || laidPixels != pixelSize || laidText != text || laidAlignment != alignment ||
      laidWrap != wrap || laidSpacing != lineSpacing || laidBox != box) {
    layout = TextLayout::Build(font, pixelSize, Utf8::Decode(text), {box, alignment, wrap, lineSpacing});
    laidFont = &font;
    laidPixels = pixelSize;
    laidText = text;
    laidAlignment = alignment;
    laidWrap = wrap;
    laidSpacing = lineSpacing;
    laidBox = box;
  }
  return layout;
}

// Where a layout's glyphs land on the screen, near enough to tell whether any shows.
Rect Text::InkOnScreen(const TextLayout& placed, const Rect& rect, const Affine& toScreen) const {
  const Vec2 low = rect.Min() + placed.inkMin / pixelsPerUnit,
             high = rect.Min() + placed.inkMax / pixelsPerUnit;
  const Vec2 corners[4] = {toScreen.Apply(low), toScreen.Apply({high.x, low.y}), toScreen.Apply(high),
                           toScreen.Apply({low.x, high.y})};
  Rect bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  // Each pass widens the box again, leaving a margin of one to four pixels a side. That covers the
  // half pixel by which Populate may shift the text when it rounds the origin.
  for (const Vec2& at : corners)
    bounds = {std::min(bounds.xMin, at.x) - 1.f, std::min(bounds.yMin, at.y) - 1.f,
              std::max(bounds.xMax, at.x) + 1.f, std::max(bounds.yMax, at.y) + 1.f};
  return bounds;
}

void Text::Populate(DrawContext& context) {
  pixelsPerUnit = context.PixelsPerUnit() > 0.f ? context.PixelsPerUnit() : 1.f;
  Font* font = GetFont();
  if (!font || text.empty() || fontSize <= 0.f)
    return;
  const int pixels = PixelSize(pixelsPerUnit);
  const Rect& rect = context.LocalRect();
  // Boxes are whole pixels, so a rectangle moving by a fraction does not relayout every frame.
  const Vec2 box = glm::round(rect.Size() * pixelsPerUnit);
  const TextLayout& placed = Layout(*font, pixels, box);
  const std::shared_ptr<eng::Image>& picture = font->Atlas(pixels).Picture();
  const float width = static_cast<float>(picture->Width()), height = static_cast<float>(picture->Height());

  const Affine& toScreen = context.ToScreen();
  // Upright and unscaled: put every glyph on whole screen pixels, one atlas texel to a pixel.
  const float tolerance = 1e-4f * pixelsPerUnit;
  // Both scales must equal pixelsPerUnit with its sign, so mirrored text takes the general path.
  const bool pixelExact = toScreen.AxisAligned() && std::abs(toScreen.x.x - pixelsPerUnit) < tolerance &&
                          std::abs(toScreen.y.y - pixelsPerUnit) < tolerance;
  // Pens are already whole pixels from this corner, so rounding it alone aligns every glyph
  // without changing the gaps between them.
  const Vec2 origin = glm::round(toScreen.Apply(rect.Min()));
  if (placed.glyphs.empty() || !InkOnScreen(placed, rect, toScreen).Overlaps(context.Clip()))
    return; // a label in a row scrolled out of view
  const Color color = DrawColor();
  for (const TextLayout::Placed& at : placed.glyphs) {
    const FontAtlas::Glyph& glyph = *at.glyph;
    const float left = at.pen.x + static_cast<float>(glyph.offsetX);
    // y runs up but offsetY counts down from the baseline: an offsetY of -20 puts the top 20
    // pixels above it.
    const float top = at.pen.y - static_cast<float>(glyph.offsetY);
    const float right = left + static_cast<float>(glyph.width);
    const float bottom = top - static_cast<float>(glyph.height);
    Vec2 corners[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (Vec2& corner : corners)
      corner = pixelExact ? origin + corner : toScreen.Apply(rect.Min() + corner / pixelsPerUnit);
    // Atlas rows count from the top and v from the bottom, hence the flip: a glyph at y 0, 32
    // high, in a picture 256 high spans v 0.875 to 1.
    const Vec2 uvMin{static_cast<float>(glyph.x) / width,
                     1.f - static_cast<float>(glyph.y + glyph.height) / height};
    const Vec2 uvMax{static_cast<float>(glyph.x + glyph.width) / width,
                     1.f - static_cast<float>(glyph.y) / height};
    context.AddScreenQuad(corners, uvMin, uvMax, color, picture, true);
  }
}

} // namespace eng::ui
