#pragma once

#include "game/autoplay/AutoPlayer.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The balance report of a built-in player's session, for a designer tuning prices and rarities:
// when each thing first happened, and how distance, coins, upgrades and kids moved, ten runs at a
// time. Built from the player's results alone, so the same session always reads the same.
class Balance {
public:
  using RunResult = AutoPlayer::RunResult;

  // Runs summed into one row of the report.
  static constexpr int BlockRuns = 10;

  // Something that happens for the first time in a session; run 0: never.
  struct Milestone {
    std::string what;
    int run = 0;
  };

  // One block of runs, firstRun to lastRun (numbers as printed, from 1).
  struct Block {
    int firstRun = 0;
    int lastRun = 0;
    double distanceMean = 0.0;
    uint64_t coinsFound = 0; // summed over the block
    uint64_t coinsPaid = 0;
    uint64_t wallet = 0; // after the block's last run
    int upgradesBought = 0;
    int kidsOwned = 0; // after the block's last run
  };

  // In this order: the first upgrade, the first of each kind, the first kid, the first of each
  // rarity, the first bounce off each bouncer kind (in the order players meet them).
  static std::vector<Milestone> Milestones(const std::vector<RunResult>& results);
  // Blocks of BlockRuns runs; the last one holds what is left over.
  static std::vector<Block> Blocks(const std::vector<RunResult>& results);

  // The report as printed.
  static std::string Report(const std::vector<RunResult>& results);
  // One line per run for the plot: run, distance, wallet, kids owned, upgrades bought so far.
  static std::string Csv(const std::vector<RunResult>& results);

  // Draws the session with tools/plot_balance.py (python3 and matplotlib) into a PNG. On failure
  // returns false with one line saying why in `error` (empty when the script said it itself).
  static bool Plot(const std::vector<RunResult>& results, const std::filesystem::path& png,
                   std::string& error);
  // Where the plot script is: beside the resource folder (assets/../tools), else in the sources
  // this binary was built from; empty when neither has it.
  static std::filesystem::path PlotScript();
  // The first python3 that has matplotlib: the one on PATH, else the system's (a PATH python of its
  // own, pyenv's say, rarely carries the system's packages); empty when none has it.
  static std::string PlotPython();
  // Runs a program (found on PATH when the name has no slash) with these arguments, without a
  // shell, and waits for it; `quiet` sends its output nowhere. Returns its exit status; -1 with
  // `error` set when it could not be started or did not exit normally.
  static int RunProgram(const std::vector<std::string>& arguments, std::string& error, bool quiet = false);
};
