/*
 * Turns two shader sources into a linked GL program. LinkShaderProgram compiles each stage through
 * Compile and stops at the first failure, deleting what it had made, so a result of 0 leaves no GL
 * objects behind.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

namespace eng {

namespace {

// Returns the shader's name, owned by the caller, or 0 with the reason in error, which is left
// untouched on success.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // A longer log is cut to 2047 characters and its ending zero.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

} // namespace

uint32_t LinkShaderProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex)
    return 0;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked for deletion, so the program keeps both until it is deleted
  // itself.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader program does not link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

} // namespace eng
