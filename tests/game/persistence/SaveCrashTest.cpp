// Kills a program that saves in a tight loop (tests/game/tools/SaveHammer.cpp) at random moments
// and checks after every kill that each save file and the preference file still parse and hold
// the last completed value or the one being written, never less than before.

#include "game/persistence/Profile.h"
#include "game/persistence/Utils.h"

#include "TempDataFolder.h"
#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

extern char** environ;

namespace {

using Kid = Profile::Kid;

// What the hammer printed before it died.
struct HammerRun {
  bool started = false;
  uint64_t start = 0;
  bool completed = false; // at least one round finished
  uint64_t lastSaved = 0;
};

HammerRun Parse(const std::string& output) {
  HammerRun run;
  std::istringstream lines(output);
  std::string word;
  uint64_t value = 0;
  while (lines >> word >> value) {
    if (word == "start") {
      run.started = true;
      run.start = value;
    } else if (word == "saved") {
      run.completed = true;
      run.lastSaved = value;
    }
  }
  return run;
}

// Reads what is in the pipe now, waiting up to `wait` for something to arrive. False at the end.
bool ReadSome(int fd, std::string& output, std::chrono::milliseconds wait) {
  pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
  if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0)
    return true;
  char buffer[4096];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n <= 0)
    return false;
  output.append(buffer, static_cast<size_t>(n));
  return true;
}

// Starts the hammer and kills it `delay` after its start, or after its first completed round when
// `afterFirstSave`, so that the kills land both in start-up and in the middle of writes however
// slow the machine is. Returns all it printed.
std::string RunAndKill(const std::string& folder, bool afterFirstSave, std::chrono::microseconds delay) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0)
    throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::string program = SAVE_HAMMER;
  std::string argument = folder;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    throw std::runtime_error("cannot start " + program);
  }

  std::string output;
  if (afterFirstSave) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (output.find("saved ") == std::string::npos && std::chrono::steady_clock::now() < giveUp &&
           ReadSome(out[0], output, std::chrono::milliseconds(100))) {
    }
  }
  std::this_thread::sleep_for(delay);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  while (ReadSome(out[0], output, std::chrono::milliseconds(1000))) {
  }
  ::close(out[0]);
  return output;
}

// The values on disk. Every file must parse strictly; a missing file is 0 (before the first save).
struct Disk {
  uint64_t gold = 0;
  uint64_t skipers = 0;
  uint64_t kids = 0;
  uint64_t tries = 0;
  uint64_t flag = 0;

  uint64_t Max() const { return std::max({gold, skipers, kids, tries, flag}); }
  bool operator==(const Disk&) const = default;
};

template <class V>
V ReadOrZero(const std::string& file) {
  const std::optional<std::string> text = eng::ReadFile(file);
  return text ? Utils::FromJson<V>(*text) : V{};
}

Disk ReadDisk(const std::string& folder) {
  Disk disk;
  disk.gold = ReadOrZero<uint64_t>(folder + "/Saves/Gold");
  disk.skipers = static_cast<uint64_t>(ReadOrZero<int>(folder + "/Saves/ZK_Skipers"));
  const auto kids = ReadOrZero<std::vector<Kid>>(folder + "/Saves/Kinds");
  for (size_t i = 0; i < kids.size(); ++i) {
    if (kids[i].Id.size() < 2 || kids[i].Id[0] != 'k' || kids[i].Id.substr(1) != std::to_string(i + 1))
      throw std::runtime_error("kid " + std::to_string(i) + " is " + kids[i].Id);
  }
  disk.kids = kids.size();
  if (const std::optional<std::string> text = eng::ReadFile(folder + "/prefs.json")) {
    const auto prefs = nlohmann::json::parse(*text);
    // A kill between the two preference writes of a round leaves the second key out at first.
    if (prefs.contains("Try"))
      disk.tries = prefs.at("Try").get<uint64_t>();
    if (prefs.contains("LeaveSessionEvent"))
      disk.flag = Utils::FromJson<uint64_t>(prefs.at("LeaveSessionEvent").get<std::string>());
  }
  return disk;
}

TEST(SaveCrash, EverySaveFileReadsAfterAKillAtAnyMoment) {
  TempDataFolder data;
  const unsigned seed = std::random_device()();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  // Half the kills come at any moment of the first 20 ms (start-up, often the first rounds), half
  // within 5 ms after a completed round, in the middle of the writes of the next ones.
  std::bernoulli_distribution afterFirstSave(0.5);
  std::uniform_int_distribution<int> earlyMicros(0, 20000);
  std::uniform_int_distribution<int> laterMicros(0, 5000);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(12);
  Disk before;
  int kills = 0;
  int killsDuringSaves = 0;
  while (kills < 400 && (kills < 200 || std::chrono::steady_clock::now() < deadline)) {
    const bool late = afterFirstSave(random);
    const auto delay = std::chrono::microseconds(late ? laterMicros(random) : earlyMicros(random));
    const HammerRun run = Parse(RunAndKill(data.Path(), late, delay));
    ++kills;
    Disk now;
    try {
      now = ReadDisk(data.Path());
    } catch (const std::exception& error) {
      FAIL() << "after kill " << kills << " a file does not read: " << error.what();
    }
    SCOPED_TRACE("kill " + std::to_string(kills));
    if (!run.started) {
      EXPECT_TRUE(now == before) << "a file changed before the hammer started";
    } else {
      EXPECT_EQ(run.start, before.Max());
      const uint64_t last = run.completed ? run.lastSaved : run.start;
      killsDuringSaves += run.completed ? 1 : 0;
      for (auto [name, value, previous] :
           {std::tuple{"Gold", now.gold, before.gold}, std::tuple{"ZK_Skipers", now.skipers, before.skipers},
            std::tuple{"Kinds", now.kids, before.kids}, std::tuple{"Try", now.tries, before.tries},
            std::tuple{"LeaveSessionEvent", now.flag, before.flag}}) {
        EXPECT_GE(value, previous) << name << " went back";
        // Before the first round a variable may still lag behind the start value by one.
        if (run.completed) {
          EXPECT_TRUE(value == last || value == last + 1) << name << " " << value << " after " << last;
        } else {
          EXPECT_LE(value, last + 1) << name;
        }
      }
    }
    if (::testing::Test::HasFailure())
      return;
    before = now;
  }
  RecordProperty("kills", kills);
  RecordProperty("killsDuringSaves", killsDuringSaves);
  EXPECT_GE(kills, 200);
  EXPECT_GE(killsDuringSaves, kills / 4) << "too few kills landed while saving to mean anything";
  EXPECT_GT(before.Max(), 100u);

  // What the game itself reads back after the last kill.
  Profile profile;
  EXPECT_EQ(profile.LoadDefault<uint64_t>(ProfileVariableType::Gold, 0), before.gold);
  EXPECT_EQ(profile.GetKids().size(), before.kids);
}

} // namespace
