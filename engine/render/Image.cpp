/*
 * Creates CPU pixel buffers or GPU-only render targets and reads and writes image files through
 * stb, with both constructors taking ids from one atomic counter so that images made on different
 * threads still differ.
 */
#include "engine/render/Image.h"

#include <atomic>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace eng {

namespace {
std::atomic<uint64_t> nextImageId{1};
}

Image::Image(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0),
      id(nextImageId++) {}

Image::Image(int width, int height, bool renderTarget)
    : width(width), height(height), id(nextImageId++), renderTarget(renderTarget) {}

std::shared_ptr<Image> Image::MakeRenderTarget(int width, int height) {
  return std::shared_ptr<Image>(new Image(width, height, true));
}

std::shared_ptr<Image> Image::Load(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  // The last argument forces four channels whatever the file holds, so the copy below can count on
  // w × h × 4 bytes.
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data)
    return nullptr;
  auto image = std::make_shared<Image>(w, h);
  std::copy(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4, image->MutablePixels().begin());
  stbi_image_free(data);
  return image;
}

bool Image::SavePng(const std::string& file) const {
  // The size test catches pixels resized through MutablePixels, which the writer could otherwise
  // read past.
  if (renderTarget || width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 4)
    return false;
  return stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

} // namespace eng
