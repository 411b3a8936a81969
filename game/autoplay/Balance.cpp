/*
 * Turns a list of run results into a text report, a CSV table and a PNG chart. Report prints what
 * Milestones and Blocks derive from the list, while Plot passes the Csv table to a Python script
 * through a temporary file. RunProgram starts both the check for matplotlib and the script itself.
 * Results must be in the order played, because first occurrences, running totals and closing
 * balances are read off by position.
 */
#include "game/autoplay/Balance.h"

#include "engine/core/EnumNames.h"
#include "engine/io/Resources.h"
#include "game/economy/CoinsCurrency.h"

#include <fmt/format.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

extern char** environ;

namespace {

// Zero cannot clash with a real run, since those count from 1.
constexpr int Never = 0;

// The first run (numbered from 1) for which `happened` holds, or Never.
template <typename Predicate>
int FirstRun(const std::vector<Balance::RunResult>& results, Predicate happened) {
  for (const Balance::RunResult& r : results)
    if (happened(r))
      return r.run;
  return Never;
}

bool Bought(const Balance::RunResult& r, AutoPlayer::UpgradeKind kind) {
  for (const AutoPlayer::Upgrade& upgrade : r.upgrades)
    if (upgrade.kind == kind)
      return true;
  return false;
}

std::string RunText(int run) { return run == Never ? "never" : fmt::format("run {}", run); }

} // namespace

std::vector<Balance::Milestone> Balance::Milestones(const std::vector<RunResult>& results) {
  using Kind = AutoPlayer::UpgradeKind;
  std::vector<Milestone> out;
  out.push_back({"first upgrade", FirstRun(results, [](const RunResult& r) { return !r.upgrades.empty(); })});
  for (const Kind kind : {Kind::Power, Kind::Bounce, Kind::Income})
    out.push_back({fmt::format("first {} upgrade", AutoPlayer::UpgradeName(kind)),
                   FirstRun(results, [kind](const RunResult& r) { return Bought(r, kind); })});
  out.push_back({"first kid", FirstRun(results, [](const RunResult& r) { return r.kid.has_value(); })});
  // Relies on the rarity values running from 0 to ViewCount - 1 without gaps.
  for (int rarity = 0; rarity < rarity::ViewCount; ++rarity) {
    const auto type = static_cast<ZK_RarityType>(rarity);
    out.push_back({fmt::format("first {} kid", eng::EnumName(type)),
                   FirstRun(results, [type](const RunResult& r) { return r.kid && r.kid->rarity == type; })});
  }
  for (const size_t kind : AutoPlayer::KindOrder())
    out.push_back({fmt::format("first {} bounce", AutoPlayer::KindName(kind)),
                   FirstRun(results, [kind](const RunResult& r) { return r.bouncesByKind[kind] > 0; })});
  return out;
}

std::vector<Balance::Block> Balance::Blocks(const std::vector<RunResult>& results) {
  std::vector<Block> blocks;
  // The last block may be short: were BlockRuns 10, 25 results would give indexes 0-9, 10-19 and
  // 20-24. An empty list gives no blocks.
  for (size_t start = 0; start < results.size(); start += BlockRuns) {
    const size_t end = std::min(results.size(), start + BlockRuns);
    Block block;
    block.firstRun = results[start].run;
    block.lastRun = results[end - 1].run;
    double distance = 0.0;
    for (size_t i = start; i < end; ++i) {
      const RunResult& r = results[i];
      distance += r.distance;
      // Plain addition of these unsigned sums would wrap round to a small number on overflow.
      block.coinsFound = ZK_CoinsCurrency::SaturatingAdd(block.coinsFound, r.coinsFound);
      block.coinsPaid = ZK_CoinsCurrency::SaturatingAdd(block.coinsPaid, r.coinsPaid);
      block.upgradesBought += static_cast<int>(r.upgrades.size());
    }
    // Divides by the runs really in the block, so a short last block keeps a true mean; end is
    // past start here, so it is never zero.
    block.distanceMean = distance / static_cast<double>(end - start);
    block.wallet = results[end - 1].wallet;
    block.kidsOwned = results[end - 1].kidsOwned;
    blocks.push_back(block);
  }
  return blocks;
}

std::string Balance::Report(const std::vector<RunResult>& results) {
  std::string out = fmt::format("Balance over {} runs\n\n", results.size());
  out += "When each thing first happened (never: not in these runs)\n";
  for (const Milestone& milestone : Milestones(results))
    out += fmt::format("  {:<24}{}\n", milestone.what, RunText(milestone.run));
  out += fmt::format("\nEvery {} runs (coins summed over the runs; wallet and kids after the last)\n",
                     BlockRuns);
  // These column widths must match those of the rows below, or the headings drift off their
  // numbers.
  out += fmt::format("  {:<10}{:>10}{:>12}{:>12}{:>14}{:>10}{:>6}\n", "runs", "distance", "coins found",
                     "coins paid", "wallet", "upgrades", "kids");
  for (const Block& b : Blocks(results))
    out += fmt::format("  {:<10}{:>10.1f}{:>12}{:>12}{:>14}{:>10}{:>6}\n",
                       fmt::format("{}-{}", b.firstRun, b.lastRun), b.distanceMean, b.coinsFound, b.coinsPaid,
                       b.wallet, b.upgradesBought, b.kidsOwned);
  return out;
}

