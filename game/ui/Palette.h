#pragma once

#include "engine/core/Math.h"

// The colours and type sizes every screen of the interface shares, so the splash, the agreement
// and the windows read as one game. Scenes and templates are JSON and cannot include this header:
// they spell the same values as hex, and this is the one place they are written down.
//
//   Sky        #4FC3F7  the bright background of the start-up screens
//   SkyDeep    #0288D1  the lower band of the sky, titles' outline colour
//   Sun        #FFD54F  warm highlights: the bow, stars
//   Grass      #7CD65A  the OK / yes buttons: go on
//   GrassDeep  #4CAF50  the shadow under a green button
//   Coral      #FF7043  restart, no, warnings
//   Cloud      #FFFFFF  panels and button faces
//   Ink        #263238  body text on light panels
//   InkSoft    #607D8B  secondary text, links' underline
//   Link       #1E88E5  link buttons
//
// Kid rarities, the card and glow of each (rarest last):
//   RarityUsual #9CCC65  RarityCool #42A5F5  RaritySuper #AB47BC  RarityRare #FF9800
//   RarityEpic  #E53935 (the matching screen rims them in RarityRimHex)
//
// Type scale at the 1080 x 1920 reference (half at 540 x 960, still legible there):
//   Title 150, Heading 84, Button 64, Body 48, Caption 36. Body text never goes below Caption.
// Corners: buttons take half their height (pills), panels 48.
namespace Palette {

constexpr eng::Color FromHex(unsigned rgb, float alpha = 1.f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
          static_cast<float>(rgb & 0xFF) / 255.f, alpha};
}

inline constexpr unsigned SkyHex = 0x4FC3F7;
inline constexpr unsigned SkyDeepHex = 0x0288D1;
inline constexpr unsigned SunHex = 0xFFD54F;
inline constexpr unsigned GrassHex = 0x7CD65A;
inline constexpr unsigned GrassDeepHex = 0x4CAF50;
inline constexpr unsigned CoralHex = 0xFF7043;
inline constexpr unsigned CloudHex = 0xFFFFFF;
inline constexpr unsigned InkHex = 0x263238;
inline constexpr unsigned InkSoftHex = 0x607D8B;
inline constexpr unsigned LinkHex = 0x1E88E5;

// Kid rarities, Usual to Epic: an indicator's face and its rim (tools/scenes/make_matching.py).
inline constexpr unsigned RarityFaceHex[] = {0x9CCC65, 0x42A5F5, 0xAB47BC, 0xFF9800, 0xE53935};
inline constexpr unsigned RarityRimHex[] = {0x558B2F, 0x1565C0, 0x6A1B9A, 0xE65100, 0xFFD54F};
inline constexpr eng::Color RarityUsual = FromHex(RarityFaceHex[0]);
inline constexpr eng::Color RarityCool = FromHex(RarityFaceHex[1]);
inline constexpr eng::Color RaritySuper = FromHex(RarityFaceHex[2]);
inline constexpr eng::Color RarityRare = FromHex(RarityFaceHex[3]);
inline constexpr eng::Color RarityEpic = FromHex(RarityFaceHex[4]);

// Font sizes in canvas units at the reference resolution.
inline constexpr float TitleSize = 150.f;
inline constexpr float HeadingSize = 84.f;
inline constexpr float ButtonSize = 64.f;
inline constexpr float BodySize = 48.f;
inline constexpr float CaptionSize = 36.f;

} // namespace Palette
