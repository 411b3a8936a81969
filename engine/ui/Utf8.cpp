/*
 * Decodes UTF-8 into code points, putting Replacement where bytes are malformed, so bad input
 * still yields a string.
 */
#include "engine/ui/Utf8.h"

namespace eng::ui {

std::u32string Utf8::Decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    int length = 0;
    char32_t code = 0;
    // The least value that needs this length. It turns away overlong forms: C0 80 decodes to 0,
    // below 0x80.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
      // A continuation byte with no lead, or a byte that can never start a character.
      out.push_back(Replacement);
      ++i;
      continue;
    }
    int read = 1;
    while (read < length && i + read < text.size() &&
           (static_cast<unsigned char>(text[i + read]) & 0xC0) == 0x80) {
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      code = (code << 6) | (static_cast<unsigned char>(text[i + read]) & 0x3F);
      ++read;
    }
    if (read < length || code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      out.push_back(Replacement);
    else
      out.push_back(code);
    // A cut-off sequence gives up only its own bytes; the byte that broke it starts afresh.
    i += read;
  }
  return out;
}

} // namespace eng::ui
