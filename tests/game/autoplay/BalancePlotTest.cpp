// The balance picture: the plot script turns a session into a PNG, and a program that is not
// there is one clear failure, never a hang or a shell.

#include "game/autoplay/Balance.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class BalancePlotTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("longshot-plot-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Whether a file starts with the PNG signature.
  static bool IsPng(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    char head[8] = {};
    file.read(head, sizeof head);
    return file && std::string(head, sizeof head) == "\x89PNG\r\n\x1a\n";
  }

  fs::path folder;
};

TEST_F(BalancePlotTest, TheScriptDrawsATinyTableIntoAPng) {
  const std::string python = Balance::PlotPython();
  if (python.empty())
    GTEST_SKIP() << "no python3 with matplotlib";
  const fs::path script = Balance::PlotScript();
  ASSERT_FALSE(script.empty());
  const fs::path csv = folder / "tiny.csv";
  std::ofstream(csv) << "run,distance,wallet,kids,upgrades\n1,1500,300,0,1\n2,2500,120,1,2\n";
  const fs::path png = folder / "tiny.png";
  std::string error;
  EXPECT_EQ(Balance::RunProgram({python, script.string(), csv.string(), png.string()}, error), 0) << error;
  EXPECT_TRUE(IsPng(png));

  // A broken table is refused with an exit code, and no picture.
  std::ofstream(folder / "broken.csv") << "run,distance\n1,far\n";
  EXPECT_NE(Balance::RunProgram(
                {python, script.string(), (folder / "broken.csv").string(), (folder / "broken.png").string()},
                error, true),
            0);
  EXPECT_FALSE(fs::exists(folder / "broken.png"));
}

TEST_F(BalancePlotTest, ASessionIsPlottedThroughATableTheGameWrites) {
  if (Balance::PlotPython().empty())
    GTEST_SKIP() << "no python3 with matplotlib";
  std::vector<AutoPlayer::RunResult> runs(12);
  for (size_t i = 0; i < runs.size(); ++i) {
    runs[i].run = static_cast<int>(i) + 1;
    runs[i].distance = 1500 + 40 * static_cast<int>(i);
    runs[i].wallet = 300 + 25 * i;
  }
  const fs::path png = folder / "session.png";
  std::string error;
  EXPECT_TRUE(Balance::Plot(runs, png, error)) << error;
  EXPECT_TRUE(IsPng(png));
}

TEST_F(BalancePlotTest, AProgramThatIsNotThereIsOneErrorAndNoExitStatus) {
  std::string error;
  EXPECT_EQ(Balance::RunProgram({"longshot-no-such-program", "x"}, error), -1);
  EXPECT_NE(error.find("cannot run longshot-no-such-program"), std::string::npos) << error;
  // Arguments reach the program as they are: nothing reads them as shell words.
  EXPECT_EQ(Balance::RunProgram({"test", "a b;false", "=", "a b;false"}, error), 0);
  EXPECT_EQ(Balance::RunProgram({"false"}, error), 1);
}

} // namespace
