#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace eng::ui {

class FontAtlas;

// A TrueType face (DejaVu Sans, its bold) read from the file the system's font configuration names
// for a family, with its glyph atlases, one per pixel size.
class Font {
public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The face for a family and weight, loaded once and kept. Null when the system has no face of
  // that family (fontconfig would substitute another; a text asking for a face it cannot have
  // draws nothing rather than something unexpected) or its file cannot be read; logged once.
  static Font* Find(const std::string& family, bool bold);
  // A face from a font file; null when it cannot be read as a font.
  static std::unique_ptr<Font> FromFile(const std::string& path, int faceIndex = 0);

  // Metrics. Sizes are em sizes in pixels; results are pixels.
  float ScaleFor(int pixelSize) const;
  float Ascent(int pixelSize) const;
  float Descent(int pixelSize) const; // negative: below the baseline
  float LineGap(int pixelSize) const;
  int GlyphIndex(char32_t code) const;
  float Advance(int glyph, int pixelSize) const;
  float Kerning(int left, int right, int pixelSize) const;
  // The width of a line of code points (advances and kerning).
  float Measure(std::u32string_view text, int pixelSize) const;

  // A glyph's coverage at a size: its box from the pen on the baseline (y down) and, when the box
  // is not empty, one byte of coverage per pixel, rows from the top.
  void Rasterize(int glyph, int pixelSize, int& x0, int& y0, int& x1, int& y1,
                 std::vector<unsigned char>& coverage) const;

  // The glyph atlas for a pixel size, made on first use.
  FontAtlas& Atlas(int pixelSize);
  const std::string& File() const { return file; }

private:
  Font() = default;

  std::string file;
  std::vector<unsigned char> data; // the font file; stb_truetype reads it in place
  std::unique_ptr<stbtt_fontinfo> info;
  int ascent = 0, descent = 0, lineGap = 0; // font units
  std::map<int, std::unique_ptr<FontAtlas>> atlases;
};

} // namespace eng::ui
