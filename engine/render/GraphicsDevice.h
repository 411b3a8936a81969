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
  bool Ready() const { return meshProgram != 0; }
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

  // Ends a frame: GPU copies nothing drew for a while are freed.
  void EndFrame();
  // Draw calls of the last finished frame (statistics).
  int DrawCalls() const { return lastDrawCalls; }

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

  const GpuMesh& MeshFor(const Mesh& mesh);
  // Binds an image to texture unit 0; returns whether its rows must be read upside down (CPU
  // images keep rows from the top, GPU-drawn ones from the bottom).
  bool BindImage(const Image& image);
  GpuTarget& TargetFor(const Image& image);
  void FlushInterface(const Image* image, bool alphaOnly, const Vec4& clip, const Vec2& screenSize);
  int Uniform(uint32_t program, const char* name);

  uint32_t meshProgram = 0;
  uint32_t interfaceProgram = 0;
  uint32_t interfaceVao = 0, interfaceVertices = 0, interfaceIndices = 0;
  std::vector<float> interfaceBatch;                 // x, y, u, v, r, g, b, a per vertex
  std::unordered_map<uint64_t, GpuMesh> meshes;      // by Mesh::Id
  std::unordered_map<uint64_t, GpuTexture> textures; // by Image::Id
  std::unordered_map<uint64_t, GpuTarget> targets;   // by Image::Id of a render target
  std::unordered_map<std::string, int> uniforms;     // "program:name" → location, looked up once
  uint64_t frame = 1;
  int drawCalls = 0;     // so far this frame
  int lastDrawCalls = 0; // in the last finished frame
  Vec2 boundSize{0.f};   // pixels of the bound target
};

} // namespace eng
