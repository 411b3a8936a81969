#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// The longshot binary run as a player would run it, with its output collected.
struct Process {
  pid_t pid = 0;
  int output = -1;   // read end of stdout + stderr
  std::string early; // what ReadUntil has read so far

  explicit Process(std::vector<std::string> args) {
    args.insert(args.begin(), LONGSHOT_BINARY);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& arg : args)
      argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    output = pipeFds[0];
  }

  // Reads until the output holds a marker (true) or the output ends (false). A signal sent before
  // the game has installed its handlers would kill it the default way, whatever the game does.
  bool ReadUntil(const std::string& marker) {
    char buffer[4096];
    ssize_t got = 0;
    while (early.find(marker) == std::string::npos) {
      if ((got = ::read(output, buffer, sizeof buffer)) <= 0)
        return false;
      early.append(buffer, static_cast<size_t>(got));
    }
    return true;
  }

  // Waits for the end; returns the exit code (or 128 + signal) and everything it printed.
  std::pair<int, std::string> Finish() {
    std::string text = early;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(output, buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<size_t>(got));
    ::close(output);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return {code, text};
  }
};

class HeadlessHostTest : public ::testing::Test {
protected:
  void SetUp() override {
    data = std::filesystem::temp_directory_path() / ("longshot-host-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
  }
  void TearDown() override { std::filesystem::remove_all(data); }
  std::filesystem::path data;
};

TEST_F(HeadlessHostTest, RunsTheStartUpChainAndLogsEverySceneLoad) {
  Process game({"--headless", "--frames", "200", "--data-dir", data.string(), "--seed", "3"});
  auto [code, output] = game.Finish();
  EXPECT_EQ(code, 0) << output;
  const auto splash = output.find("Loaded scene ZK_Splash");
  const auto init = output.find("Loaded scene ZK_Initialize");
  const auto agreement = output.find("Loaded scene Agreement");
  ASSERT_NE(splash, std::string::npos) << output;
  ASSERT_NE(init, std::string::npos) << output;
  ASSERT_NE(agreement, std::string::npos) << output;
  EXPECT_LT(splash, init);
  EXPECT_LT(init, agreement);
  EXPECT_TRUE(std::filesystem::is_directory(data / "Saves")) << "the profile made its save folder";
}

TEST_F(HeadlessHostTest, SigtermQuitsInOrder) {
  Process game({"--headless", "--data-dir", data.string()});
  // Running frames by the time the first scene has loaded, long after the handlers went in.
  ASSERT_TRUE(game.ReadUntil("Loaded scene")) << game.early;
  ASSERT_EQ(::kill(game.pid, SIGTERM), 0);
  auto [code, output] = game.Finish();
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("quit after"), std::string::npos) << output;
}

TEST_F(HeadlessHostTest, AnUnknownFlagIsRefused) {
  Process game({"--headless", "--no-such-flag"});
  auto [code, output] = game.Finish();
  EXPECT_NE(code, 0);
  EXPECT_NE(output.find("no-such-flag"), std::string::npos) << output;
}

// A copy of the game's resource folder with one file replaced.
std::filesystem::path AssetsWith(const std::filesystem::path& into, const std::string& file,
                                 const std::string& text) {
  std::filesystem::create_directories(into);
  std::filesystem::copy(LONGSHOT_ASSETS_DIR, into, std::filesystem::copy_options::recursive);
  std::ofstream(into / file, std::ios::trunc) << text;
  return into;
}

struct BrokenFile {
  const char* what;
  const char* file; // in the resource folder
  const char* text;
  const char* names;  // the resource path the messages must name
  const char* reason; // some words of the reason, logged once
};

void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.what; }

class BrokenContentTest : public HeadlessHostTest, public ::testing::WithParamInterface<BrokenFile> {};

// The splash loads fine; the file breaks only once the game is running, where a failed load used to
// leave the run on a screen that never ends and exit 0.
TEST_P(BrokenContentTest, MetAfterStartUpEndsTheRunNonZeroNamingTheFile) {
  const BrokenFile& c = GetParam();
  const auto assets = AssetsWith(data / "assets", c.file, c.text);
  Process game({"--headless", "--frames", "300", "--data-dir", (data / "save").string(), "--assets",
                assets.string(), "--seed", "3"});
  auto [code, output] = game.Finish();
  EXPECT_EQ(code, 1) << output;
  EXPECT_NE(output.find("[error] stopping the run: " + std::string(c.names) + " is broken\n"),
            std::string::npos)
      << output;
  // The reason itself, once, on one line that names the file.
  const auto reason = output.find(c.reason);
  ASSERT_NE(reason, std::string::npos) << output;
  EXPECT_EQ(output.find(c.reason, reason + 1), std::string::npos) << "logged once\n" << output;
  const auto lineStart = output.rfind('\n', reason) + 1;
  EXPECT_NE(output.substr(lineStart, reason - lineStart).find(c.names), std::string::npos) << output;
  EXPECT_EQ(output.find("Cant find data"), std::string::npos) << "a file that is there is not missing\n"
                                                              << output;
  EXPECT_NE(output.find("quit after"), std::string::npos) << "an orderly end\n" << output;
}

