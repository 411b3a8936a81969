#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/meta/couples/RarityType.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class GameObject;
}
class ZK_CoinMakerFarm;

// The built-in player of headless runs. It plays like a person would, only through the input
// layer: taps through the start-up screens, draws the bow by dragging the touch area to a random
// tension, lets go, dives and stops diving at random moments after the apex, and leaves every run
// through the screen the game offers at its end. One JSON line per run, then a summary.
//
// Between runs it stands at the bow and buys the cheapest upgrade it can afford, now and then taking
// an offer for one it cannot; a monster shot with a partner to pair it with makes a kid.
//
// Drive it by calling Frame() after every engine frame; it returns false once all runs are done.
class AutoPlayer {
public:
  // The three upgrades, in the order of their buttons.
  enum class UpgradeKind { Power, Bounce, Income };
  static constexpr int UpgradeKinds = 3;
  // Where the coins of a bought step came from: the wallet, or an offer a skiper or an ad paid.
  enum class UpgradeVia { Coins, Skiper, Ad };

  // One step bought at the bow.
  struct Upgrade {
    UpgradeKind kind = UpgradeKind::Power;
    int step = 0; // the step it reached
    UpgradeVia via = UpgradeVia::Coins;
    uint64_t cost = 0; // what it took from the wallet
    bool operator==(const Upgrade&) const = default;
  };

  // The kid a run's couple made.
  struct Kid {
    std::string id; // the couple's id
    ZK_RarityType rarity = ZK_RarityType::Usual;
    bool isNew = true; // the profile held no kid of this couple before
    bool operator==(const Kid&) const = default;
  };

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
    std::vector<Upgrade> upgrades; // bought at the bow before this run, in order
    uint64_t coinsSpent = 0;       // taken by those upgrades
    uint64_t coinsFromOffers = 0;  // paid into the wallet by the offers taken before this run
    std::optional<Kid> kid;        // made at the end of this run
    int kidsOwned = 0;             // kids in the profile once the run was paid
    uint64_t farmPaid = 0;         // what the coin maker's slots paid since the last line
    uint64_t piggy = 0;            // in the piggy bank as the line is printed
    uint64_t offlinePaid = 0;      // offline income since the last line: top-ups and the pop-up's pay
    double awaySeconds = 0.0;      // how long the player was away before this run
  };

  // An upgrade button as the player sees it at the bow.
  struct UpgradeButton {
    UpgradeKind kind = UpgradeKind::Power;
    uint64_t cost = 0; // the price of its next step
    bool interactable = false;
  };

  // Draws are uniform in [MinTension, MaxTension].
  static constexpr float MinTension = 0.6f;
  static constexpr float MaxTension = 1.f;
  // How often an ad is closed before its countdown ran out, and how soon.
  static constexpr float EarlyCloseChance = 0.2f;
  static constexpr float EarlyCloseMin = 0.5f;
  static constexpr float EarlyCloseMax = 3.f;
  // How often, at a stop at the bow with nothing affordable, the player takes a button's offer.
  static constexpr float OfferChance = 0.3f;
  // Real seconds an upgrade tap or an offer may take to show in the wallet before the player stops
  // shopping for this run (an offer's rewarded ad runs 15 s, its pop-up then waits for a tap).
  static constexpr double ShopWaitSeconds = 30.0;
  // A run not over after this many real seconds of flight is given up.
  static constexpr double FlightTimeout = 120.0;

  // Headless, nothing draws the interface while the player plays, so its draw list is left empty.
  // A null `out` plays without printing (the balance report prints what it collected).
  AutoPlayer(int runs, std::FILE* out);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Before every AwayEvery-th run the player leaves the game for this many seconds of the clock the
  // game reads (a pause, the clock moved on, a resume); 0: never.
  void SetAway(double seconds) { _awaySeconds = seconds; }
  static constexpr int AwayEvery = 10;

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
  // The kind names as printed: "Slime" .. "Geyser", by BounceSender number, then GeyserKind.
  static const char* KindName(size_t kind);
  // The bounce kinds in the order players meet them, as printed.
  static const std::array<size_t, BounceKinds>& KindOrder();
  // "Power", "Bounce", "Income"; "coins", "skiper", "ad".
  static const char* UpgradeName(UpgradeKind kind);
  static const char* ViaName(UpgradeVia via);
  // The name of an upgrade's button in the game scene.
  static const char* UpgradeButtonName(UpgradeKind kind);

  // The button the player taps next: the cheapest interactable one the wallet covers (affordable
  // true), or does not (false); the first in button order on equal prices; -1 when none.
  static int CheapestButton(const std::vector<UpgradeButton>& buttons, uint64_t wallet, bool affordable);

  // Screen pixels of drag that give a tension on a bow of the given drag settings, seen by a
  // perspective camera of the given near plane and field of view on a screen of that height.
  static float DragPixelsFor(float tension, float tapSize, float tapScale, float nearClip, float fieldOfView,
                             float screenHeight);

