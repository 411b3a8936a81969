#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <string>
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

} // namespace
