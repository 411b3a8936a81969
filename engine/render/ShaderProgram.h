#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Compiles and links a vertex and a fragment shader into one program: its name, or 0 with the
// compiler's or linker's reason in `error`. Needs a current GL context.
uint32_t LinkShaderProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

} // namespace eng
