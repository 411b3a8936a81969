// The balance report as a designer runs it: a new player's twenty runs make a kid and buy
// upgrades, and the same seed prints the same report twice. Slow (two sessions of the real game).

#include "game/autoplay/Balance.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The report's line for a milestone, from its name on.
std::string MilestoneLine(const std::string& report, const std::string& what) {
  const size_t at = report.find("  " + what + " ");
  if (at == std::string::npos)
    return {};
  return report.substr(at + 2, report.find('\n', at) - at - 2);
}

TEST(BalanceRunTest, TwentyRunsOfANewPlayerMakeAKidAndBuyUpgradesTheSameWayTwice) {
  const fs::path dir =
      fs::temp_directory_path() / ("longshot-balance-run-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "save");
  auto run = [&](int index) {
    const fs::path out = dir / ("report" + std::to_string(index) + ".txt");
    const std::string command = "'" + std::string(LONGSHOT_BINARY) +
                                "' --headless --balance 20 --seed 3 --data-dir '" + (dir / "save").string() +
                                "' > '" + out.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadFile(out);
  };
  const std::string first = run(1);
  EXPECT_EQ(first, run(2));
  EXPECT_TRUE(fs::is_empty(dir / "save")) << "the session plays on a copy";

  EXPECT_EQ(first.rfind("Balance over 20 runs\n", 0), 0u) << first;
  for (const char* what : {"first upgrade", "first Power upgrade", "first kid"}) {
    const std::string line = MilestoneLine(first, what);
    EXPECT_NE(line.find(" run "), std::string::npos) << what << ": " << line << "\n" << first;
  }
  EXPECT_NE(first.find("\n  11-20 "), std::string::npos) << first;
  fs::remove_all(dir);
}

} // namespace
