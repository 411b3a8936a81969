#pragma once

#include <string>
#include <string_view>

namespace eng::ui {

// Reading UTF-8 text into code points. Broken sequences (a stray continuation byte, a cut-off
// character, an overlong form, a surrogate) each become U+FFFD instead of stopping the text.
class Utf8 {
public:
  static constexpr char32_t Replacement = 0xFFFD;
  static std::u32string Decode(std::string_view text);
};

} // namespace eng::ui
