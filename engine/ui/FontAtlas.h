#pragma once

#include <memory>
#include <unordered_map>

namespace eng {
class Image;
}

namespace eng::ui {

class Font;

// The glyphs of one face at one pixel size, each drawn once into a shared picture that the
// renderer uploads (its alpha is coverage; its colour is white). The picture grows in height as
// glyphs arrive; a glyph keeps its place, so texts re-read only the texture coordinates.
class FontAtlas {
public:
  // Where one glyph lies in the picture and how it sits on the baseline, in whole pixels.
  struct Glyph {
    int x = 0, y = 0;             // top-left in the picture (rows from the top)
    int width = 0, height = 0;    // 0 for blanks such as the space
    int offsetX = 0, offsetY = 0; // from the pen on the baseline to the top-left, y down
    float advance = 0.f;          // pen movement to the next glyph, in pixels
    int index = 0;                // the glyph in the face
  };

  FontAtlas(Font& font, int pixelSize);

  // The glyph for a code point, drawn into the picture on first use. Null only when the picture
  // reached its largest size (logged once).
  const Glyph* Find(char32_t code);
  // The picture now; a new, taller picture replaces it when it fills up.
  const std::shared_ptr<eng::Image>& Picture() const { return picture; }
  int PixelSize() const { return pixelSize; }

  static constexpr int Width = 512;
  static constexpr int MaxHeight = 4096;

private:
  bool Reserve(int width, int height, int& x, int& y);

  Font& font;
  int pixelSize;
  std::shared_ptr<eng::Image> picture;
  std::unordered_map<char32_t, Glyph> glyphs;
  int shelfX = 1, shelfY = 1, shelfHeight = 0; // the row glyphs are being added to
  bool fullReported = false;
};

} // namespace eng::ui