// In a window the player is not left with a window that vanishes: the error screen names the file
// and the place in it and stays until the window is closed (here: until the last frame of a
// screenshot run, drawn offscreen), and the run still ends non-zero.
TEST_P(BrokenContentTest, MetInAWindowShowsTheErrorScreenUntilTheEnd) {
  const BrokenFile& c = GetParam();
  const auto assets = AssetsWith(data / "assets", c.file, c.text);
  const auto png = data / "error.png";
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Process game({"--screenshot", png.string(), "--frames", "400", "--window", "540x960", "--data-dir",
                (data / "save").string(), "--assets", assets.string(), "--seed", "3"});
  auto [code, output] = game.Finish();
  EXPECT_EQ(code, 1) << output;
  EXPECT_NE(output.find("[error] stopping the run: " + std::string(c.names) + " is broken\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("showing the error screen"), std::string::npos) << output;
  EXPECT_NE(output.find("screenshot of frame 400"), std::string::npos) << "it ran on to the end\n" << output;

  auto picture = eng::Image::Load(png.string());
  ASSERT_NE(picture, nullptr) << output;
  ASSERT_EQ(picture->Width(), 540);
  // Mostly the screen's dark backdrop; the file's line in yellow and the title in white on it; none
  // of the start-up sky the game stopped on.
  int backdrop = 0, yellow = 0, white = 0, sky = 0, samples = 0;
  for (int y = 0; y < picture->Height(); y += 2)
    for (int x = 0; x < picture->Width(); x += 2) {
      const uint8_t* p = &picture->Pixels()[(static_cast<size_t>(y) * picture->Width() + x) * 4];
      const int r = p[0], g = p[1], b = p[2];
      ++samples;
      backdrop += (std::abs(r - 0x26) <= 2 && std::abs(g - 0x32) <= 2 && std::abs(b - 0x38) <= 2) ? 1 : 0;
      yellow += (r > 200 && g > 170 && b < 120) ? 1 : 0;
      white += (r > 240 && g > 240 && b > 240) ? 1 : 0;
      sky += (b > 200 && r < 160 && g > 150) ? 1 : 0;
    }
  EXPECT_GT(backdrop, samples * 3 / 4);
  EXPECT_GT(yellow, 100) << "the file's name";
  EXPECT_GT(white, 100) << "the title";
  EXPECT_EQ(sky, 0);
}

// The error screen comes in like any other screen: the last frame of the game it stopped (the
// splash's sky, as the broken scene is met on the first frame) lies whole over the first frame of
// the new screen, half way 0.15 s in, and is gone at 0.3 s.
TEST_F(HeadlessHostTest, InAWindowTheNextScreenFadesInOverTheLastFrame) {
  const auto assets = AssetsWith(data / "assets", "Scenes/ZK_Initialize.json",
                                 R"({"objects": [{"name": "Broken", "colour": "red"}]})");
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  struct Moment {
    int frames;
    int r, g, b; // the top-left corner
  };
  const int sky[3] = {0x4F, 0xC3, 0xF7}, backdrop[3] = {0x26, 0x32, 0x38};
  const Moment moments[] = {
      {2, sky[0], sky[1], sky[2]},
      {2 + 9, (sky[0] + backdrop[0]) / 2, (sky[1] + backdrop[1]) / 2, (sky[2] + backdrop[2]) / 2},
      {2 + 18, backdrop[0], backdrop[1], backdrop[2]},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.frames);
    const auto png = data / ("fade" + std::to_string(m.frames) + ".png");
    Process game({"--screenshot", png.string(), "--frames", std::to_string(m.frames), "--window", "108x192",
                  "--data-dir", (data / "save").string(), "--assets", assets.string(), "--seed", "3"});
    auto [code, output] = game.Finish();
    EXPECT_EQ(code, 1) << output;
    auto picture = eng::Image::Load(png.string());
    ASSERT_NE(picture, nullptr) << output;
    const uint8_t* corner = &picture->Pixels()[0];
    EXPECT_NEAR(corner[0], m.r, 3);
    EXPECT_NEAR(corner[1], m.g, 3);
    EXPECT_NEAR(corner[2], m.b, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContentTest,
    ::testing::Values(BrokenFile{"SceneWithANumberTooLargeForADouble", "Scenes/ZK_Initialize.json",
                                 R"({"objects": [{"name": "Broken", "position": [1e400, 0, 0]}]})",
                                 "Scenes/ZK_Initialize", "number overflow parsing '1e400'"},
                      BrokenFile{"SceneWithAnUnknownMember", "Scenes/ZK_Initialize.json",
                                 R"({"objects": [{"name": "Broken", "colour": "red"}]})",
                                 "Scenes/ZK_Initialize", "Broken: colour: unknown member"},
                      BrokenFile{"DataAssetWithAWrongType", "Data/Settings.json",
                                 R"({"type": "Settings", "_isDebug": "yes"})", "Data/Settings",
                                 "Settings._isDebug: expected true or false"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.what); });

TEST_F(HeadlessHostTest, ANumberOutsideItsRangeIsRefusedNotClampedInOneShortLine) {
  const std::string huge = "1" + std::string(400, '0');
  const std::pair<std::string, std::string> refused[] = {
      {"--seed", "-1"},        {"--seed", "18446744073709551616"},
      {"--seed", huge},        {"--seed", "7x"},
      {"--seed", "0x10"},      {"--frames", "1e308"},
      {"--frames", "-1"},      {"--frames", "2147483648"},
      {"--autoplay", "1e400"}, {"--autoplay", "-3"},
  };
  for (const auto& [flag, value] : refused) {
    Process game({"--headless", "--frames", "1", "--data-dir", data.string(), flag, value});
    auto [code, output] = game.Finish();
    EXPECT_NE(code, 0) << flag << " " << value;
    const auto says = output.find("is not a whole number from 0 to ");
    ASSERT_NE(says, std::string::npos) << output;
    EXPECT_LT(output.find('\n'), 160u) << "one short line\n" << output;
    EXPECT_EQ(output.find(std::string(100, '0')), std::string::npos) << output;
  }
  Process largest(
      {"--headless", "--frames", "1", "--data-dir", data.string(), "--seed", "18446744073709551615"});
  auto [code, output] = largest.Finish();
  EXPECT_EQ(code, 0) << output;
}

TEST_F(HeadlessHostTest, AResourceFolderThatIsAFileIsCalledSo) {
  std::filesystem::create_directories(data);
  std::ofstream(data / "assets") << "not a folder";
  Process game(
      {"--headless", "--frames", "1", "--data-dir", data.string(), "--assets", (data / "assets").string()});
  auto [code, output] = game.Finish();
  EXPECT_EQ(code, 1);
  EXPECT_NE(output.find((data / "assets").string() + " is not a folder"), std::string::npos) << output;
}

// The built-in player's copy of the save lives in TMPDIR; each test points TMPDIR at a folder of
// its own to see that nothing stays behind.
class AutoplayCopyTest : public HeadlessHostTest {
protected:
  void SetUp() override {
    HeadlessHostTest::SetUp();
    temp = data.string() + "-tmp";
    std::filesystem::create_directories(temp);
    ::setenv("TMPDIR", temp.c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TMPDIR");
    std::filesystem::remove_all(temp);
    HeadlessHostTest::TearDown();
  }
  bool TempIsEmpty() const { return std::filesystem::is_empty(temp); }
  std::filesystem::path temp;
};

TEST_F(AutoplayCopyTest, AnInterruptedPlayerPrintsItsSummaryExitsNonZeroAndRemovesItsCopy) {
  for (int signal : {SIGINT, SIGTERM}) {
    Process game({"--headless", "--autoplay", "1000", "--seed", "7", "--data-dir", data.string()});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_FALSE(TempIsEmpty()) << "the copy is made in TMPDIR";
    ASSERT_EQ(::kill(game.pid, signal), 0);
    auto [code, output] = game.Finish();
    EXPECT_EQ(code, 1) << output;
    EXPECT_NE(output.find("{\"summary\": true, \"runs\": "), std::string::npos) << output;
    EXPECT_TRUE(TempIsEmpty()) << "signal " << signal;
  }
}

TEST_F(AutoplayCopyTest, ATempFolderThatIsNotThereIsRefusedInALine) {
  ::setenv("TMPDIR", (temp / "missing").c_str(), 1);
  Process game({"--headless", "--autoplay", "1", "--seed", "7", "--data-dir", data.string()});
  auto [code, output] = game.Finish();
  EXPECT_EQ(code, 1);
  EXPECT_NE(output.find("longshot: no temporary folder: "), std::string::npos) << output;
}

TEST_F(AutoplayCopyTest, ACopyThatFailsIsRemoved) {
  std::filesystem::create_directories(data / "Saves");
  ASSERT_EQ(::mkfifo((data / "Saves" / "pipe").c_str(), 0600),
            0); // a save folder entry that cannot be copied
  Process game({"--headless", "--autoplay", "1", "--seed", "7", "--data-dir", data.string()});
  auto [code, output] = game.Finish();
  EXPECT_EQ(code, 1);
  EXPECT_NE(output.find("cannot copy the save from " + data.string()), std::string::npos) << output;
  EXPECT_TRUE(TempIsEmpty());
}

} // namespace
