/*
 * Packs glyph coverage into one picture, left to right along shelves that stack downwards. Find
 * answers from its map when it can; otherwise it rasterizes the glyph, asks Reserve for a place
 * and writes the coverage into the picture's alpha bytes. Reserve may replace the picture with a
 * taller one, so Find takes its pixel reference only after Reserve returns.
 */
#include "engine/ui/FontAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <vector>

namespace eng::ui {

namespace {
constexpr int Gap = 1; // empty pixels around each glyph, so filtering never bleeds a neighbour in
}

FontAtlas::FontAtlas(Font& font, int pixelSize)
    : font(font), pixelSize(pixelSize),
      picture(std::make_shared<eng::Image>(Width, std::clamp(pixelSize * 4, 64, 512))) {
  // White everywhere: the alpha is the coverage, so a renderer that ignores alphaOnlyImage still
  // draws the text's colour.
  auto& pixels = picture->MutablePixels();
  for (size_t i = 0; i < pixels.size(); i += 4)
    pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
}

bool FontAtlas::Reserve(int width, int height, int& x, int& y) {
  if (width + 2 * Gap > Width)
    return false;
  // A glyph too wide for the rest of the shelf opens a new one below the tallest glyph so far: a
  // shelf at y 1 with height 20 puts the next at 22.
  if (shelfX + width + Gap > Width) {
    shelfY += shelfHeight + Gap;
    shelfX = Gap;
    shelfHeight = 0;
  }
  while (shelfY + height + Gap > picture->Height()) {
    const int taller = picture->Height() * 2;
    if (taller > MaxHeight)
      return false;
    // The width stays the same, so old rows keep their byte offsets and one copy from the front
    // leaves each glyph in its place.
    auto grown = std::make_shared<eng::Image>(Width, taller);
    auto& pixels = grown->MutablePixels();
    for (size_t i = 0; i < pixels.size(); i += 4)
      pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    std::copy(picture->Pixels().begin(), picture->Pixels().end(), pixels.begin());
    picture = std::move(grown);
  }
  x = shelfX;
  y = shelfY;
  shelfX += width + Gap;
  shelfHeight = std::max(shelfHeight, height);
  return true;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t code) {
  if (auto known = glyphs.find(code); known != glyphs.end())
    return &known->second;
  Glyph glyph;
  glyph.index = font.GlyphIndex(code);
  glyph.advance = font.Advance(glyph.index, pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::vector<unsigned char> coverage;
  font.Rasterize(glyph.index, pixelSize, x0, y0, x1, y1, coverage);
  glyph.offsetX = x0;
  glyph.offsetY = y0;
  // Blank glyphs take no room in the picture but are still cached for their advance.
  if (x1 > x0 && y1 > y0) {
    const int width = x1 - x0, height = y1 - y0;
    if (!Reserve(width, height, glyph.x, glyph.y)) {
      if (!fullReported)
        Log::Error("glyph atlas of {} at {} px is full; further characters are not drawn", font.File(),
                   pixelSize);
      fullReported = true;
      return nullptr;
    }
    glyph.width = width;
    glyph.height = height;
    auto& pixels = picture->MutablePixels();
    for (int row = 0; row < height; ++row)
      for (int column = 0; column < width; ++column)
        pixels[(static_cast<size_t>(glyph.y + row) * Width + glyph.x + column) * 4 + 3] =
            coverage[static_cast<size_t>(row) * width + column];
    picture->Touch();
  }
  return &glyphs.emplace(code, glyph).first->second;
}

} // namespace eng::ui
