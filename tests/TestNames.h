#pragma once

#include <cctype>
#include <string>

namespace testnames {

// A text as a parameterised test case's name: letters and digits kept, every other run of
// characters one underscore, "Empty" for nothing left.
inline std::string Word(const std::string& text) {
  std::string name;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  return name.empty() ? std::string("Empty") : name;
}

} // namespace testnames