private:
  enum class Phase { Startup, Settle, Drag, Flight, Landed, Done };
  // What the player waits for at the bow after a tap on an upgrade button.
  enum class ShopWait { Nothing, Step, Offer };

  // An ad panel is up: waits for its countdown (or, sometimes, not) and taps its close control.
  void WatchAd();
  // Plays the completion view: waits for its collect buttons, takes the tripled payout or the
  // plain one at random, or the restart control when a rewarded ad closed before it paid.
  void PlayCompletion();
  // Plays the matching screen: picks a partner at random among those it may pair, taps it and
  // "Create"; with none, taps "Skip" and leaves the run to the completion view.
  void PlayMatching();
  // Plays the cut scene: taps the new kid's "Collect" once the card offers it.
  void PlayCutScene();
  // One frame at the bow before the upgrades: goes away when due, takes the offline pop-up, empties
  // the piggy bank and puts the best kids into the coin maker; true once there is nothing more to do.
  bool FarmFrame();
  // Leaves the game and comes back awaySeconds later on the game's clock.
  void GoAway();
  // Keeps the farm's payouts counted in the scene that is loaded.
  void WatchFarm();
  // Inside the slot panel: places the next kid, or closes it; true once it is closed.
  bool SlotPanelFrame();
  // The next (slot, couple id) that would put the best owned kids into the open slots; none when
  // they are all in place.
  std::optional<std::pair<int, std::string>> NextPlacement();
  // One frame at the bow before drawing: buys upgrades; true once there is nothing more to do.
  bool ShopFrame();
  void StartShopping();
  // Back in the game scene after the cut scene: what the couple paid, and the kid it made.
  void TakeKid();
  // Presses and lets go of a button, over a few frames.
  void Tap(eng::GameObject& button);
  // Lets go of a tap once it was held long enough; true while a tap is under way.
  bool TapFrame();
  void PrintRun();
  void Print(const std::string& line);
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

  // The stop at the bow before this run.
  ShopWait _shopWait = ShopWait::Nothing;
  bool _shopDone = false;
  bool _offerDrawn = false; // the chance of an offer was drawn at this stop
  UpgradeKind _shopKind = UpgradeKind::Power;
  int _shopStep = 0; // the step of the tapped button before the tap
  // The kind of the offer that paid out at this stop, and how, until a step of that kind is bought.
  std::optional<std::pair<UpgradeKind, UpgradeVia>> _offerPaid;
  uint64_t _shopWallet = 0;   // the wallet before the tap
  int _shopSkipers = 0;       // the skipers before an offer's tap
  double _shopWaitFrom = 0.0; // real time of the tap
  std::vector<Upgrade> _bought;
  uint64_t _spent = 0;
  uint64_t _fromOffers = 0;

  // The end of a run at the matching screen, and the kid that followed.
  bool _matchingPlayed = false;
  bool _partnerTapped = false;
  bool _createTapped = false;
  uint64_t _walletBeforeCreate = 0;
  std::optional<Kid> _kidComing;  // the couple created, as its kid will be
  double _collectTappedAt = -1.0; // real time of the last tap on the kid's card

  // The ad on screen, if any.
  bool _adOpen = false;
  double _adOpenedAt = 0.0;  // real time
  double _adCloseEarly = -1; // real seconds after opening; negative: watched to its end
  int _adTapFrames = 0;      // frames the close tap is held; 0: not pressing
  int _adsAskedBefore = 0;   // the counters as the last run ended
  int _adsShownBefore = 0;

  // The coin maker, piggy bank and time away.
  enum class FarmWait { Nothing, Offline, Piggy, PanelOpening, Placing, PanelClosing, Slot3 };
  double _awaySeconds = 0.0;
  double _awayTotal = 0.0;  // seconds the clock was moved on, all told
  bool _awayDone = false;   // this stop's absence is behind it
  bool _farmDone = false;   // nothing more to do at the coin maker at this stop
  bool _slot3Drawn = false; // the chance of opening slot 3 was drawn at this stop
  FarmWait _farmWait = FarmWait::Nothing;
  bool _openSlot3 = false; // open slot 3 at this stop
  int _placingSlot = 0;
  std::string _placingId;
  bool _placingPicked = false; // the kid is picked; its slot is tapped next
  double _awayThisStop = 0.0;
  uint64_t _farmWallet = 0; // the wallet before a tap on the pop-up or the piggy bank
  double _farmWaitFrom = 0.0;
  double _panelOpenedAt = 0.0;             // real time of the tap that opened the slot panel
  uint64_t _farmPaid = 0;                  // since the last line
  uint64_t _offlinePaid = 0;               // since the last line
  eng::Ref<ZK_CoinMakerFarm> _farmWatched; // the farm whose payouts are counted
  eng::Subscription _farmPayouts;

  std::vector<RunResult> _results;
};
