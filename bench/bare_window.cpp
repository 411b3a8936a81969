// The floor for the game's windowed memory: SDL2 and an OpenGL context opened the way the game
// opens its window (540 × 960, 3.3 core, high-DPI allowed, no vsync), with the four-sample buffer
// the game draws into: the window's own where the driver offers one, else a buffer of the
// program's own resolved into the window each frame. SDL's offscreen driver grants a multisampled
// window yet draws it with one sample, so there, as in the game, the window is plain and the
// buffer is the program's. It clears frame after frame and does nothing else. Hidden and on the
// offscreen driver without a desktop, as the game's screenshot runs are.
//
//   bare_window [frames]   (3000 unless given)

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: no video: %s\n", SDL_GetError());
    return 2;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool offscreen = driver == "offscreen" || driver == "dummy";
  SDL_GL_LoadLibrary(nullptr);
  constexpr int Width = 540;
  constexpr int Height = 960;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  const std::vector<int> sampleTries = offscreen ? std::vector<int>{0} : std::vector<int>{4, 0};
  for (const int samples : sampleTries) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!window)
      continue;
    context = SDL_GL_CreateContext(window);
    if (context)
      break;
    SDL_DestroyWindow(window);
    window = nullptr;
  }
  if (!context) {
    std::fprintf(stderr, "bare_window: no OpenGL 3.3 context: %s\n", SDL_GetError());
    return 2;
  }
  SDL_GL_SetSwapInterval(0);
  GLint windowSamples = 0;
  glGetIntegerv(GL_SAMPLES, &windowSamples);
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  const int samples = std::min(4, static_cast<int>(most));
  GLuint framebuffer = 0;
  GLuint buffers[2] = {0, 0};
  if (windowSamples < 4 && samples > 1) {
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, Width, Height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, Width, Height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
  }
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glClearColor(0.5f, 0.7f, 0.9f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (framebuffer) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, Width, Height, 0, 0, Width, Height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    SDL_GL_SwapWindow(window);
  }
  // One pixel back, so the last clear is done before the figures are read.
  unsigned char pixel[4];
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  std::printf("bare_window: %d frames on the %s driver, %d samples (%s), last pixel %d %d %d\n", frames,
              driver.c_str(), framebuffer ? samples : static_cast<int>(windowSamples),
              framebuffer ? "own buffer" : "window", pixel[0], pixel[1], pixel[2]);
  if (framebuffer) {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(2, buffers);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
