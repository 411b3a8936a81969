#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class DrawList;
class Image;
class Mesh;
class RenderQueue;
struct CameraView;

// The light and air of the scene as the shaders take them, gathered once per frame.
struct SceneLighting {
  Vec3 lightDirection{0.f, -1.f, 0.f};  // where the light travels
  Color lightColor{0.f, 0.f, 0.f, 1.f}; // black: no light in the scene
  Color ambient{0.42f, 0.45f, 0.52f, 1.f};
  bool fog = false;
  Color fogColor;
  float fogStart = 0.f;
  float fogEnd = 300.f;
};

// The OpenGL 3.3 core side of drawing: the shader programs, GPU copies of meshes and images, the
// render targets of render textures, and the calls that draw a camera's queue and the interface.
// Needs the GL context current on the calling thread for its whole life.
class GraphicsDevice {
public:
  GraphicsDevice();
  ~GraphicsDevice();
  GraphicsDevice(const GraphicsDevice&) = delete;
  GraphicsDevice& operator=(const GraphicsDevice&) = delete;

  // Compiles the shaders; false with the reason when the context cannot run them.
  bool Initialise(std::string& error);
  bool Ready() const { return meshShaders[0].program != 0; }
  // The renderer and version text of the context ("llvmpipe ..., 4.5 (Core Profile) Mesa ...").
  std::string Description() const;

  // Where the next draws go: the screen (target null) or a render texture's image, and the
  // rectangle of it in pixels (x, y, width, height from the bottom left).
  void BindTarget(const Image* target, const Vec2& screenSize, const Vec4& pixelRect);
  // Clears the bound rectangle: colour and depth, or depth alone.
  void Clear(bool colour, const Color& color);

  // Draws a camera's queue: opaque items, then transparent ones, in the queue's order.
  void DrawQueue(const RenderQueue& queue, const CameraView& view, const SceneLighting& lighting);
  // Draws the interface over the whole screen, in list order, clipped per quad.
  void DrawInterface(const DrawList& list, const Vec2& screenSize);

  // The pixels of the screen's bottom-left width × height, or of a render target, rows from the
  // top as every Image keeps them.
  std::shared_ptr<Image> ReadScreen(int width, int height);
  std::shared_ptr<Image> ReadTarget(const Image& target);

  // Ends a frame: the screen picture is resolved for the swap and the read, GPU copies nothing
  // drew for a while are freed, and the CPU waits until the driver has finished the frame before
  // last, so it never runs more than two frames ahead.
  void EndFrame();
  // Draw calls of the last finished frame (statistics).
  int DrawCalls() const { return lastDrawCalls; }
  // Triangles the last finished frame's meshes handed to the driver (statistics).
  size_t Triangles() const { return lastTriangles; }

  // Samples per pixel the screen is drawn with: 4 unless set lower (1 is plain drawing). When the
  // window's own buffer has fewer, the screen is drawn into a multisampled buffer of the device's
  // and resolved at the end of the frame, so an offscreen screenshot shows the same edges as a window.
  void SetScreenSamples(int samples);
  // What the last frame drew with: the window's own samples or the device's buffer's (1: none).
  int ScreenSamples() const;
  // Frames the driver may still be working on when a new one starts.
  static constexpr int FramesInFlight = 2;

private:
  struct GpuMesh {
    uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0;
    uint64_t version = 0;
    int indexCount = 0;
    uint64_t lastFrame = 0;
  };
  struct GpuTexture {
    uint32_t texture = 0;
    uint64_t version = 0;
    uint64_t lastFrame = 0;
  };
  struct GpuTarget {
    uint32_t framebuffer = 0, texture = 0, depth = 0;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
  };
  // The multisampled stand-in for the window's buffer.
  struct ScreenBuffer {
    uint32_t framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    int requested = 0; // the samples asked for when it was made (more than GL may give)
  };

  const GpuMesh& MeshFor(const Mesh& mesh);
  // Binds an image to texture unit 0; returns whether its rows must be read upside down (CPU
  // images keep rows from the top, GPU-drawn ones from the bottom).
  bool BindImage(const Image& image);
  GpuTarget& TargetFor(const Image& image);
  void FlushInterface(const Image* image, bool alphaOnly, const Vec4& clip, const Vec2& screenSize);
  // Room for this many interface vertices in the current frame's share of the stream, and quad
  // indices for them; returns the first vertex the batch may write.
  size_t ReserveInterface(size_t vertices);
  void CreateInterfaceStream(size_t verticesPerFrame);
  void DeleteInterfaceStream();
  // The framebuffer that stands for the screen this frame (0, or the multisampled one at size).
  uint32_t ScreenFramebuffer(const Vec2& screenSize);
  void ResolveScreen();
  int Uniform(uint32_t program, const char* name);

  // One linked mesh program per variant, with the places of its uniforms.
  struct MeshShader {
    uint32_t program = 0;
    int model = -1, view = -1, projection = -1, normalMatrix = -1, color = -1, lit = -1;
    int lightDirection = -1, lightColor = -1, ambient = -1, fog = -1, fogRange = -1, fogColor = -1;
    int additive = -1, flipV = -1;
  };
  static constexpr int MeshTextured = 1;
  static constexpr int MeshTwoSided = 2; // lit on both faces
  static constexpr int MeshShaderVariants = 4;
  MeshShader meshShaders[MeshShaderVariants];
  bool meshShaderFailed[MeshShaderVariants] = {};
  bool LinkMeshShader(int variant, std::string& error);
  uint32_t interfaceProgram = 0;
  uint32_t interfaceVao = 0, interfaceVertices = 0, interfaceIndices = 0;
  std::vector<float> interfaceBatch; // x, y, u, v, r, g, b, a per vertex
  // The interface streams through one vertex buffer split into a share per frame in flight; a
  // share is written only after the fence of the frame that last used it has passed, so the
  // driver never has to copy or orphan it.
  float* interfaceMapped = nullptr;      // the persistently mapped stream, or null where GL cannot
  size_t interfaceShare = 0;             // vertices per frame's share
  size_t interfaceUsed = 0;              // vertices written into this frame's share so far
  size_t interfaceQuadIndices = 0;       // quads the index buffer covers
  void* fences[FramesInFlight + 1] = {}; // GLsync of each recent frame, by frame % count
  ScreenBuffer screen;
  int wantedSamples = 4;
  int windowSamples = -1; // samples of the window's own buffer, read once
  bool screenResolvePending = false;
  std::unordered_map<uint64_t, GpuMesh> meshes;      // by Mesh::Id
  std::unordered_map<uint64_t, GpuTexture> textures; // by Image::Id
  std::unordered_map<uint64_t, GpuTarget> targets;   // by Image::Id of a render target
  std::unordered_map<std::string, int> uniforms;     // "program:name" → location, looked up once
  uint64_t frame = 1;
  int drawCalls = 0;     // so far this frame
  int lastDrawCalls = 0; // in the last finished frame
  size_t triangles = 0;  // of meshes so far this frame
  size_t lastTriangles = 0;
  Vec2 boundSize{0.f}; // pixels of the bound target
};

} // namespace eng
