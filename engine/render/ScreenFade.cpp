/*
 * Freezes the screen into a texture and blends it over later frames until it has faded away.
 * Capture builds the GL objects through Prepare on first use, copies the screen and resets the
 * clock; each Draw then advances the clock, turns it into an opacity and draws one triangle, until
 * the opacity reaches 0 and the picture's memory is given back. While they work, a SavedState
 * reads the GL state in its constructor and restores it in its destructor, so it has to exist
 * before the first change. If the shader fails to build, Capture does nothing, the fade never
 * becomes active and Draw returns at once.
 */
#include "engine/render/ScreenFade.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace eng {

namespace {

// One triangle that covers the screen, its corners made from the vertex index.
constexpr const char* VertexSource = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The output alpha is the fade's opacity, which the blend in Draw uses as the picture's weight.
constexpr const char* FragmentSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
uniform float uOpacity;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uPicture, vUv).rgb, uOpacity);
}
)";

// The GL state the fade changes, read before and put back after.
struct SavedState {
  GLint program = 0, vertexArray = 0, activeTexture = 0, texture = 0, drawFramebuffer = 0;
  GLint readFramebuffer = 0, viewport[4] = {};
  GLint blendSourceRgb = 0, blendDestinationRgb = 0, blendSourceAlpha = 0, blendDestinationAlpha = 0;
  GLboolean blend = GL_FALSE, depthTest = GL_FALSE, scissorTest = GL_FALSE, cullFace = GL_FALSE;

  // Leaves texture unit 0 active, which the code after it relies on: its texture binds go to the
  // unit uPicture samples. The active unit is read before the switch, and the texture binding
  // after it, so the binding saved is unit 0's.
  SavedState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSourceRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDestinationRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSourceAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDestinationAlpha);
    blend = glIsEnabled(GL_BLEND);
    depthTest = glIsEnabled(GL_DEPTH_TEST);
    scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    cullFace = glIsEnabled(GL_CULL_FACE);
  }
  ~SavedState() {
    glUseProgram(static_cast<GLuint>(program));
    glBindVertexArray(static_cast<GLuint>(vertexArray));
    // Unit 0 must still be active here; switching back to the caller's unit first would put this
    // texture on the wrong one.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glActiveTexture(static_cast<GLenum>(activeTexture));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBlendFuncSeparate(static_cast<GLenum>(blendSourceRgb), static_cast<GLenum>(blendDestinationRgb),
                        static_cast<GLenum>(blendSourceAlpha), static_cast<GLenum>(blendDestinationAlpha));
    Set(GL_BLEND, blend);
    Set(GL_DEPTH_TEST, depthTest);
    Set(GL_SCISSOR_TEST, scissorTest);
    Set(GL_CULL_FACE, cullFace);
  }
  // A copy would restore the state a second time, at the end of its own life.
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

  static void Set(GLenum capability, GLboolean on) {
    if (on)
      glEnable(capability);
    else
      glDisable(capability);
  }
};

} // namespace

// The names stay 0 until Prepare succeeds, so a fade that never captured makes no GL calls here.
ScreenFade::~ScreenFade() {
  if (texture)
    glDeleteTextures(1, &texture);
  if (vertexArray)
    glDeleteVertexArrays(1, &vertexArray);
  if (program)
    glDeleteProgram(program);
}

// Smoothstep turned upside down. At 0.075 s, t is 0.25 and the opacity 1 - 0.0625 * 2.5 = 0.84; at
// 0.15 s it is 0.5. The clamp makes t exactly 1 from Seconds on, so the result is exactly 0, which
// Draw takes as the end.
float ScreenFade::OpacityAfter(double elapsed) {
  const double t = std::clamp(elapsed / Seconds, 0.0, 1.0);
  return static_cast<float>(1.0 - t * t * (3.0 - 2.0 * t));
}

// Builds the GL objects once; later calls return the first outcome, so a failed shader is logged
// and tried only once.
bool ScreenFade::Prepare() {
  if (program || failed)
    return !failed;
  std::string error;
  program = LinkShaderProgram(VertexSource, FragmentSource, error);
  if (!program) {
    Log::Error("screen changes will cut: the fade's {}", Log::OneLine(error));
    failed = true;
    return false;
  }
  opacityUniform = glGetUniformLocation(program, "uOpacity");
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  // glUniform1i writes to the program in use, so this one is bound briefly and the caller's put
  // back; Capture has no SavedState yet at this point. The sampler's unit stays stored in the
  // program.
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uPicture"), 0);
  glUseProgram(static_cast<GLuint>(previous));
  glGenVertexArrays(1, &vertexArray);
  glGenTextures(1, &texture);
  return true;
}

void ScreenFade::Capture(int width, int height) {
  if (width <= 0 || height <= 0 || !Prepare())
    return;
  const SavedState saved;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Shown pixel for pixel; linear only matters if the window changes size during the fade.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Allocates the texture anew at this size, so captures may differ in size. Only level 0 exists,
  // which the linear filter above accepts; the default one would need mipmaps.
  glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 0, 0, width, height, 0);
  active = true;
  // A capture during a running fade replaces its picture and starts again at full opacity.
  started = false;
  elapsed = 0.0;
}

void ScreenFade::Draw(double realSeconds, int width, int height) {
  if (!active || width <= 0 || height <= 0)
    return;
  // The first draw ignores its time: if it reports 0.5 s, counting that would end the 0.3 s fade
  // unseen. Negative steps count as 0.
  if (started)
    elapsed += std::max(0.0, realSeconds);
  started = true;
  const float opacity = OpacityAfter(elapsed);
  if (opacity <= 0.f) {
    active = false;
    // The old picture is a whole screen of memory; the next change captures its own.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A zero-sized image frees the pixels but keeps the texture name for the next Capture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 0, 0, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return;
  }
  const SavedState saved;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // Any of these three tests left on by the scene could cut away part of the triangle.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The screen's own alpha stays as it was: only the colour is mixed.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glUseProgram(program);
  glUniform1f(opacityUniform, opacity);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(vertexArray);
  // No vertex buffers are read: indices 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3),
  // a triangle whose middle part is the whole screen.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

} // namespace eng
