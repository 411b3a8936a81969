#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

// A text that is not JSON, or JSON that is not a value of the asked type under the save files'
// rules; the message says where inside the value (for example "[2].Place") and why.
class JsonError : public std::exception {
public:
  explicit JsonError(std::string why) : why(std::move(why)) { Compose(); }

  // The same error seen one level further out; step is "[3]" for a list item or ".Place" for a field.
  JsonError Within(std::string_view step) const {
    JsonError outer = *this;
    outer.where.insert(0, step);
    outer.Compose();
    return outer;
  }

  const char* what() const noexcept override { return message.c_str(); }

private:
  void Compose() { message = where.empty() ? why : where + ": " + why; }

  std::string why;
  std::string where;   // empty at the top level of the text
  std::string message; // what() points into it
};

} // namespace eng