std::string Balance::Csv(const std::vector<RunResult>& results) {
  std::string out = "run,distance,wallet,kids,upgrades\n";
  int upgrades = 0;
  for (const RunResult& r : results) {
    // A running total, unlike the per-block count in the report: runs that buy 2, 0 and 1 upgrades
    // print 2, 2 and 3.
    upgrades += static_cast<int>(r.upgrades.size());
    out += fmt::format("{},{},{},{},{}\n", r.run, r.distance, r.wallet, r.kidsOwned, upgrades);
  }
  return out;
}

std::filesystem::path Balance::PlotScript() {
  namespace fs = std::filesystem;
  std::error_code ignored;
  for (const fs::path& root : {eng::Resources::Root(), fs::path(LONGSHOT_ASSETS_DIR)}) {
    fs::path base = fs::absolute(root, ignored).lexically_normal();
    // A trailing slash leaves an empty last part, so "/x/assets/" needs one step up to become
    // "/x/assets"; otherwise the script would be sought inside the assets folder.
    if (!base.has_filename()) // "assets/"
      base = base.parent_path();
    fs::path script = base.parent_path() / "tools" / "plot_balance.py";
    if (fs::is_regular_file(script, ignored))
      return script;
  }
  return {};
}

std::string Balance::PlotPython() {
  // The python3 found through PATH may lack matplotlib while the system one has it, so each is
  // tried by a real import.
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    std::string ignored;
    if (RunProgram({python, "-c", "import matplotlib"}, ignored, true) == 0)
      return python;
  }
  return {};
}

// Returns the program's exit status, or -1 with error filled when it could not be started, was
// lost or died by a signal. A non-zero exit leaves error untouched.
int Balance::RunProgram(const std::vector<std::string>& arguments, std::string& error, bool quiet) {
  if (arguments.empty()) {
    error = "nothing to run";
    return -1;
  }
  // The spawn call takes pointers to mutable characters; these copies own them and must outlive
  // it.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  argv.reserve(copies.size() + 1);
  for (std::string& argument : copies)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    // Order matters: stderr is made a copy of stdout, so stdout must already point at /dev/null.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  pid_t pid = 0;
  // The failure code is the return value; errno is not used for it.
  const int failure = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) {
    error = fmt::format("cannot run {}: {}", arguments[0], std::strerror(failure));
    return -1;
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR only means waiting again.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) {
      error = fmt::format("lost {}: {}", arguments[0], std::strerror(errno));
      return -1;
    }
  if (!WIFEXITED(status)) {
    error = fmt::format("{} was stopped by signal {}", arguments[0], WTERMSIG(status));
    return -1;
  }
  return WEXITSTATUS(status);
}

// False with an empty error means the script ran and exited non-zero; other failures fill error.
bool Balance::Plot(const std::vector<RunResult>& results, const std::filesystem::path& png,
                   std::string& error) {
  namespace fs = std::filesystem;
  const fs::path script = PlotScript();
  if (script.empty()) {
    error = "cannot plot the balance: tools/plot_balance.py is not beside the resource folder";
    return false;
  }
  const std::string python = PlotPython();
  if (python.empty()) {
    error = "cannot plot the balance: no python3 with matplotlib (install python3-matplotlib)";
    return false;
  }
  // The table goes through a folder only this process can use, removed again at once.
  std::error_code code;
  const fs::path base = fs::temp_directory_path(code);
  // mkdtemp replaces the X characters in place, so this string holds the folder's real name
  // afterwards.
  std::string pattern = (base / "longshot-balance-XXXXXX").string();
  if (code || !::mkdtemp(pattern.data())) {
    error = "cannot plot the balance: no temporary folder";
    return false;
  }
  const fs::path folder = pattern;
  const fs::path csv = folder / "balance.csv";
  bool written = false;
  {
    // The inner scope closes the file before the script opens it, and the flush brings out late
    // write errors such as a full disk.
    std::ofstream file(csv, std::ios::binary);
    file << Csv(results);
    written = static_cast<bool>(file.flush());
  }
  int status = -1;
  if (!written)
    error = "cannot plot the balance: cannot write " + csv.string();
  else
    status = RunProgram({python, script.string(), csv.string(), png.string()}, error);
  // Reached after a failed write or script too, so the folder doesn't stay behind; the error code
  // overload keeps a failed removal from throwing.
  fs::remove_all(folder, code);
  if (status < 0) {
    // Adds the prefix only where it is missing: RunProgram's "cannot run python3: ..." gets it,
    // the write error above already has it.
    if (error.rfind("cannot plot", 0) != 0)
      error = "cannot plot the balance: " + error;
    return false;
  }
  // The script says in one line what went wrong.
  error.clear();
  return status == 0;
}
