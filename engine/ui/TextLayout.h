#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/FontAtlas.h"

#include <string_view>
#include <vector>

namespace eng::ui {

class Font;

// Where the glyphs of a text go inside its rectangle, in whole screen pixels: lines broken at
// newlines and, when wrapping, at spaces (a word wider than the line breaks between letters), each
// line aligned, the block aligned, every pen position on a whole pixel so glyphs stay crisp.
struct TextLayout {
  struct Settings {
    Vec2 box{0.f}; // the rectangle's size in pixels
    Alignment alignment = Alignment::MiddleCenter;
    bool wrap = false;
    float lineSpacing = 1.f; // multiplies the face's line height
  };
  struct Placed {
    const FontAtlas::Glyph* glyph = nullptr; // stable: the atlas never moves a glyph
    Vec2 pen{0.f}; // on the baseline, pixels from the rectangle's lower-left corner, y up
  };

  std::vector<Placed> glyphs;
  Vec2 size{0.f}; // the block: the widest line, and from the first ascent to the last descent
  int lines = 0;
  Vec2 inkMin{0.f}, inkMax{0.f}; // the pixels the glyphs cover, as placed (empty without glyphs)

  static TextLayout Build(Font& font, int pixelSize, std::u32string_view text, const Settings& settings);
};

} // namespace eng::ui
