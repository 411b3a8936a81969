#pragma once

#include "engine/ui/Affine.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLayout.h"

#include <cstddef>
#include <string>

namespace eng::ui {

class Font;

// Words on the interface: titles, prices, counters, the lines of a cut scene.
//
// Document fields (after Graphic's "color" and "raycastTarget"):
//   "text"        UTF-8 text; "\n" starts a new line.
//   "font"        the font family, found through fontconfig, default "DejaVu Sans". A family the
//                 system lacks is logged once and its texts draw nothing.
//   "bold"        default false: the family's bold face.
//   "fontSize"    canvas units, default 40: the em size.
//   "alignment"   0..8 (see Alignment), default 4 (middle centre).
//   "wrap"        default false: breaks lines at spaces to stay inside the rectangle's width
//                 (otherwise lines run past it).
//   "lineSpacing" default 1: multiplies the face's line height.
// Glyphs are drawn at the canvas's pixel size into an atlas shared by every text of that face and
// size, and placed on whole pixels, so text is sharp at 540 x 960 and at 1080 x 1920 alike.
class Text : public Graphic {
  ENG_TYPE(Text)
public:
  void Reflect(Fields& fields) override;

  // Content and look.
  const std::string& GetText() const { return text; }
  // Text past MaxTextBytes is cut (at a character boundary): laying it out costs time and atlas
  // space for each glyph, and no screen shows more than a few hundred.
  void SetText(std::string value);
  static constexpr std::size_t MaxTextBytes = 16 * 1024;
  const std::string& FontFamily() const { return family; }
  void SetFontFamily(std::string value) { family = std::move(value); }
  bool Bold() const { return bold; }
  void SetBold(bool value) { bold = value; }
  float FontSize() const { return fontSize; }
  void SetFontSize(float size) { fontSize = size; }
  Alignment GetAlignment() const { return alignment; }
  void SetAlignment(Alignment value) { alignment = value; }
  bool Wrap() const { return wrap; }
  void SetWrap(bool value) { wrap = value; }
  float LineSpacing() const { return lineSpacing; }
  void SetLineSpacing(float value) { lineSpacing = value; }

  // The face in use; null when the system lacks it (nothing is drawn).
  Font* GetFont() const;
  // The unwrapped size of the text in canvas units, at the pixel size of the last frame drawn (at
  // a scale of one before that): widest line by the block's height. Zero without a face.
  Vec2 PreferredSize() const;
  // The lines of the last frame drawn.
  int LineCount() const { return layout.lines; }

  void Populate(DrawContext& context) override;
  bool MayDrawOutsideRect() const override { return true; }

private:
  int PixelSize(float pixelsPerUnit) const;
  Rect InkOnScreen(const TextLayout& placed, const Rect& rect, const Affine& toScreen) const;
  // Lays the text out again when anything that moves glyphs changed since the last frame.
  const TextLayout& Layout(Font& font, int pixelSize, Vec2 box);

  std::string text;
  std::string family = "DejaVu Sans";
  bool bold = false;
  float fontSize = 40.f;
  Alignment alignment = Alignment::MiddleCenter;
  bool wrap = false;
  float lineSpacing = 1.f;

  // Cache of the last layout and what it was made from; texts rarely change between frames.
  TextLayout layout;
  std::string laidText;
  Font* laidFont = nullptr;
  int laidPixels = 0;
  Vec2 laidBox{-1.f};
  Alignment laidAlignment = Alignment::MiddleCenter;
  bool laidWrap = false;
  float laidSpacing = 1.f;
  float pixelsPerUnit = 1.f; // of the last frame drawn
  // The face found for family and bold, remembered so a frame does not look it up by name.
  mutable Font* face = nullptr;
  mutable std::string faceFamily;
  mutable bool faceBold = false;
  mutable bool faceKnown = false;
};

} // namespace eng::ui
