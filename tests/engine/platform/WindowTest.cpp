// The desktop window's event pump as the player meets it: SDL events pushed into the real event
// path (SDL's offscreen driver when there is no display), and the X server dropping the window.

#include "../EngineTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/platform/DisplayServer.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace eng;
using namespace enginetest;

namespace {

constexpr int Width = 108;
constexpr int Height = 192;

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event Button(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event Motion(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

class WindowTest : public EngineTest {
protected:
  // A shown window: SDL applies a full-screen request only to a visible one.
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window = new eng::Window;
    WindowOptions options;
    options.width = Width;
    options.height = Height;
    options.vsync = false;
    options.resizable = false;
    if (!window->Open(options, why)) {
      delete window;
      window = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete window;
    window = nullptr;
  }
  void SetUp() override {
    if (!window)
      GTEST_SKIP() << "no window can be opened here: " << why;
    EngineTest::SetUp();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Input::Reset();
  }
  void TearDown() override {
    if (!window)
      return;
    Input::Reset();
    EngineTest::TearDown();
  }
  // One pump and one frame: what the application loop does.
  static bool PumpAndStep() {
    const bool open = window->PumpEvents();
    Engine::Step(1.0 / 60);
    return open;
  }

  static inline eng::Window* window = nullptr;
  static inline std::string why;
};

TEST_F(WindowTest, AFrameHandsOverEveryPointerEventInOrderAtItsOwnPosition) {
  // A quick flick: down, two motions and up all inside one frame.
  Push(Button(SDL_MOUSEBUTTONDOWN, 10, 30));
  Push(Motion(20, 60));
  Push(Motion(30, 90));
  Push(Button(SDL_MOUSEBUTTONUP, 30, 100));
  ASSERT_TRUE(PumpAndStep());
  using K = PointerInput::Kind;
  const std::vector<PointerInput>& events = Input::PointerEvents();
  ASSERT_EQ(events.size(), 4u);
  const std::pair<K, Vec2> expected[] = {{K::Down, {10, Height - 30}},
                                         {K::Move, {20, Height - 60}},
                                         {K::Move, {30, Height - 90}},
                                         {K::Up, {30, Height - 100}}};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, expected[i].first) << i;
    EXPECT_EQ(events[i].position, expected[i].second) << i;
  }
  // The per-frame summary still reads the tap.
  EXPECT_TRUE(Input::PointerPressed());
  EXPECT_TRUE(Input::PointerReleased());
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_EQ(Input::PointerPosition(), Vec2(30, Height - 100));

  ASSERT_TRUE(PumpAndStep());
  EXPECT_TRUE(Input::PointerEvents().empty()) << "a frame's events are its own";
}

TEST_F(WindowTest, LosingFocusHidingOrShowingLetsGoOfAHeldPointer) {
  const std::pair<const char*, SDL_WindowEventID> cases[] = {{"focus lost", SDL_WINDOWEVENT_FOCUS_LOST},
                                                             {"hidden", SDL_WINDOWEVENT_HIDDEN},
                                                             {"shown", SDL_WINDOWEVENT_SHOWN},
                                                             {"minimised", SDL_WINDOWEVENT_MINIMIZED}};
  for (const auto& [name, id] : cases) {
    SCOPED_TRACE(name);
    Input::Reset();
    Push(Button(SDL_MOUSEBUTTONDOWN, 50, 50));
    ASSERT_TRUE(PumpAndStep());
    ASSERT_TRUE(Input::PointerHeld());
    // The button comes up while the window cannot see it: no up event ever arrives.
    Push(WindowEvent(id));
    ASSERT_TRUE(PumpAndStep());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_TRUE(Input::PointerCancelled());
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_EQ(Input::PointerEvents()[0].kind, PointerInput::Kind::Cancel);
    // The bare pointer moving afterwards is hover, not a drag.
    Push(Motion(80, 20));
    ASSERT_TRUE(PumpAndStep());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FALSE(Input::PointerReleased());
    // Focus coming back pauses nothing twice and leaves no press behind.
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_TRUE(PumpAndStep());
  }
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_TRUE(PumpAndStep());
  EXPECT_TRUE(Input::PointerEvents().empty()) << "nothing held, nothing to cancel";
}

TEST_F(WindowTest, AFullScreenRequestNobodyCarriesOutKeepsTheRealDrawableSize) {
  ASSERT_EQ(window->DrawableSize(), Vec2(Width, Height));
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  Push(f11);
  ASSERT_TRUE(PumpAndStep());
  EXPECT_TRUE(window->Fullscreen());
  // The offscreen surface (like a window on an X server without a window manager) keeps its size.
  EXPECT_EQ(window->DrawableSize(), Vec2(Width, Height));
  EXPECT_EQ(Input::ScreenSize(), Vec2(Width, Height)) << "the game draws at what the window has";
  // Pointer positions still count from the bottom of the real drawable.
  Push(Button(SDL_MOUSEBUTTONDOWN, 10, 30));
  ASSERT_TRUE(PumpAndStep());
  EXPECT_EQ(Input::PointerPosition(), Vec2(10, Height - 30));
  window->ToggleFullscreen();
  EXPECT_EQ(Input::ScreenSize(), Vec2(Width, Height));
}

TEST_F(WindowTest, QuitAndCloseEndThePumpLikeAClose) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  for (const SDL_Event& event : {quit, WindowEvent(SDL_WINDOWEVENT_CLOSE)}) {
    SCOPED_TRACE(event.type);
    Push(event);
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->PumpEvents()) << "the request was handled once";
  }
}

