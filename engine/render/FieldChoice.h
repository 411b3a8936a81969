#pragma once

#include "engine/core/Fields.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

// Reads a field written as one of a few names ("perspective", "orthographic") and stores its
// position in the list; an unknown name is a load error that lists the ones it could be. Data reads
// better with names than with the integers plain enum fields take.
template <typename Enum>
void FieldChoice(Fields& fields, std::string_view typeName, const char* name, Enum& value,
                 std::initializer_list<const char*> names) {
  const int current = static_cast<int>(value);
  std::string text = current >= 0 && current < static_cast<int>(names.size()) ? names.begin()[current] : "";
  fields.Field(name, text);
  int index = 0;
  for (const char* candidate : names) {
    if (text == candidate) {
      value = static_cast<Enum>(index);
      return;
    }
    ++index;
  }
  std::string known;
  for (const char* candidate : names)
    known += (known.empty() ? "" : ", ") + std::string(candidate);
  LoadContext& context = fields.Context();
  context.field = std::string(typeName) + "." + name;
  context.Fail("\"" + text + "\" is not one of " + known);
}

} // namespace eng
