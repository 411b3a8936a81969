/*
 * Finds font faces by family name, loads them and answers questions about their glyphs in pixels.
 * Find asks fontconfig for a file through Locate, has FromFile read and open it with stb_truetype,
 * and keeps the outcome for the program's life. Metrics are held in font units and scaled on each
 * call, so one Font serves every pixel size, with one FontAtlas per size made on demand.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/ui/FontAtlas.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>

// Static: the system's libstb carries its own copy of these functions, maybe of another version.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace eng::ui {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  // The form with both end iterators also compares lengths, so "Arial" does not match "Arial
  // Black". The casts matter because tolower is undefined for negative values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// The file and face index fontconfig gives for a family, if the match really is that family.
bool Locate(const std::string& family, bool bold, std::string& file, int& index) {
  if (!FcInit())
    return false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // The substitutions fill in the configured aliases and defaults that FcFontMatch expects to find
  // in the pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match)
    return false;
  bool found = false;
  FcChar8* name = nullptr;
  // Fontconfig answers with the closest font it has when the family is not installed, so the name
  // is checked. A face can list several family names, and any one of them will do.
  for (int n = 0; !found && FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n)
    found = SameName(reinterpret_cast<const char*>(name), family);
  FcChar8* path = nullptr;
  if (found && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    // The string belongs to the match, so it is copied before the pattern is destroyed below.
    file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch)
      index = 0;
  } else {
    found = false;
  }
  FcPatternDestroy(match);
  return found;
}

} // namespace

Font::~Font() = default;

Font* Font::Find(const std::string& family, bool bold) {
  static std::map<std::pair<std::string, bool>, std::unique_ptr<Font>> faces;
  const auto key = std::make_pair(family, bold);
  if (auto known = faces.find(key); known != faces.end())
    return known->second.get();
  std::string file;
  int index = 0;
  std::unique_ptr<Font> font;
  if (Locate(family, bold, file, index))
    font = FromFile(file, index);
  if (!font)
    Log::Error("font \"{}\"{} not found; texts set in it are not drawn", family, bold ? " bold" : "");
  // A missing face is remembered too, so it is looked for and logged only once.
  return (faces[key] = std::move(font)).get();
}

std::unique_ptr<Font> Font::FromFile(const std::string& path, int faceIndex) {
  // Opened at the end so that tellg gives the size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in)
    return nullptr;
  const std::streamsize size = in.tellg();
  if (size <= 0)
    return nullptr;
  // stb_truetype keeps a pointer into the file's bytes instead of copying them, so data must live
  // as long as info and must not be resized after stbtt_InitFont.
  std::unique_ptr<Font> font(new Font);
  font->file = path;
  font->data.resize(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(font->data.data()), size))
    return nullptr;
  // A collection file holds several faces; the offset is negative when the index names none of
  // them.
  const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), faceIndex);
  if (offset < 0 || static_cast<size_t>(offset) >= font->data.size())
    return nullptr;
  font->info = std::make_unique<stbtt_fontinfo>();
  if (!stbtt_InitFont(font->info.get(), font->data.data(), offset))
    return nullptr;
  stbtt_GetFontVMetrics(font->info.get(), &font->ascent, &font->descent, &font->lineGap);
  return font;
}

float Font::ScaleFor(int pixelSize) const {
  // The pixel size is that of the em square, not of ascent plus descent. With 2048 units to the
  // em, 32 pixels give a scale of 1/64, so an advance of 1024 units becomes 16 pixels.
  return stbtt_ScaleForMappingEmToPixels(info.get(), static_cast<float>(pixelSize));
}
float Font::Ascent(int pixelSize) const { return static_cast<float>(ascent) * ScaleFor(pixelSize); }
float Font::Descent(int pixelSize) const { return static_cast<float>(descent) * ScaleFor(pixelSize); }
float Font::LineGap(int pixelSize) const { return static_cast<float>(lineGap) * ScaleFor(pixelSize); }

// Yields 0, the font's missing-glyph shape, for a character the font lacks.
int Font::GlyphIndex(char32_t code) const { return stbtt_FindGlyphIndex(info.get(), static_cast<int>(code)); }

float Font::Advance(int glyph, int pixelSize) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(info.get(), glyph, &advance, &bearing);
  return static_cast<float>(advance) * ScaleFor(pixelSize);
}

float Font::Kerning(int left, int right, int pixelSize) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(info.get(), left, right)) * ScaleFor(pixelSize);
}

float Font::Measure(std::u32string_view text, int pixelSize) const {
  float width = 0.f;
  // No glyph stands before the first one, so kerning starts with the second; widths are summed
  // unrounded.
  int previous = -1;
  for (char32_t code : text) {
    const int glyph = GlyphIndex(code);
    if (previous >= 0)
      width += Kerning(previous, glyph, pixelSize);
    width += Advance(glyph, pixelSize);
    previous = glyph;
  }
  return width;
}

FontAtlas& Font::Atlas(int pixelSize) {
  auto& slot = atlases[pixelSize];
  if (!slot)
    slot = std::make_unique<FontAtlas>(*this, pixelSize);
  return *slot;
}

void Font::Rasterize(int glyph, int pixelSize, int& x0, int& y0, int& x1, int& y1,
                     std::vector<unsigned char>& coverage) const {
  const float scale = ScaleFor(pixelSize);
  // The box is relative to the glyph's origin on the baseline with y pointing down, so y0 is
  // usually negative.
  stbtt_GetGlyphBitmapBox(info.get(), glyph, scale, scale, &x0, &y0, &x1, &y1);
  coverage.clear();
  // A space has an empty box and leaves coverage empty. Otherwise there is one byte per pixel in
  // tightly packed rows: a 10 by 12 box takes 120 bytes.
  if (x1 > x0 && y1 > y0) {
    coverage.assign(static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0), 0);
    stbtt_MakeGlyphBitmap(info.get(), coverage.data(), x1 - x0, y1 - y0, x1 - x0, scale, scale, glyph);
  }
}

} // namespace eng::ui
