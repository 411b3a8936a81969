/*
 * Draws render queues and interface quads with OpenGL, from GPU copies of meshes and images that
 * are made on first use and uploaded again when their version changes. Initialise() needs a
 * current context and comes before any drawing. BindTarget() picks the framebuffer and area that
 * Clear() and DrawQueue() then work on; DrawInterface() binds the screen itself. EndFrame()
 * resolves the multisampled screen, frees copies long unused and waits for an older frame. The
 * frame counter ties these together: it stamps each use of a copy and picks both the fence slot
 * and the share of the interface stream.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/core/Log.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Frames a GPU copy may go undrawn before it is freed: long enough that a window closed and
// opened again does not upload its pictures twice, short enough that recycled chunks do not pile up.
constexpr uint64_t UnusedFrames = 600;

// Two floats of position, two of texture coordinates and four of colour. DrawInterface() writes
// them in this order and CreateInterfaceStream() describes them to GL, so the three change
// together.
constexpr int FloatsPerInterfaceVertex = 8;
constexpr size_t InterfaceVertexBytes = FloatsPerInterfaceVertex * sizeof(float);
// A frame's interface rarely passes a thousand quads; more grows the stream.
constexpr size_t InterfaceVerticesPerFrame = 4096;
// Persistent lets the buffer stay mapped while the GPU draws from it; coherent makes writes
// visible to later draws without a flush. The same flags serve for the storage and for the
// mapping.
constexpr GLbitfield PersistentWrite = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
// A driver that holds a frame longer than this is gone; drawing on beats hanging.
constexpr GLuint64 FenceTimeoutNanoseconds = 5'000'000'000;

// glBufferStorage belongs to OpenGL 4.4, and older contexts may offer it as an extension.
bool PersistentBuffersOffered() {
  return epoxy_gl_version() >= 44 || epoxy_has_gl_extension("GL_ARB_buffer_storage");
}

// The mesh shaders light and fog each vertex, not each pixel: the software rasteriser pays for
// every value a fragment interpolates, many times over with multisampling, and the scene's light
// is a single sun on flat-shaded and low-segment shapes, where per-vertex light is what the eye
// sees anyway. Fog is linear in depth, so a fog amount made per vertex and clamped per fragment
// is the same as one made per fragment. A few variants, chosen per draw, keep each fragment to
// what it needs: a texture's coordinates only when there is a texture, the back face's light
// only on double-sided lit meshes.
const char* const MeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform bool uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform bool uFog;
uniform vec2 uFogRange;
out vec4 vColor;
out float vFog;
#ifdef TEXTURED
uniform bool uFlipV;
out vec2 vUv;
#endif
#ifdef TWO_SIDED
out vec4 vBackColor;
#endif
vec4 Lit(vec4 color, vec3 n) {
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  // Ambient is a little stronger from the sky than from the ground, so shaded sides keep shape.
  vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
  return vec4(color.rgb * (ambient + uLightColor * diffuse), color.a);
}
void main() {
  vec4 eye = uView * (uModel * vec4(aPosition, 1.0));
  gl_Position = uProjection * eye;
  vec4 color = uColor * aColor;
  vec3 n = normalize(uNormalMatrix * aNormal);
  vColor = uLit ? Lit(color, n) : color;
#ifdef TWO_SIDED
  vBackColor = uLit ? Lit(color, -n) : color;
#endif
  vFog = uFog ? (-eye.z - uFogRange.x) / (uFogRange.y - uFogRange.x) : 0.0;
#ifdef TEXTURED
  vUv = uFlipV ? vec2(aUv.x, 1.0 - aUv.y) : aUv;
#endif
}
)";

// Like the vertex shader, it has no #version line: LinkMeshShader() puts that first, followed by
// the defines of the variant. The two stages must get the same defines, or their inputs and
// outputs would not match.
const char* const MeshFragmentShader = R"(
in vec4 vColor;
in float vFog;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef TWO_SIDED
in vec4 vBackColor;
#endif
uniform vec3 uFogColor;
uniform bool uAdditive;
out vec4 fragColor;
void main() {
#ifdef TWO_SIDED
  vec4 color = gl_FrontFacing ? vColor : vBackColor;
#else
  vec4 color = vColor;
#endif
#ifdef TEXTURED
  color *= texture(uTexture, vUv);
#endif
  // Added light fades to nothing in fog rather than to the fog's colour.
  color.rgb = mix(color.rgb, uAdditive ? vec3(0.0) : uFogColor, clamp(vFog, 0.0, 1.0));
  fragColor = color;
}
)";

// Maps screen pixels to clip space with the origin at the bottom left: on a screen 540 wide, x = 0
// goes to −1, 270 to 0 and 540 to 1.
const char* const InterfaceVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
  vUv = aUv;
  vColor = aColor;
}
)";

// With uAlphaOnly the quad's own colour is kept and the texture scales its alpha alone; otherwise
// the texture multiplies all four channels.
const char* const InterfaceFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform bool uTextured;
uniform bool uFlipV;
uniform bool uAlphaOnly;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  // A quad of plain colour shares its neighbours' batch, whatever picture that has bound: its
  // coordinates are marked below zero.
  if (uTextured && vUv.x > -1.0) {
    vec4 texel = texture(uTexture, uFlipV ? vec2(vUv.x, 1.0 - vUv.y) : vUv);
    if (uAlphaOnly)
      color.a *= texel.a;
    else
      color *= texel;
  }
  fragColor = color;
}
)";

// Blending for straight alpha that also leaves a sensible alpha in a render texture, so the
// interface can lay it over other things.
void BlendFor(bool transparent, bool additive) {
  if (!transparent) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Added light leaves the alpha of the target as it was. Ordinary blending builds alpha up as
  // coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 × 0.5 = 0.75, where using the source alpha as the
  // factor for alpha too would give 0.5.
  if (additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace

GraphicsDevice::GraphicsDevice() = default;

// The GL deletes act on the context current on this thread, so the device must go before its
// context does.
GraphicsDevice::~GraphicsDevice() {
  for (auto& [id, mesh] : meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  for (auto& [id, texture] : textures)
    glDeleteTextures(1, &texture.texture);
  for (auto& [id, target] : targets) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.texture);
    glDeleteRenderbuffers(1, &target.depth);
  }
  if (interfaceVao) {
    // Before the vertex array goes, as it also unmaps the buffer that FlushInterface() writes
    // through.
    DeleteInterfaceStream();
    glDeleteVertexArrays(1, &interfaceVao);
    glDeleteBuffers(1, &interfaceIndices);
  }
  if (screen.framebuffer) {
    glDeleteFramebuffers(1, &screen.framebuffer);
    glDeleteRenderbuffers(1, &screen.color);
    glDeleteRenderbuffers(1, &screen.depth);
  }
  for (void*& fence : fences)
    if (fence)
      glDeleteSync(static_cast<GLsync>(fence));
  for (const MeshShader& shader : meshShaders)
    if (shader.program)
      glDeleteProgram(shader.program);
  if (interfaceProgram)
    glDeleteProgram(interfaceProgram);
}

bool GraphicsDevice::Initialise(std::string& error) {
  // epoxy gives the version as major × 10 + minor, so 32 is reported as 3.2.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed; the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  // The plain variant now, so a context that cannot run the shaders says so at once; the others
  // when first drawn with (each costs the driver memory, and some scenes never need them).
  if (!LinkMeshShader(0, error))
    return false;
  interfaceProgram = LinkShaderProgram(InterfaceVertexShader, InterfaceFragmentShader, error);
  if (!interfaceProgram)
    return false;

  glGenVertexArrays(1, &interfaceVao);
  glGenBuffers(1, &interfaceIndices);
  glBindVertexArray(interfaceVao);
  // An element buffer bound while a vertex array is bound becomes part of that array.
  // ReserveInterface() counts on it: it binds just the array and then fills the indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, interfaceIndices);
  glBindVertexArray(0);
  // Needs interfaceVao to exist already, since the layout of the vertices is recorded in it.
  CreateInterfaceStream(InterfaceVerticesPerFrame);

  glUseProgram(interfaceProgram);
  // Texture unit 0 is the one BindImage() makes active. The value stays with the program, so
  // setting it once is enough.
  glUniform1i(Uniform(interfaceProgram, "uTexture"), 0);
  glUseProgram(0);
  // Rows follow one another without padding, both in the pixels uploaded and in the buffers the
  // read-back methods fill.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL keeps an error until it is asked for, so one check here catches a failure of the setup
  // calls above, which are not checked one by one.
  if (const GLenum failure = glGetError(); failure != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(failure) + " while setting up";
    return false;
  }
  return true;
}

// glGetString gives null on failure, and a string cannot be built from null; a question mark
// stands in.
std::string GraphicsDevice::Description() const {
  auto text = [](GLenum name) {
    const GLubyte* value = glGetString(name);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
  };
  return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

// The variant is a set of bits and also the index into meshShaders: 0 is plain, and MeshTextured |
// MeshTwoSided turns on both defines. On failure the program stays 0, which DrawQueue() takes as
// not linked.
bool GraphicsDevice::LinkMeshShader(int variant, std::string& error) {
  std::string defines = "#version 330 core\n";
  if (variant & MeshTextured)
    defines += "#define TEXTURED\n";
  if (variant & MeshTwoSided)
    defines += "#define TWO_SIDED\n";
  MeshShader& shader = meshShaders[variant];
  shader.program =
      LinkShaderProgram((defines + MeshVertexShader).c_str(), (defines + MeshFragmentShader).c_str(), error);
  if (!shader.program)
    return false;
  // A name the variant lacks, such as uFlipV without a texture, gets location −1. GL ignores
  // writes to −1, so callers can set the uniforms without asking which variant they have.
  const auto at = [&](const char* name) { return glGetUniformLocation(shader.program, name); };
  shader.model = at("uModel");
  shader.view = at("uView");
  shader.projection = at("uProjection");
  shader.normalMatrix = at("uNormalMatrix");
  shader.color = at("uColor");
  shader.lit = at("uLit");
  shader.lightDirection = at("uLightDirection");
  shader.lightColor = at("uLightColor");
  shader.ambient = at("uAmbient");
  shader.fog = at("uFog");
  shader.fogRange = at("uFogRange");
  shader.fogColor = at("uFogColor");
  shader.additive = at("uAdditive");
  shader.flipV = at("uFlipV");
  // A variant may be linked in the middle of drawing, so the program in use is put back after the
  // sampler is set.
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(shader.program);
  glUniform1i(at("uTexture"), 0);
  glUseProgram(static_cast<GLuint>(previous));
  return true;
}

// Remembers locations under a key such as "5:uScreen", so the driver is asked once for each name
// of a program. A missing name is remembered too, as −1. Entries are not dropped, which holds
// while a program lives as long as the device.
int GraphicsDevice::Uniform(uint32_t program, const char* name) {
  const std::string key = std::to_string(program) + ":" + name;
  if (auto found = uniforms.find(key); found != uniforms.end())
    return found->second;
  const int location = glGetUniformLocation(program, name);
  uniforms.emplace(key, location);
  return location;
}

// Gives the GPU copy of a mesh, made or refreshed as needed, and marks it as used this frame so
// EndFrame() keeps it. Leaves the mesh's vertex array bound.
const GraphicsDevice::GpuMesh& GraphicsDevice::MeshFor(const Mesh& mesh) {
  GpuMesh& gpu = meshes[mesh.Id()];
  gpu.lastFrame = frame;
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // Position, normal, texture coordinates and colour take 3 + 3 + 2 + 4 floats: 48 bytes a
    // vertex, with the parts at bytes 0, 12, 24 and 32. The loop below must fill them in the same
    // order.
    constexpr GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  } else {
    glBindVertexArray(gpu.vao);
  }
  // Compares versions, not contents: a mesh changed without a new version goes on being drawn from
  // the old copy.
  if (gpu.version != mesh.Version()) {
    std::vector<float> vertices;
    vertices.reserve(mesh.VertexCount() * 12);
    for (size_t i = 0; i < mesh.VertexCount(); ++i) {
      const Vec3& p = mesh.positions[i];
      // Normals, texture coordinates and colours may be missing or shorter than the positions. The
      // gaps are filled with an upward normal, coordinate zero and the default colour, so each
      // vertex still has its 12 floats.
      const Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3(0.f, 1.f, 0.f);
      const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.f);
      const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color{};
      vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so the
    // vertex buffer has to be bound again here and the index buffer does not.
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_DYNAMIC_DRAW);
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    gpu.version = mesh.Version();
  }
  return gpu;
}

// Finds the framebuffer, colour texture and depth buffer behind a render target, and makes them
// anew when the image has changed size. The old picture is lost then. Also marks the target as
// used, so one that is merely shown or read back is kept as well.
GraphicsDevice::GpuTarget& GraphicsDevice::TargetFor(const Image& image) {
  GpuTarget& target = targets[image.Id()];
  target.lastFrame = frame;
  if (target.framebuffer && target.width == image.Width() && target.height == image.Height())
    return target;
  // A target first met in the middle of drawing (an interface quad showing it) must not move the
  // draws that follow to another framebuffer.
  GLint drawing = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
  if (target.framebuffer) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.texture);
    glDeleteRenderbuffers(1, &target.depth);
  }
  target.width = image.Width();
  target.height = image.Height();
  glGenTextures(1, &target.texture);
  glBindTexture(GL_TEXTURE_2D, target.texture);
  // No pixels are passed: this reserves the memory, and the clear below gives it its first
  // contents.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width, target.height);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  // Until a camera draws into it, it shows nothing rather than whatever the memory held.
  glClearColor(0.f, 0.f, 0.f, 0.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
  return target;
}

// Binds the image for the next draw and returns whether its v coordinate must be flipped. Images
// keep rows from the top while GL counts v from the first row uploaded, so uploaded pictures need
// the flip. Render targets are drawn bottom up by GL itself and do not.
bool GraphicsDevice::BindImage(const Image& image) {
  glActiveTexture(GL_TEXTURE0);
  if (image.IsRenderTarget()) {
    glBindTexture(GL_TEXTURE_2D, TargetFor(image).texture);
    return false;
  }
  GpuTexture& gpu = textures[image.Id()];
  gpu.lastFrame = frame;
  if (gpu.texture == 0) {
    glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    // This filter reads the smaller mipmap levels, and a texture without them is incomplete and
    // cannot be sampled properly. That is why each upload below is followed by glGenerateMipmap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
  }
  // As with meshes, the version decides: changed pixels reach the GPU once the image's version
  // differs from the one uploaded.
  if (gpu.version != image.Version()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    gpu.version = image.Version();
  }
  return true;
}

// Points the following Clear() and DrawQueue() at a render target, or at the screen when the image
// is null or not a render target. The screen size matters in the second case alone, as a target
// knows its own size. The rectangle is in pixels from the bottom left.
void GraphicsDevice::BindTarget(const Image* target, const Vec2& screenSize, const Vec4& pixelRect) {
  if (target && target->IsRenderTarget()) {
    GpuTarget& gpu = TargetFor(*target);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    boundSize = {static_cast<float>(gpu.width), static_cast<float>(gpu.height)};
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer(screenSize));
    boundSize = screenSize;
  }
  const GLint x = static_cast<GLint>(std::lround(pixelRect.x));
  const GLint y = static_cast<GLint>(std::lround(pixelRect.y));
  // A sliver that rounds to nothing still gets one pixel.
  const GLsizei w = std::max(1, static_cast<GLsizei>(std::lround(pixelRect.z)));
  const GLsizei h = std::max(1, static_cast<GLsizei>(std::lround(pixelRect.w)));
  glViewport(x, y, w, h);
  // The viewport does not limit glClear, the scissor does. The rectangle is set here and the test
  // is switched on in Clear(), so a camera with part of the screen does not wipe the rest.
  glScissor(x, y, w, h);
}

// Clears the rectangle of the last BindTarget(), so it must follow that call. Depth is cleared
// either way; with colour false the picture so far stays, and the next camera draws over it.
void GraphicsDevice::Clear(bool colour, const Color& color) {
  glEnable(GL_SCISSOR_TEST);
  // glClear obeys the write masks: with depth writes off, the old depths would stay and hide what
  // is drawn next.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(colour ? (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT) : GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

// Draws what one camera gathered into the target bound before. Opaque items go first and write
// depth; transparent ones follow in the queue's order, tested against that depth but not writing
// it.
void GraphicsDevice::DrawQueue(const RenderQueue& queue, const CameraView& view,
                               const SceneLighting& lighting) {
  // Normalising a zero vector would give no usable numbers, so light without a direction shines
  // straight down.
  const Vec3 direction = glm::length(lighting.lightDirection) > 0.f ? glm::normalize(lighting.lightDirection)
                                                                    : Vec3(0.f, -1.f, 0.f);
  // The camera and the scene's light go to each variant the first time this queue uses it.
  bool prepared[MeshShaderVariants] = {};
  int current = -1;
  // Null when the variant cannot be linked: its items are left out, and the reason logged once.
  const auto use = [&](int variant) -> const MeshShader* {
    const MeshShader& shader = meshShaders[variant];
    if (variant == current)
      return &shader;
    if (!shader.program) {
      if (meshShaderFailed[variant])
        return nullptr;
      std::string error;
      if (!LinkMeshShader(variant, error)) {
        meshShaderFailed[variant] = true;
        Log::Error("some meshes will not be drawn: {}", Log::OneLine(error));
        return nullptr;
      }
    }
    current = variant;
    glUseProgram(shader.program);
    // Uniform values belong to their program and last until set again, so going back to a variant
    // used earlier in this queue needs no second upload. The flags are local, so the next camera
    // sends its own values.
    if (!prepared[variant]) {
      prepared[variant] = true;
      glUniformMatrix4fv(shader.view, 1, GL_FALSE, glm::value_ptr(view.view));
      glUniformMatrix4fv(shader.projection, 1, GL_FALSE, glm::value_ptr(view.projection));
      glUniform3fv(shader.lightDirection, 1, glm::value_ptr(direction));
      glUniform3f(shader.lightColor, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
      glUniform3f(shader.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
      glUniform3f(shader.fogColor, lighting.fogColor.r, lighting.fogColor.g, lighting.fogColor.b);
      // The shader divides by end minus start. A start and end both at 10 become 10 and 10.001,
      // which makes a sharp edge of fog instead of a division by zero.
      glUniform2f(shader.fogRange, lighting.fogStart, std::max(lighting.fogEnd, lighting.fogStart + 1e-3f));
    }
    return &shader;
  };
  glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so a surface drawn again in the same place shows over the first.
  glDepthFunc(GL_LEQUAL);

  auto draw = [&](const DrawItem& item) {
    if (!item.mesh || item.mesh->indices.empty())
      return;
    const GpuMesh& gpu = MeshFor(*item.mesh);
    BlendFor(item.transparent, item.additive);
    // A transparent surface that wrote depth would hide other transparent ones behind it that are
    // drawn later.
    glDepthMask(item.transparent ? GL_FALSE : GL_TRUE);
    if (item.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      // A mirrored object (negative scale) turns its faces inside out on screen.
      glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.f ? GL_CW : GL_CCW);
    }
    // A textured item that is double-sided and lit gets both bits. Without light both faces have
    // the same colour, so a double-sided unlit item does without the second one.
    const MeshShader* found =
        use((item.image ? MeshTextured : 0) | (item.doubleSided && item.lit ? MeshTwoSided : 0));
    if (!found)
      return;
    const MeshShader& shader = *found;
    glUniformMatrix4fv(shader.model, 1, GL_FALSE, glm::value_ptr(item.model));
    // The inverse transpose keeps normals at right angles to surfaces scaled unevenly: with a
    // scale of (2, 1, 1) the x of a normal is halved, not doubled. The shader brings the length
    // back to one.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(shader.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4f(shader.color, item.color.r, item.color.g, item.color.b, item.color.a);
    glUniform1i(shader.lit, item.lit ? 1 : 0);
    glUniform1i(shader.fog, item.fogged && lighting.fog ? 1 : 0);
    glUniform1i(shader.additive, item.additive ? 1 : 0);
    if (item.image)
      glUniform1i(shader.flipV, BindImage(*item.image) ? 1 : 0);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
    triangles += static_cast<size_t>(gpu.indexCount / 3);
  };
  for (const DrawItem& item : queue.Opaque())
    draw(item);
  for (const DrawItem& item : queue.Transparent())
    draw(item);
  // Puts back depth writes, blending and winding, which the items changed one by one. Face culling
  // and the depth test are left as they are; DrawInterface() turns both off for itself.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

// Draws the quads collected so far as one call and empties the batch. DrawInterface() must have
// put the interface program in use, set uScreen and bound the screen, as none of that is done
// here.
void GraphicsDevice::FlushInterface(const Image* image, bool alphaOnly, const Vec4& clip,
                                    const Vec2& screenSize) {
  if (interfaceBatch.empty())
    return;
  const size_t vertices = interfaceBatch.size() / FloatsPerInterfaceVertex;
  // Clip rectangles are in screen pixels; a clip covering the screen is no clip.
  const float x0 = std::max(0.f, clip.x), y0 = std::max(0.f, clip.y);
  const float x1 = std::min(screenSize.x, clip.z), y1 = std::min(screenSize.y, clip.w);
  // Nothing of the clip is on screen. The batch still has to be emptied, or its quads would be
  // drawn with the next one, under another clip.
  if (x1 <= x0 || y1 <= y0) {
    interfaceBatch.clear();
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  // Rounds outwards, so pixels partly inside the clip are kept: from 10.4 to 20.2 the box starts
  // at 10 and is ceil(10.2) = 11 wide, covering pixels 10 to 20.
  glScissor(static_cast<GLint>(std::floor(x0)), static_cast<GLint>(std::floor(y0)),
            static_cast<GLsizei>(std::ceil(x1 - std::floor(x0))),
            static_cast<GLsizei>(std::ceil(y1 - std::floor(y0))));
  glUniform1i(Uniform(interfaceProgram, "uTextured"), image ? 1 : 0);
  glUniform1i(Uniform(interfaceProgram, "uAlphaOnly"), alphaOnly ? 1 : 0);
  if (image)
    glUniform1i(Uniform(interfaceProgram, "uFlipV"), BindImage(*image) ? 1 : 0);
  // May replace the whole stream with a larger one, so interfaceMapped and interfaceVertices must
  // be read after this call, not before.
  const size_t first = ReserveInterface(vertices);
  const size_t bytes = vertices * InterfaceVertexBytes;
  if (interfaceMapped) {
    // The pointer is to floats and so moves by floats, while GL below wants bytes: vertex 4096 is
    // float 32768 and byte 131072.
    std::memcpy(interfaceMapped + first * FloatsPerInterfaceVertex, interfaceBatch.data(), bytes);
  } else {
    glBindBuffer(GL_ARRAY_BUFFER, interfaceVertices);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * InterfaceVertexBytes),
                    static_cast<GLsizeiptr>(bytes), interfaceBatch.data());
  }
  glBindVertexArray(interfaceVao);
  // Six indices for four vertices, so 8 vertices make 12. The base vertex is added to each index,
  // which lets the draw use the index buffer from its start wherever the batch lies in the stream.
  glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(vertices / 4 * 6), GL_UNSIGNED_INT, nullptr,
                           static_cast<GLint>(first));
  ++drawCalls;
  glDisable(GL_SCISSOR_TEST);
  interfaceBatch.clear();
}

// Lays the interface over whatever is on the screen, in list order, with no depth test. Quads
// gather in interfaceBatch, and FlushInterface() draws them whenever the next quad cannot join.
void GraphicsDevice::DrawInterface(const DrawList& list, const Vec2& screenSize) {
  if (list.Size() == 0)
    return;
  glBindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer(screenSize));
  glViewport(0, 0, static_cast<GLsizei>(screenSize.x), static_cast<GLsizei>(screenSize.y));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  BlendFor(true, false);
  glUseProgram(interfaceProgram);
  glUniform2f(Uniform(interfaceProgram, "uScreen"), screenSize.x, screenSize.y);
  // Consecutive quads with the same clip go to the GPU in one call while their pictures and modes
  // agree; a plain quad agrees with any (a rounded panel is corners of a picture around plain
  // fills, and each change of picture is a draw call the software rasteriser pays dearly for).
  const Image* batchImage = nullptr;
  bool batchAlphaOnly = false;
  Vec4 batchClip(0.f);
  for (const DrawQuad& quad : list.Quads()) {
    const Image* image = quad.image.get();
    const bool alphaOnly = image && quad.alphaOnlyImage;
    // With one clip, picture A, a plain quad and A again make one call; A, a plain quad and
    // picture B make two. A batch of plain quads can still take in its first picture, as none is
    // bound yet.
    const bool joins = interfaceBatch.empty() ||
                       (quad.clip == batchClip &&
                        (!image || !batchImage || (image == batchImage && alphaOnly == batchAlphaOnly)));
    if (!joins) {
      FlushInterface(batchImage, batchAlphaOnly, batchClip, screenSize);
      batchImage = nullptr;
    }
    // The first picture met becomes the batch's own. Plain quads already collected are not
    // affected, since their coordinates are marked.
    if (image && !batchImage) {
      batchImage = image;
      batchAlphaOnly = alphaOnly;
    }
    batchClip = quad.clip;
    constexpr float Plain = -2.f; // below any picture's coordinates: the shader leaves it untextured
    // Same order as the corners: bottom left, bottom right, top right, top left. The indices made
    // in ReserveInterface() rely on it.
    const std::array<Vec2, 4> uvs =
        image ? std::array<Vec2, 4>{quad.uvMin, Vec2(quad.uvMax.x, quad.uvMin.y), quad.uvMax,
                                    Vec2(quad.uvMin.x, quad.uvMax.y)}
              : std::array<Vec2, 4>{Vec2(Plain), Vec2(Plain), Vec2(Plain), Vec2(Plain)};
    for (int i = 0; i < 4; ++i)
      interfaceBatch.insert(interfaceBatch.end(), {quad.corners[i].x, quad.corners[i].y, uvs[i].x, uvs[i].y,
                                                   quad.color.r, quad.color.g, quad.color.b, quad.color.a});
  }
  // The loop draws a batch when the next quad does not fit, so the last one is still waiting here.
  FlushInterface(batchImage, batchAlphaOnly, batchClip, screenSize);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Reads the window's own framebuffer. When drawing goes to the multisampled one, the picture
// arrives there in ResolveScreen(), so call this after EndFrame() and before the window swaps.
// Leaves framebuffer 0 bound.
std::shared_ptr<Image> GraphicsDevice::ReadScreen(int width, int height) {
  auto image = std::make_shared<Image>(width, height);
  std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads from the bottom row up; images keep rows from the top.
  const size_t stride = static_cast<size_t>(width) * 4;
  auto& pixels = image->MutablePixels();
  // With a height of 3, image row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                pixels.data() + y * stride);
  return image;
}

// Copies a render target's picture back, rows from the top; null for an ordinary image. A target
// nobody has drawn into yet is made on the spot and reads as clear. The framebuffer in use is put
// back, so this can be called between draws.
std::shared_ptr<Image> GraphicsDevice::ReadTarget(const Image& target) {
  if (!target.IsRenderTarget())
    return nullptr;
  GpuTarget& gpu = TargetFor(target);
  auto image = std::make_shared<Image>(gpu.width, gpu.height);
  std::vector<uint8_t> rows(static_cast<size_t>(gpu.width) * static_cast<size_t>(gpu.height) * 4);
  GLint drawing = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
  glReadPixels(0, 0, gpu.width, gpu.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
  const size_t stride = static_cast<size_t>(gpu.width) * 4;
  auto& pixels = image->MutablePixels();
  for (int y = 0; y < gpu.height; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(gpu.height - 1 - y) * stride, stride,
                pixels.data() + y * stride);
  return image;
}

void GraphicsDevice::EndFrame() {
  // Before the fence below, so that waiting for a frame covers this copy too.
  ResolveScreen();
  for (auto it = meshes.begin(); it != meshes.end();) {
    // A copy last used in frame 100 goes at the end of frame 701, when the difference is 601.
    // Should its mesh be drawn again, MeshFor() makes a new one. erase() returns the next entry,
    // so the loop must not step as well.
    if (frame - it->second.lastFrame > UnusedFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures.begin(); it != textures.end();) {
    if (frame - it->second.lastFrame > UnusedFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = textures.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets.begin(); it != targets.end();) {
    // Unlike meshes and images, a target's picture lives on the GPU alone: once freed, it comes
    // back empty until something draws into it.
    if (frame - it->second.lastFrame > UnusedFrames) {
      glDeleteFramebuffers(1, &it->second.framebuffer);
      glDeleteTextures(1, &it->second.texture);
      glDeleteRenderbuffers(1, &it->second.depth);
      it = targets.erase(it);
    } else {
      ++it;
    }
  }
  // The fence of this frame, then a wait for the one the next frame's interface share last
  // belonged to. Without the wait nothing holds the CPU back where the swap does not (SDL's
  // offscreen driver), and the driver's queue of frames grows without end.
  constexpr size_t slots = FramesInFlight + 1;
  // If FramesInFlight were 2, there would be three slots: the end of frame 7 puts its fence in
  // slot 1 and waits on slot 2, set by frame 5. Frame 8 will write the share frame 5 used, which
  // the GPU must have finished reading.
  void*& current = fences[frame % slots];
  if (current)
    glDeleteSync(static_cast<GLsync>(current));
  current = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (void*& oldest = fences[(frame + 1) % slots]) {
    // The flush bit sends the queued commands on their way; a fence still sitting in an unsent
    // queue could not be reached.
    glClientWaitSync(static_cast<GLsync>(oldest), GL_SYNC_FLUSH_COMMANDS_BIT, FenceTimeoutNanoseconds);
    glDeleteSync(static_cast<GLsync>(oldest));
    oldest = nullptr;
  }
  // Comes after the fences, which need the number of the frame now ending. From here on uses are
  // stamped, and interface vertices placed, for the next frame, whose share starts empty.
  ++frame;
  interfaceUsed = 0;
  // The finished frame's totals are kept before the running counts start again from zero.
  lastDrawCalls = drawCalls;
  drawCalls = 0;
  lastTriangles = triangles;
  triangles = 0;
}

// Makes a vertex stream with one share for each fence slot, so the CPU fills one while the GPU may
// still read the others. A share of 4096 vertices takes 4096 × 32 = 131072 bytes. Replaces any
// earlier stream.
void GraphicsDevice::CreateInterfaceStream(size_t verticesPerFrame) {
  DeleteInterfaceStream();
  glBindVertexArray(interfaceVao);
  glGenBuffers(1, &interfaceVertices);
  glBindBuffer(GL_ARRAY_BUFFER, interfaceVertices);
  const auto bytes = static_cast<GLsizeiptr>(verticesPerFrame * (FramesInFlight + 1) * InterfaceVertexBytes);
  // With a lasting mapping FlushInterface() copies vertices straight into the buffer; without one
  // it sends them through glBufferSubData.
  if (PersistentBuffersOffered()) {
    glBufferStorage(GL_ARRAY_BUFFER, bytes, nullptr, PersistentWrite);
    interfaceMapped = static_cast<float*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, PersistentWrite));
  }
  if (!interfaceMapped)
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  constexpr auto stride = static_cast<GLsizei>(InterfaceVertexBytes);
  // Each pointer call records the buffer bound at that moment, so a new stream needs all three set
  // again, in the interface's vertex array.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  interfaceShare = verticesPerFrame;
  interfaceUsed = 0;
}

// Does nothing when there is no stream, as on the first call from CreateInterfaceStream().
void GraphicsDevice::DeleteInterfaceStream() {
  if (!interfaceVertices)
    return;
  if (interfaceMapped) {
    glBindBuffer(GL_ARRAY_BUFFER, interfaceVertices);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    // Null tells the next FlushInterface() to use glBufferSubData unless a new mapping is made.
    interfaceMapped = nullptr;
  }
  // Draws still queued on the old buffer keep it alive inside the driver until they are done.
  glDeleteBuffers(1, &interfaceVertices);
  interfaceVertices = 0;
}

// Finds room for a batch in this frame's share and returns its first vertex, counted from the
// start of the whole stream. Also sees that the index buffer covers the batch. The count must be a
// multiple of four, as quads are.
size_t GraphicsDevice::ReserveInterface(size_t vertices) {
  // With a share of 4096 and 4000 used, 200 more do not fit and the share becomes 8192. A batch of
  // 20000 would double it on to 32768. Batches drawn earlier this frame stay in the old buffer.
  if (interfaceUsed + vertices > interfaceShare) {
    // A fresh, larger stream: no frame in flight reads it yet, so all of it is free.
    size_t share = interfaceShare * 2;
    while (share < vertices)
      share *= 2;
    CreateInterfaceStream(share);
  }
  const size_t quads = vertices / 4;
  if (quads > interfaceQuadIndices) {
    // Every quad is the same two triangles; the vertex offset of each draw picks its corners.
    const size_t covered = std::max(quads, interfaceShare / 4);
    std::vector<uint32_t> indices;
    indices.reserve(covered * 6);
    for (uint32_t q = 0; q < covered; ++q) {
      const uint32_t first = q * 4;
      indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // Binding the array brings its index buffer with it, and glBufferData then fills that one.
    glBindVertexArray(interfaceVao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    interfaceQuadIndices = covered;
  }
  // With FramesInFlight at 2 and a share of 4096, frame 7 has slot 1; after 400 vertices used, the
  // next batch starts at 4096 + 400 = 4496.
  const size_t first = (frame % (FramesInFlight + 1)) * interfaceShare + interfaceUsed;
  interfaceUsed += vertices;
  return first;
}

// Takes effect when the screen is next bound. One, zero or less means plain drawing.
void GraphicsDevice::SetScreenSamples(int samples) { wantedSamples = std::max(1, samples); }

// The count really in use, which the driver's limit may hold below the one asked for. Before the
// window has been asked, windowSamples is negative, and the result is 1.
int GraphicsDevice::ScreenSamples() const {
  if (screen.framebuffer)
    return screen.samples;
  return std::max(1, windowSamples);
}

// Chooses where screen drawing goes: 0, the window itself, or a multisampled framebuffer of our
// own that ResolveScreen() copies to the window. Making one leaves it bound, so callers bind the
// result themselves.
uint32_t GraphicsDevice::ScreenFramebuffer(const Vec2& screenSize) {
  // GL_SAMPLES describes the framebuffer bound for drawing, so the window's is bound for the
  // question and the earlier one put back. Asked once, as the answer is kept.
  if (windowSamples < 0) {
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    windowSamples = samples;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  }
  const int width = std::max(1, static_cast<int>(std::lround(screenSize.x)));
  const int height = std::max(1, static_cast<int>(std::lround(screenSize.y)));
  // A window that already has enough samples is drawn into directly: wanting 4, a window with 4
  // needs no extra framebuffer and one with 0 does.
  const bool own = wantedSamples > 1 && windowSamples < wantedSamples;
  // Compares the count asked for, not the one granted. If 8 are wanted and the driver allows 4,
  // comparing the granted 4 with 8 would rebuild the framebuffer on each call.
  if (screen.framebuffer &&
      (!own || screen.width != width || screen.height != height || screen.requested != wantedSamples)) {
    glDeleteFramebuffers(1, &screen.framebuffer);
    glDeleteRenderbuffers(1, &screen.color);
    glDeleteRenderbuffers(1, &screen.depth);
    screen = {};
  }
  if (!own)
    return 0;
  if (!screen.framebuffer) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    screen.requested = wantedSamples;
    screen.samples = std::min(wantedSamples, static_cast<int>(most));
    // Multisampling is not to be had here. Setting the wish to 1 makes later calls return the
    // window early instead of asking again.
    if (screen.samples <= 1) {
      wantedSamples = 1;
      return 0;
    }
    screen.width = width;
    screen.height = height;
    glGenRenderbuffers(1, &screen.color);
    glBindRenderbuffer(GL_RENDERBUFFER, screen.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, screen.samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &screen.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, screen.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, screen.samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &screen.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screen.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screen.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Plain drawing then, for the rest of the device's life.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glDeleteFramebuffers(1, &screen.framebuffer);
      glDeleteRenderbuffers(1, &screen.color);
      glDeleteRenderbuffers(1, &screen.depth);
      screen = {};
      wantedSamples = 1;
      return 0;
    }
  }
  // Set each time the framebuffer is handed out for drawing, so a frame that never touches the
  // screen costs no copy.
  screenResolvePending = true;
  return screen.framebuffer;
}

// Averages the samples into the window's framebuffer. EndFrame() calls it once the screen's
// drawing is done; with plain drawing nothing is pending and it returns at once.
void GraphicsDevice::ResolveScreen() {
  if (!screenResolvePending || !screen.framebuffer)
    return;
  screenResolvePending = false;
  // Mesa's software rasteriser spends several milliseconds on this at 540 × 960 whatever the
  // sample count (a shader that averages the samples costs the same): the price of smooth edges there.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, screen.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Copying from a multisampled framebuffer to a plain one needs both rectangles the same size,
  // and GL merges the samples on the way. Depth stays behind, as the window needs just the colour.
  glBlitFramebuffer(0, 0, screen.width, screen.height, 0, 0, screen.width, screen.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  // Sets both the read and the draw side back to the window, so a ReadScreen() or a swap that
  // follows works on the finished picture.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace eng
