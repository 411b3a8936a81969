#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {
class GameObject;
}

// The built-in player of headless runs. It plays like a person would, only through the input
// layer: taps through the start-up screens, draws the bow by dragging the touch area to a random
// tension, lets go, dives and stops diving at random moments after the apex, and leaves every run
// through the screen the game offers at its end. One JSON line per run, then a summary.
//
// Drive it by calling Frame() after every engine frame; it returns false once all runs are done.
class AutoPlayer {
public:
  // The bounce senders the JSON line counts, by ZK_ComboCounter::BounceSender number.
  // The combo counter's nine senders, then the geyser's pushes, which it reports as slime bounces.
  static constexpr int BounceKinds = 10;
  static constexpr size_t GeyserKind = 9;

  struct RunResult {
    int run = 0;
    float tension = 0.f;
    int distance = 0;
    int bounces = 0;
    int bestCombo = 0;
    int dives = 0;
    int adsAsked = 0;        // ads the game asked the ad service for since the last run ended
    int adsShown = 0;        // ad panels that came up in that time
    uint64_t coinsFound = 0; // found in the run, before the payout's factors
    uint64_t coinsPaid = 0;  // paid into the wallet by the completion view
    uint64_t wallet = 0;     // the saved coins once the run was paid
    int skipers = 0;         // the skipers once the run was paid
    bool tookTriple = false; // the player chose the tripled payout
    std::array<int, BounceKinds> bouncesByKind{}; // by BounceSender number, then GeyserKind
    double realSeconds = 0.0;                     // from the release to the arrow sticking
    double gameSeconds = 0.0;
    bool timedOut = false;
  };

  // Draws are uniform in [MinTension, MaxTension].
  static constexpr float MinTension = 0.6f;
  static constexpr float MaxTension = 1.f;
  // How often an ad is closed before its countdown ran out, and how soon.
  static constexpr float EarlyCloseChance = 0.2f;
  static constexpr float EarlyCloseMin = 0.5f;
  static constexpr float EarlyCloseMax = 3.f;
  // A run not over after this many real seconds of flight is given up.
  static constexpr double FlightTimeout = 120.0;

  // Headless, nothing draws the interface while the player plays, so its draw list is left empty.
  AutoPlayer(int runs, std::FILE* out);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  bool Frame();
  // The game stopped answering (a screen that never came, a scene that failed to load): the
  // player gave up, and said why on the error stream.
  bool Failed() const { return _failed; }
  // Whether every run was played and the summary printed.
  bool Done() const { return _phase == Phase::Done; }
  // The process is stopping before the last run (a quit signal): prints the summary of the runs
  // played so far, so an interrupted session still says what it saw.
  void Interrupt();

  // Real seconds a screen may take to appear before the player gives up.
  static constexpr double StallSeconds = 120.0;

  const std::vector<RunResult>& Results() const { return _results; }

  // The summary line of a set of runs, as printed.
  static std::string SummaryLine(const std::vector<RunResult>& results);
  static std::string RunLine(const RunResult& result);
  // {"Slime": n, ...} of per-kind bounce counts.
  static std::string KindsObject(const std::array<int, BounceKinds>& counts);

  // Screen pixels of drag that give a tension on a bow of the given drag settings, seen by a
  // perspective camera of the given near plane and field of view on a screen of that height.
  static float DragPixelsFor(float tension, float tapSize, float tapScale, float nearClip, float fieldOfView,
                             float screenHeight);

private:
  enum class Phase { Startup, Settle, Drag, Flight, Landed, Done };

  // An ad panel is up: waits for its countdown (or, sometimes, not) and taps its close control.
  void WatchAd();
  // Plays the completion view: waits for its collect buttons, takes the tripled payout or the
  // plain one at random, or the restart control when a rewarded ad closed before it paid.
  void PlayCompletion();
  // Presses and lets go of a button, over a few frames.
  void Tap(eng::GameObject& button);
  void PrintRun();
  void StartRun();
  void DragFrame();
  void FlightFrame();
  void Finish(bool timedOut);
  bool GiveUp(const char* waitingFor);

  int _runs;
  std::FILE* _out;
  Phase _phase = Phase::Startup;
  int _frames = 0; // frames in the current phase
  int _sceneLoads = -1;
  bool _agreementTapped = false;
  bool _tapDown = false; // a tap on the completion view is pressed, to be let go
  eng::Vec2 _tapAt{0.f};
  int _tapFrames = 0;
  bool _choseCollect = false; // the collect choice of this run was drawn
  bool _runPrinted = true;    // the line of the run that ended was printed
  bool _failed = false;
  int _stallFrames = 0; // frames since the player last made progress

  // The current run.
  RunResult _current;
  float _targetTension = 0.f;
  eng::Vec2 _dragFrom{0.f};
  eng::Vec2 _dragTo{0.f};
  double _releaseReal = 0.0;
  double _releaseGame = 0.0;
  double _apexReal = -1.0;
  double _diveAt = 0.0;      // real seconds after the apex
  double _diveFor = 0.0;     // how long the finger stays down
  double _secondDiveAt = -1; // after the first dive ends; negative: none
  double _secondDiveFor = 0.0;
  double _pressedAt = -1.0; // real time of the current dive press; negative: not pressing
  int _divesDone = 0;

  // The ad on screen, if any.
  bool _adOpen = false;
  double _adOpenedAt = 0.0;  // real time
  double _adCloseEarly = -1; // real seconds after opening; negative: watched to its end
  int _adTapFrames = 0;      // frames the close tap is held; 0: not pressing
  int _adsAskedBefore = 0;   // the counters as the last run ended
  int _adsShownBefore = 0;

  std::vector<RunResult> _results;
};
