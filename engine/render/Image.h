#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Pixels kept on the CPU: RGBA, 8 bits a channel, rows from the top. The renderer uploads an image
// to the GPU on first use and again whenever its version changes (a font atlas that grew, a
// picture drawn at run time). Shared by handle between sprites, materials and interface images.
// A render target is the other kind: its pixels live only on the GPU, where a camera draws them
// each frame; anything that shows an image (an interface quad, a material) can show it the same way.
class Image {
public:
  Image(int width, int height);

  // An image a camera renders into (see RenderTexture); it keeps no CPU pixels.
  static std::shared_ptr<Image> MakeRenderTarget(int width, int height);
  bool IsRenderTarget() const { return renderTarget; }

  int Width() const { return width; }
  int Height() const { return height; }
  const std::vector<uint8_t>& Pixels() const { return pixels; }
  // Writable pixels; call Touch() after changing them so the GPU copy is refreshed.
  std::vector<uint8_t>& MutablePixels() { return pixels; }
  void Touch() { ++version; }
  uint64_t Version() const { return version; }
  // A process-unique id, stable for the image's life (the renderer's cache key).
  uint64_t Id() const { return id; }

  // Loads a PNG (or any format stb_image reads); null when it cannot be read.
  static std::shared_ptr<Image> Load(const std::string& file);
  // Writes the pixels as a PNG file; false when it cannot be written (or there are no CPU pixels).
  bool SavePng(const std::string& file) const;

private:
  Image(int width, int height, bool renderTarget);

  int width;
  int height;
  std::vector<uint8_t> pixels;
  uint64_t version = 1;
  uint64_t id;
  bool renderTarget = false;
};

} // namespace eng