// A program run beside the test; killed when the test ends.
struct Spawned {
  pid_t pid = 0;
  explicit Spawned(std::vector<std::string> args, int outputFd = -1) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0)
      posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Nothing else of ours: a pipe the test framework reads must not stay open in a server.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
      pid = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  int Wait() {
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
      pid = 0;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return -1;
  }
  ~Spawned() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

bool OnPath(const char* program) {
  const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// An X server of its own, so the test needs no desktop and kills nothing of the player's.
std::string StartServer(std::unique_ptr<Spawned>& server) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0)
    return {};
  server = std::make_unique<Spawned>(
      std::vector<std::string>{"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"},
      pipeFds[1]);
  ::close(pipeFds[1]);
  std::string number;
  char c = 0;
  while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
    number += c;
  ::close(pipeFds[0]);
  return number.empty() ? std::string() : ":" + number;
}

// The child of the death test: a window on a fresh X server, killed by xkill. The exit code says
// how far it got; Xlib's own handling would end the process with 1 inside the pump.
int OpenAndKill() {
  static std::unique_ptr<Spawned> server;
  const std::string display = StartServer(server);
  if (display.empty())
    return 10;
  // Xlib's own handling exits from inside the pump; the server goes with the process either way.
  std::atexit([] { server.reset(); });
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  eng::Window killed;
  WindowOptions options;
  options.width = Width;
  options.height = Height;
  options.vsync = false;
  std::string error;
  if (!killed.Open(options, error))
    return 20;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info);
  Spawned xkill({"xkill", "-display", display, "-id", std::to_string(info.info.x11.window)});
  xkill.Wait();
  bool open = true;
  for (int i = 0; i < 300 && open; ++i) {
    open = killed.PumpEvents();
    killed.Present();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (open)
    return 21;
  if (!display_server::ConnectionLost())
    return 22;
  killed.Close(); // must return, not wait on the dead server
  return 0;
}

TEST(WindowKillTest, AnXKillEndsThePumpLikeACloseInsteadOfEndingTheProcess) {
  if (!OnPath("Xvfb") || !OnPath("xkill"))
    GTEST_SKIP() << "needs Xvfb and xkill";
  // A fresh process: this one's SDL may already be on another video driver, and a dead X
  // connection must not stay behind in it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(OpenAndKill()), ::testing::ExitedWithCode(0), "");
}

} // namespace
