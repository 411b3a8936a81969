/*
 * Plays the game unaided for a set number of runs, sending pointer events as a finger would, and
 * prints one JSON line per run and a summary at the end. Frame drives a phase machine: Startup,
 * then Settle (farm and shop), Drag, Flight and Landed, and back to Settle until enough runs are
 * stored. The phases share _current, the record of the run: StartRun clears it, Finish and the end
 * screens fill it, PrintRun stores it. A tap lasts several frames, so the handlers that tap call
 * TapFrame first and wait while it returns true. While an ad panel is open, the phases stand
 * still.
 */
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/Controls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/PreferenceStore.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Input.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/combo/ComboCounter.h"
#include "game/core/GameMaster.h"
#include "game/core/GameSettings.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/SkipersCurrency.h"
#include "game/farm/CoinMakerPiggyBank.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/flight/LevelMaster.h"
#include "game/hud/CompletedGameView.h"
#include "game/hud/DistanceCounter.h"
#include "game/meta/couples/Couples.h"
#include "game/meta/matching/MonstersMatching.h"
#include "game/meta/matching/MonstersMatchingIcon.h"
#include "game/objects/bouncers/Geyser.h"
#include "game/objects/monsters/MonstersData.h"
#include "game/persistence/PrefsKeys.h"
#include "game/persistence/Profile.h"
#include "game/services/MediatedAdsService.h"
#include "game/startup/StartupFlow.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

using namespace autoplay;

namespace {

// Frames of the drag: the finger lands, moves to its mark, rests there, and lets go.
constexpr int DragMoveFrames = 20;
// DragFrame lets go at frame 20 + 10 = 30, so the finger is at its mark from frame 20 on.
constexpr int DragHoldFrames = 10;
// Frames after a scene appears before the player reaches for the bow.
constexpr int SettleFrames = 30;
// Where the drag starts, as a share of the screen (x from the left, y from the bottom).
constexpr float DragStartX = 0.5f;
// The drag goes down from here: a screen 1000 pixels high leaves 620 pixels for it.
constexpr float DragStartY = 0.62f;

// The screens the player meets at the end of a run that ends in a monster, by their objects' names.
constexpr const char* MatchingRoot = "MonstersMatching";
constexpr std::string_view PartnerPrefix = "Partner ";
constexpr const char* CreateName = "Create";
constexpr const char* SkipName = "Skip";
constexpr const char* CollectName = "Collect";
constexpr const char* CutScene = "ZK_SexCutScene";
// Upgrades bought at one stop at the bow at most, so a step priced at nothing cannot hold the
// player there for ever.
constexpr int MostBuysAtOneStop = 30;
// Where the built-in player's calendar starts: Monday 2026-03-02 09:00:00 UTC.
const eng::WallClock::TimePoint ClockStart = eng::WallClock::TimePoint(
    std::chrono::sys_days(std::chrono::year(2026) / 3 / 2).time_since_epoch() + std::chrono::hours(9));
// Real seconds the new kid's card may ignore a tap on its collect button before it gets another.
constexpr double CollectRetrySeconds = 3.0;

// The active partner buttons under the matching screen, in their numbers' order.
void CollectPartners(eng::GameObject& at, std::vector<std::pair<int, eng::GameObject*>>& out) {
  // An inactive object ends the walk for its whole branch, as nothing below it can be active in
  // the hierarchy.
  if (!at.ActiveInHierarchy())
    return;
  const std::string_view name = at.Name();
  if (name.substr(0, PartnerPrefix.size()) == PartnerPrefix) {
    // Only a whole number after the prefix counts: "Partner 12" gives 12, while "Partner 2b" stops
    // short of the end of the name and "Partner " has no digits, so both are passed over.
    int number = 0;
    const char* first = name.data() + PartnerPrefix.size();
    const char* last = name.data() + name.size();
    if (const auto [end, failure] = std::from_chars(first, last, number);
        failure == std::errc() && end == last)
      out.emplace_back(number, &at);
  }
  // Matches come out in tree order; PlayMatching sorts them by number afterwards.
  for (eng::Transform* child : at.GetTransform().Children())
    CollectPartners(child->Owner(), out);
}

// The matching screen, once it has faded in and takes taps.
ZK_MonstersMatching* ShownMatchingScreen() {
  eng::GameObject* root = eng::Engine::Find(MatchingRoot);
  auto* screen = root ? root->GetComponent<ZK_MonstersMatching>() : nullptr;
  return screen && screen->IsShown() ? screen : nullptr;
}

// The couple of two monsters of the run's list, or null.
const ZK_Couple* CoupleOf(int monsterA, int monsterB) {
  const std::shared_ptr<ZK_MonstersData>& monsters = ZK_MonstersData::Current;
  const std::shared_ptr<ZK_Couples> couples = ZK_Couples::Current();
  const ZK_MonsterData* a = monsters ? monsters->GetMonsterDataByID(monsterA) : nullptr;
  const ZK_MonsterData* b = monsters ? monsters->GetMonsterDataByID(monsterB) : nullptr;
  // The couple is looked up only when both monsters and the couples list are there; anything
  // absent ends in null, which PlayMatching takes as no kid to expect.
  return a && b && couples ? couples->GetCouple(a->TemplateType, b->TemplateType) : nullptr;
}

// What the player knows of each upgrade, by UpgradeKind: its name, its button, the preference its
// step is saved in, and the tuning's price of a step.
struct UpgradeFacts {
  const char* name;
  const char* button;
  const char* stepKey;
  // A pointer to a member function, so that StepCost can ask the current settings for the price
  // without a switch over the kinds.
  uint64_t (ZK_GameSettingsData::*cost)(int step) const;
};
// FactsOf finds a row by the kind's number, so the rows must stand in the order of the enum. If
// UpgradeKinds grows without a new row here, the last slot holds null pointers.
constexpr std::array<UpgradeFacts, AutoPlayer::UpgradeKinds> Upgrades{{
    {"Power", "Power Button", PrefsKeys::ZK_Power, &ZK_GameSettingsData::UpgradeCostPower},
    {"Bounce", "Bounce Button", PrefsKeys::ZK_Bounce, &ZK_GameSettingsData::UpgradeCostBounce},
    {"Income", "Income Button", PrefsKeys::ZK_Income, &ZK_GameSettingsData::UpgradeCostIncome},
}};

// A kind outside the table makes at() throw instead of reading past the end.
const UpgradeFacts& FactsOf(AutoPlayer::UpgradeKind kind) { return Upgrades.at(static_cast<size_t>(kind)); }

// With nothing saved yet, the step counts as 1.
int SavedStep(AutoPlayer::UpgradeKind kind) { return eng::PreferenceStore::GetInt(FactsOf(kind).stepKey, 1); }

uint64_t StepCost(AutoPlayer::UpgradeKind kind, int step) {
  return (ZK_GameSettings::Current().*FactsOf(kind).cost)(step);
}

int KidsOwned() {
  Profile* profile = ZK_GameMaster::HasInstance() ? ZK_GameMaster::PlayerProfile() : nullptr;
  return profile ? static_cast<int>(profile->GetKids().size()) : 0;
}

int AdsAsked() {
  if (!ZK_GameMaster::HasInstance())
    return 0;
  // The cast gives null when there is no service or it is of another type, and the count is then
  // 0. The count is a running total; PrintRun takes the difference between runs.
  const auto* ads = dynamic_cast<const ZK_MediatedAdsService*>(ZK_GameMaster::Instance()->AdsService());
  return ads ? ads->AdsAsked() : 0;
}

} // namespace

// A negative number of runs is taken as 0, and with 0 runs the player is Done from the start. The
// destructor does not close out, so that stays with the caller.
AutoPlayer::AutoPlayer(int runs, std::FILE* out) : _runs(std::max(runs, 0)), _out(out) {
  if (_runs == 0)
    _phase = Phase::Done;
  eng::ui::InterfaceBuilder::SetHeadlessDrawing(false);
  // The calendar the game reads runs with the frames from a fixed morning, plus the time spent
  // away: the same seed sees the same slot windows, offline pay and weekdays on every machine.
  eng::WallClock::SetSource([this] {
    // Adding to _awayTotal is what moves the calendar ahead: 120 real seconds with 3600 seconds
    // away read as 09:00 + 3720 s = 10:02:00.
    const double seconds = eng::Time::RealNow() + _awayTotal;
    return ClockStart + std::chrono::duration_cast<eng::WallClock::TimePoint::duration>(
                            std::chrono::duration<double>(seconds));
  });
}

// The clock source set in the constructor holds a pointer to this object, so it has to be taken
// out before the object goes, or the next reading of the calendar would use a dead player.
AutoPlayer::~AutoPlayer() {
  eng::WallClock::SetSource(nullptr);
  eng::ui::InterfaceBuilder::SetHeadlessDrawing(true);
}

// Turns a wanted tension into the length of the drag in pixels by solving the bow's formula for
// the drag. With tension 1, tapSize 0.5 and tapScale 4 the drag is 0.5 - 1/4 = 0.25 on the near
// plane; with nearClip 1 and a field of view of 90 degrees that plane is 2 high, so a screen of
// 1000 pixels needs 0.25 / 2 * 1000 = 125.
float AutoPlayer::DragPixelsFor(float tension, float tapSize, float tapScale, float nearClip,
                                float fieldOfView, float screenHeight) {
  // The bow reads tension = (tapSize - drag) * tapScale, the drag measured on the near plane.
  if (tapScale == 0.f)
    return 0.f;
  // A tension that would need a drag below zero is cut to no drag at all, so the finger never goes
  // the other way: tension 3 in the example above gives 0.5 - 0.75, hence 0.
  const float world = std::max(tapSize - tension / tapScale, 0.f);
  const float planeHeight = 2.f * nearClip * std::tan(glm::radians(fieldOfView) / 2.f);
  // A near plane without height, as with a field of view of 0, gives 0 pixels instead of a
  // division by zero.
  return planeHeight > 0.f ? world / planeHeight * screenHeight : 0.f;
}

// Ends the whole session, not just the run: no run line and no summary are printed here, and a
// later Interrupt prints nothing either, as the phase is already Done. It returns false so that
// Frame can pass the result straight on.
bool AutoPlayer::GiveUp(const char* waitingFor) {
  std::fprintf(stderr, "autoplay: gave up waiting for %s in scene %s\n", waitingFor,
               eng::Engine::ActiveSceneName().c_str());
  _failed = true;
  _phase = Phase::Done;
  return false;
}

// Returns true while there is more to play and false once the player is Done or has given up. The
// stall check comes before the ad check, so frames spent under an open ad panel count towards the
// limit too.
bool AutoPlayer::Frame() {
  ++_frames;
  const std::string& scene = eng::Engine::ActiveSceneName();
  // A phase that changes resets the count; flights have their own limit.
  if (_phase != Phase::Flight && ++_stallFrames > static_cast<int>(StallSeconds * 60)) {
    // The limit takes 60 frames to the second. The phases besides Startup and Landed that reach
    // this point are told as waiting for the bow.
    const char* what = _phase == Phase::Startup  ? "the game scene"
                       : _phase == Phase::Landed ? "the next try"
                                                 : "the bow";
    return GiveUp(what);
  }
  // An ad covers the game: nothing under it takes a tap until it is closed.
  if (eng::AdNetwork::PanelOpen()) {
    WatchAd();
    return true;
  }
  // Cleared in each frame without a panel, so that the next ad makes its own draw for closing
  // early.
  _adOpen = false;
  _adTapFrames = 0;
  switch (_phase) {
  case Phase::Startup:
    if (scene == StartupFlow::AgreementScene && !eng::Engine::SceneLoadPending()) {
      // First launch: agree, as a new player does.
      if (eng::GameObject* ok = eng::Engine::Find("OK")) {
        const eng::Vec2 centre = RectCentre(*ok);
        // The press restarts _frames, which then times the tap: the finger comes up at frame 3. If
        // the same button is still there after 120 frames, the flag is dropped and a new press
        // follows 11 frames later.
        if (!_agreementTapped && _frames > 10) {
          eng::Input::InjectPointerDown(centre);
          _agreementTapped = true;
          _frames = 0;
        } else if (_agreementTapped && _frames == 3) {
          eng::Input::InjectPointerUp(centre);
        } else if (_agreementTapped && _frames > 120) {
          _agreementTapped = false; // the tap was lost; try again
          _frames = 0;
        }
      }
    } else if (scene == StartupFlow::GameScene && !eng::Engine::SceneLoadPending()) {
      _phase = Phase::Settle;
      _frames = 0;
      _stallFrames = 0;
      // The marks of the last stop must be cleared before Settle asks FarmFrame and ShopFrame
      // again, or both could report themselves finished at once.
      StartShopping();
    }
    return true;
  case Phase::Settle: {
    ZK_Bow* bow = ZK_Bow::Instance();
    // The order of the tests matters: the farm is visited only once an arrow is on the bow, and
    // the shop only once FarmFrame returns true. Both take many frames, and the run starts in the
    // frame in which both are done.
    if (_frames >= SettleFrames && bow && bow->CurrentArrow && FarmFrame() && ShopFrame())
      StartRun();
    return true;
  }
  case Phase::Drag:
    DragFrame();
    return true;
  case Phase::Flight:
    FlightFrame();
    return true;
  case Phase::Landed:
    // Once Create or Skip has been tapped, the matching screen is passed over even if it still
    // shows. The finger is then still down, and it is the TapFrame call at the head of
    // PlayCompletion or PlayCutScene that lifts it.
    if (scene == CutScene)
      PlayCutScene();
    else if (!_matchingPlayed && !_createTapped && ShownMatchingScreen())
      PlayMatching();
    else
      PlayCompletion();
    if (eng::Engine::SceneLoadCount() != _sceneLoads && !eng::Engine::SceneLoadPending() &&
        scene == StartupFlow::GameScene) {
      // The run is over when a scene has loaded since Finish and the game scene is back; the name
      // is tested as well because loading the cut scene also raises the count. PrintRun adds the
      // run to _results, so it must come before the number of runs is compared.
      PrintRun();
      if (static_cast<int>(_results.size()) >= _runs) {
        Print(SummaryLine(_results));
        _phase = Phase::Done;
        return false;
      }
      _phase = Phase::Settle;
      _frames = 0;
      _stallFrames = 0;
      StartShopping();
    }
    return true;
  case Phase::Done:
    return false;
  }
  return true;
}

void AutoPlayer::WatchAd() {
  const double now = eng::Time::RealNow();
  if (!_adOpen) {
    _adOpen = true;
    _adOpenedAt = now;
    // Drawn once, when the panel is first seen. -1 means that this ad is watched until its
    // countdown ends.
    _adCloseEarly =
        eng::Random::Value() < EarlyCloseChance ? eng::Random::Range(EarlyCloseMin, EarlyCloseMax) : -1.0;
  }
  eng::GameObject* close = eng::AdNetwork::CloseControl();
  if (!close)
    return;
  const eng::Vec2 centre = RectCentre(*close);
  const bool over = eng::AdNetwork::CountdownLeft() <= 0.0;
  const bool giveUpOnIt = _adCloseEarly >= 0.0 && now - _adOpenedAt >= _adCloseEarly;
  // _adTapFrames is 0 with the finger up, 1 at the press and 3 at the release two frames later. It
  // then returns to 0, so a panel that stays open is tapped again.
  if (_adTapFrames == 0 && (over || giveUpOnIt)) {
    eng::Input::InjectPointerDown(centre);
    _adTapFrames = 1;
  } else if (_adTapFrames > 0 && ++_adTapFrames == 3) {
    eng::Input::InjectPointerUp(centre);
    _adTapFrames = 0;
  }
}

// Starts a tap that TapFrame ends; a call during another tap does nothing. Only the button's
// centre is kept, so the button itself may be gone by the time the finger comes up.
void AutoPlayer::Tap(eng::GameObject& button) {
  if (_tapDown)
    return;
  _tapAt = RectCentre(button);
  eng::Input::InjectPointerDown(_tapAt);
  _tapDown = true;
  _tapFrames = 0;
}

// Moves a tap on by one frame and tells whether one was under way. The finger comes up on the
// third call, which still returns true, so the caller acts on the result one frame later at the
// earliest. Without these calls the finger would stay down and Tap would ignore new taps.
bool AutoPlayer::TapFrame() {
  if (!_tapDown)
    return false;
  if (++_tapFrames == 3) {
    eng::Input::InjectPointerUp(_tapAt);
    _tapDown = false;
  }
  return true;
}

// Returns the place in the list of the cheapest usable button on one side of the wallet, or -1 if
// there is none. With costs 50, 20 and 80 and a wallet of 60, affordable = true gives 1 (cost 20)
// and affordable = false gives 2 (cost 80).
int AutoPlayer::CheapestButton(const std::vector<UpgradeButton>& buttons, uint64_t wallet, bool affordable) {
  int best = -1;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const UpgradeButton& b = buttons[i];
    // A cost equal to the wallet counts as affordable.
    if (!b.interactable || (b.cost <= wallet) != affordable)
      continue;
    // The strict comparison keeps the earlier button when two cost the same.
    if (best < 0 || b.cost < buttons[static_cast<size_t>(best)].cost)
      best = static_cast<int>(i);
  }
  return best;
}

// Clears what belongs to one stop at the bow. _awayTotal is left as it is, since the calendar is
// built on it and would otherwise jump back. _farmPaid and _offlinePaid are left too, because
// PrintRun clears them once they are in a run's line.
void AutoPlayer::StartShopping() {
  _awayDone = false;
  _awayThisStop = 0.0;
  _farmDone = false;
  _slot3Drawn = false;
  _openSlot3 = false;
  _farmWait = FarmWait::Nothing;
  _shopWait = ShopWait::Nothing;
  _shopDone = false;
  _offerDrawn = false;
  _offerPaid.reset();
  _bought.clear();
  _spent = 0;
  _fromOffers = 0;
}

// Makes one decision a call and returns true when shopping is over. A tap on a button leads to the
// wait for a saved step or for an offer's coins; when that is settled the state goes back to
// Nothing and a later call looks at the buttons again.
bool AutoPlayer::ShopFrame() {
  if (_shopDone)
    return true;
  if (TapFrame())
    return false;
  ZK_CoinsCurrency* coins = ZK_CoinsCurrency::Instance();
  const uint64_t wallet = coins->Saved();
  const int skipers = ZK_SkipersCurrency::Instance()->Get();
  // The time runs from the tap and goes on while an ad covers the game. In both waits this limit
  // is tested last, so a step or coins that have already arrived still count.
  const bool waitedTooLong = eng::Time::RealNow() - _shopWaitFrom > ShopWaitSeconds;
  switch (_shopWait) {
  case ShopWait::Step:
    // A rise of the saved step is the only proof of a purchase.
    if (const int step = SavedStep(_shopKind); step > _shopStep) {
      UpgradeVia via = UpgradeVia::Coins;
      // The purchase is put down to the offer only if it is of the kind the offer was tapped for.
      // One of another kind counts as bought with coins and leaves the mark for later.
      if (_offerPaid && _offerPaid->first == _shopKind) {
        via = _offerPaid->second;
        _offerPaid.reset();
      }
      // The cost is what the wallet lost, not the listed price: 500 before and 380 after give 120.
      // If the wallet has grown in the meantime the cost is 0, as the unsigned subtraction would
      // wrap round.
      const uint64_t cost = _shopWallet > wallet ? _shopWallet - wallet : 0;
      _bought.push_back({_shopKind, step, via, cost});
      _spent = ZK_CoinsCurrency::SaturatingAdd(_spent, cost);
      _shopWait = ShopWait::Nothing;
      _stallFrames = 0;
    } else if (waitedTooLong) {
      _shopDone = true; // the tap did not buy: draw with what there is
    }
    return _shopDone;
  case ShopWait::Offer:
    // The offer's coins are saved at once and shown after a moment; the player buys by what shows.
    if (wallet > _shopWallet && coins->Get() == wallet) {
      _fromOffers = ZK_CoinsCurrency::SaturatingAdd(_fromOffers, wallet - _shopWallet);
      // Fewer skipers than at the tap mean the offer was paid for with them; otherwise it is
      // booked as an ad. The upgrade itself is not bought yet: the next look at the buttons can
      // now afford it.
      _offerPaid = std::pair{_shopKind, skipers < _shopSkipers ? UpgradeVia::Skiper : UpgradeVia::Ad};
      _shopWait = ShopWait::Nothing;
      _stallFrames = 0;
    } else if (eng::ui::Button* collect = Usable(eng::Engine::Find(CollectName))) {
      Tap(collect->Owner()); // the reward's pop-up: take the coins
    } else if (waitedTooLong) {
      _shopDone = true; // an ad that failed or was closed early paid nothing
    }
    return _shopDone;
  case ShopWait::Nothing:
    break;
  }
  if (_bought.size() >= static_cast<size_t>(MostBuysAtOneStop)) {
    _shopDone = true;
    return true;
  }

  std::vector<UpgradeButton> buttons;
  std::vector<eng::ui::Button*> controls;
  for (int k = 0; k < UpgradeKinds; ++k) {
    const auto kind = static_cast<UpgradeKind>(k);
    eng::ui::Button* control = Usable(eng::Engine::Find(UpgradeButtonName(kind)));
    // One entry is added for each kind, usable or not, so a place in either list is also the
    // kind's number. The price is asked for with the step already held, not the one after it.
    buttons.push_back({kind, StepCost(kind, SavedStep(kind)), control != nullptr});
    controls.push_back(control);
  }
  // Taps go by what the wallet shows, as a player's would.
  const uint64_t shown = coins->Get();
  // An affordable upgrade goes first; the offer on a dearer one comes into question only when
  // nothing can be bought.
  int pick = CheapestButton(buttons, shown, true);
  bool offer = false;
  if (pick < 0 && !_offerDrawn) {
    if (const int unaffordable = CheapestButton(buttons, shown, false); unaffordable >= 0) {
      _offerDrawn = true; // one chance a stop, drawn from the game's stream
      if (eng::Random::Value() < OfferChance) {
        pick = unaffordable;
        offer = true;
      }
    }
  }
  if (pick < 0) {
    _shopDone = true;
    return true;
  }
  // The state before the tap has to be noted first, because the waits above recognise success by
  // comparing with it.
  _shopKind = static_cast<UpgradeKind>(pick);
  _shopStep = SavedStep(_shopKind);
  _shopWallet = wallet;
  _shopSkipers = skipers;
  _shopWaitFrom = eng::Time::RealNow();
  _shopWait = offer ? ShopWait::Offer : ShopWait::Step;
  // The control cannot be null here, since CheapestButton passes over entries that are not usable.
  Tap(controls[static_cast<size_t>(pick)]->Owner());
  return false;
}

// Takes two taps on one screen: first a partner, then Create, which may need some frames before it
// is usable. With no partner left it taps Skip instead.
void AutoPlayer::PlayMatching() {
  if (TapFrame())
    return;
  ZK_MonstersMatching* screen = ShownMatchingScreen();
  if (!screen)
    return;
  eng::GameObject& root = screen->Owner();
  if (!_partnerTapped) {
    std::vector<std::pair<int, eng::GameObject*>> found;
    CollectPartners(root, found);
    // The random pick below is a place in this list, so the list is put in the order of the
    // numbers; otherwise the same seed could choose another partner when the objects stand in a
    // different order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<eng::GameObject*> partners;
    for (const auto& [number, object] : found) {
      const auto* icon = object->GetComponent<ZK_MonstersMatchingIcon>();
      if (Usable(object) && icon && icon->MonsterId >= 0)
        partners.push_back(object);
    }
    if (partners.empty()) {
      // Every kid this monster can make is made: on to the completion view.
      if (eng::ui::Button* skip = Usable(FindUnder(root, SkipName))) {
        // Tells Frame to leave this screen to PlayCompletion from now on.
        _matchingPlayed = true;
        Tap(skip->Owner());
      }
      return;
    }
    const int pick = eng::Random::Range(0, static_cast<int>(partners.size()));
    _partnerTapped = true;
    Tap(*partners[static_cast<size_t>(pick)]);
    return;
  }
  eng::ui::Button* create = Usable(FindUnder(root, CreateName));
  if (!create)
    return;
  // The screen pays the run when it creates the couple: what it found, and the wallet before.
  ZK_CoinsCurrency* coins = ZK_CoinsCurrency::Instance();
  _current.coinsFound = coins->FoundCoins();
  _walletBeforeCreate = coins->Saved();
  _kidComing.reset();
  if (const ZK_Couple* couple = CoupleOf(screen->NewMonsterId(), screen->CoupleMonsterId())) {
    Profile* profile = ZK_GameMaster::PlayerProfile();
    // Whether the kid is new must be asked before Create is tapped, as the cut scene saves it.
    // Without a profile it counts as new.
    _kidComing = Kid{couple->Id(), couple->Rarity(), !profile || !profile->HasKid(couple->Id())};
  }
  // Besides ending this screen's part, the flag makes PrintRun take the pay from the wallet
  // through TakeKid.
  _createTapped = true;
  Tap(create->Owner());
}

void AutoPlayer::PlayCutScene() {
  if (TapFrame())
    return;
  eng::ui::Button* collect = Usable(eng::Engine::Find(CollectName));
  if (!collect)
    return;
  const double now = eng::Time::RealNow();
  // A negative time means that Collect has not been tapped in this run; Finish sets it so.
  if (_collectTappedAt >= 0.0 && now - _collectTappedAt < CollectRetrySeconds)
    return;
  _collectTappedAt = now;
  Tap(collect->Owner());
}

// Completes the record of a run that ended in a couple, once the game scene is back. That way
// passes no completion view, so the pay is worked out from the wallet.
void AutoPlayer::TakeKid() {
  ZK_CoinsCurrency* coins = ZK_CoinsCurrency::Instance();
  _current.wallet = coins->Saved();
  // A wallet of 1000 before Create and 1450 now gives a pay of 450; a wallet that did not grow
  // gives 0.
  _current.coinsPaid = _current.wallet > _walletBeforeCreate ? _current.wallet - _walletBeforeCreate : 0;
  if (ZK_SkipersCurrency::HasInstance())
    _current.skipers = ZK_SkipersCurrency::Instance()->Get();
  // The cut scene saved the kid as it began; a line names only a kid the profile really holds.
  Profile* profile = ZK_GameMaster::HasInstance() ? ZK_GameMaster::PlayerProfile() : nullptr;
  if (_kidComing && profile && profile->HasKid(_kidComing->id))
    _current.kid = _kidComing;
  _kidComing.reset();
}

void AutoPlayer::PlayCompletion() {
  if (TapFrame())
    return;
  ZK_CompletedGameView* view = ZK_CompletedGameView::Instance();
  if (!view || !view->Shown() || _runPrinted)
    return;
  // What the run paid, read while the scene still holds it.
  _current.coinsFound = view->FoundCoins();
  // These values are read anew on each call that gets this far, so the record holds the last ones
  // the view showed before the scene went.
  _current.coinsPaid = view->Paid();
  if (ZK_CoinsCurrency::HasInstance())
    _current.wallet = ZK_CoinsCurrency::Instance()->Saved();
  if (ZK_SkipersCurrency::HasInstance())
    _current.skipers = ZK_SkipersCurrency::Instance()->Get();
  if (view->RestartOffered()) {
    Tap(view->RestartButton()->Owner());
    return;
  }
  if (!view->ButtonsReady())
    return;
  // The choice is made once a run, while the tap may be repeated for as long as the view stays up.
  // The random draw stands before the test for coins, so it is used up even when there is nothing
  // to triple.
  if (!_choseCollect) {
    // Drawn from the game's stream so a seed plays the same choices.
    _choseCollect = true;
    _current.tookTriple = eng::Random::Value() < 0.5f && view->Coins() > 0;
  }
  eng::ui::Button* button = _current.tookTriple ? view->TripleButton() : view->CollectButton();
  if (button)
    Tap(button->Owner());
}

// Begins a run with a fresh record and puts the finger down. DragFrame calls it again if the arrow
// did not leave the bow; the shop's figures are copied from members that stay as they are, so they
// survive the second start, but the tension and dives are drawn anew.
void AutoPlayer::StartRun() {
  _current = {};
  // The number comes from the stored results, so a repeated draw keeps the same one.
  _current.run = static_cast<int>(_results.size()) + 1;
  _current.upgrades = _bought;
  _current.coinsSpent = _spent;
  _current.coinsFromOffers = _fromOffers;
  _current.awaySeconds = _awayThisStop;
  _targetTension = eng::Random::Range(MinTension, MaxTension);
  // The moments of the dives are drawn now, so a run's draws do not depend on its flight.
  _diveAt = eng::Random::Range(0.3f, 2.0f);
  _diveFor = eng::Random::Range(0.2f, 0.8f);
  // -1 means that this run has no second dive.
  _secondDiveAt = eng::Random::Value() < 0.4f ? eng::Random::Range(0.5f, 1.5f) : -1.0;
  _secondDiveFor = eng::Random::Range(0.2f, 0.6f);
  _apexReal = -1.0;
  _pressedAt = -1.0;
  _divesDone = 0;

  const eng::Vec2 screen = eng::Input::ScreenSize();
  _dragFrom = {screen.x * DragStartX, screen.y * DragStartY};
  float pixels = 0.f;
  ZK_Bow* bow = ZK_Bow::Instance();
  if (eng::Camera* camera = eng::Camera::Main(); camera && bow)
    pixels = DragPixelsFor(_targetTension, bow->TapSize(), bow->TapScale(), camera->NearClip(),
                           camera->FieldOfView(), screen.y);
  // y counts from the bottom, so taking the pixels away moves the finger down. Without a camera or
  // a bow the length is 0 and the finger stays where it is.
  _dragTo = _dragFrom - eng::Vec2(0.f, pixels);
  eng::Input::InjectPointerDown(_dragFrom);
  _phase = Phase::Drag;
  _frames = 0;
  _stallFrames = 0;
}

void AutoPlayer::DragFrame() {
  if (_frames <= DragMoveFrames) {
    // The finger moves evenly: at frame 10 it is halfway (10 / 20), at frame 20 at the mark.
    const float t = static_cast<float>(_frames) / DragMoveFrames;
    eng::Input::InjectPointerMove(_dragFrom + (_dragTo - _dragFrom) * t);
  } else if (_frames == DragMoveFrames + DragHoldFrames) {
    // The tension is read before the finger comes up, so the record has what the bow really held
    // rather than the target.
    if (ZK_Bow* bow = ZK_Bow::Instance())
      _current.tension = bow->Tension;
    eng::Input::InjectPointerUp(_dragTo);
  } else if (_frames > DragMoveFrames + DragHoldFrames + 10) {
    // Ten frames are left after the release; the look at the bow comes at frame 41.
    ZK_Bow* bow = ZK_Bow::Instance();
    if (bow && bow->CurrentArrow) {
      // The bow kept the arrow (the draw came out too short): draw again.
      StartRun();
      return;
    }
    _phase = Phase::Flight;
    _frames = 0;
    // Makes FlightFrame set the start of the flight in the first frame in which it sees the arrow.
    _releaseReal = -1.0;
  }
}

// Follows the released arrow until it sticks or the time runs out, and holds the finger down for
// up to two dives once the arrow is past its highest point.
void AutoPlayer::FlightFrame() {
  ZK_Bow* bow = ZK_Bow::Instance();
  ZK_Arrow* arrow = bow ? bow->CurrentArrowReleased.Get() : nullptr;
  if (!arrow)
    return;
  const double now = eng::Time::RealNow();
  if (_releaseReal < 0.0) {
    // The launch happened during the frame the finger came up.
    _releaseReal = now - eng::Time::RealDelta();
    _releaseGame = eng::Time::Now() - eng::Time::Delta();
  }
  if (arrow->StickIn) {
    Finish(false);
    return;
  }
  if (now - _releaseReal > FlightTimeout) {
    Finish(true);
    return;
  }
  // The first frame in which the arrow slumps or dives is taken as the apex; the dives are timed
  // from it.
  if (_apexReal < 0.0 &&
      (arrow->Step == ZK_Arrow::FlyingStep::Slump || arrow->Step == ZK_Arrow::FlyingStep::Diving))
    _apexReal = now;
  if (_apexReal < 0.0)
    return;

  const eng::Vec2 finger = _dragFrom;
  const double sinceApex = now - _apexReal;
  if (_pressedAt < 0.0) {
    // A press starts only while the finger is up (_pressedAt below 0). With _diveAt 1.0, _diveFor
    // 0.5 and _secondDiveAt 0.8, the first comes 1.0 s after the apex and the second 1.0 + 0.5 +
    // 0.8 = 2.3 s after it.
    const bool first = _divesDone == 0 && sinceApex >= _diveAt;
    const bool second =
        _divesDone == 1 && _secondDiveAt >= 0.0 && sinceApex >= _diveAt + _diveFor + _secondDiveAt;
    if (first || second) {
      eng::Input::InjectPointerDown(finger);
      _pressedAt = now;
    }
  } else if (now - _pressedAt >= (_divesDone == 0 ? _diveFor : _secondDiveFor)) {
    eng::Input::InjectPointerUp(finger);
    _pressedAt = -1.0;
    ++_divesDone;
  }
}

// Closes the flight: fills in its figures, resets the marks of the end screens and hands over to
// Landed. A finger still down is lifted first, so that it cannot disturb the taps to come, and
// that dive counts.
void AutoPlayer::Finish(bool timedOut) {
  if (_pressedAt >= 0.0) {
    eng::Input::InjectPointerUp(_dragFrom);
    _pressedAt = -1.0;
    ++_divesDone;
  }
  ZK_Bow* bow = ZK_Bow::Instance();
  ZK_Arrow* arrow = bow ? bow->CurrentArrowReleased.Get() : nullptr;
  _current.timedOut = timedOut;
  _current.realSeconds = eng::Time::RealNow() - _releaseReal;
  _current.gameSeconds = eng::Time::Now() - _releaseGame;
  // The counter's distance goes first; the arrow's own, cut to a whole number, stands in when
  // there is no counter.
  if (ZK_DistanceCounter* counter = ZK_DistanceCounter::Instance())
    _current.distance = counter->CompletedGameDistance;
  else if (arrow)
    _current.distance = static_cast<int>(arrow->Distance());
  if (ZK_ComboCounter* combo = ZK_ComboCounter::Instance()) {
    const std::vector<ZK_ComboCounter::BounceSender> senders = combo->Senders();
    _current.bounces = static_cast<int>(senders.size());
    _current.bestCombo = combo->Value();
    // GeyserKind is the slot after the combo's own senders, so a value outside 0 to GeyserKind - 1
    // is left out of the split but still counts in bounces.
    for (ZK_ComboCounter::BounceSender sender : senders)
      if (const int kind = static_cast<int>(sender); kind >= 0 && kind < static_cast<int>(GeyserKind))
        ++_current.bouncesByKind[static_cast<size_t>(kind)];
  }
  {
    // A geyser's push is told to the combo as a slime's; the line keeps the two apart.
    int& slimes = _current.bouncesByKind[static_cast<size_t>(ZK_ComboCounter::BounceSender::Slime)];
    // The smaller of the two keeps the slimes from going below zero: 5 slimes with 2 pushes become
    // 3 and 2, and 1 slime with 2 pushes becomes 0 and 1.
    const int geysers = std::min(ZK_Geyser::PushesThisRun(), slimes);
    _current.bouncesByKind[GeyserKind] = geysers;
    slimes -= geysers;
  }
  _current.dives = _divesDone;
  _choseCollect = false;
  _matchingPlayed = false;
  _partnerTapped = false;
  _createTapped = false;
  _collectTappedAt = -1.0;
  _runPrinted = false;

  // Must be read before the reload below is asked for, since Landed recognises the next scene by a
  // count that differs from this one.
  _sceneLoads = eng::Engine::SceneLoadCount();
  _stallFrames = 0;
  _phase = Phase::Landed;
  _frames = 0;
  if (timedOut)
    if (ZK_LevelMaster* level = ZK_LevelMaster::Instance())
      level->ReloadZKGame();
}

namespace {

// The bounce kinds in the order players meet them, with their printed names: the combo counter's
// sender names, and "Geyser".
using Sender = ZK_ComboCounter::BounceSender;
constexpr size_t At(Sender sender) { return static_cast<size_t>(sender); }
// The first value of a pair is the place in bouncesByKind, and the order of the pairs is the order
// of printing; the two are independent.
constexpr std::array<std::pair<size_t, const char*>, AutoPlayer::BounceKinds> KindNames{{
    {At(Sender::Slime), "Slime"},
    {At(Sender::Balloon), "Balloon"},
    {At(Sender::Portal), "Portal"},
    {At(Sender::Bomb), "Bomb"},
    {At(Sender::Mashroom), "Mashroom"},
    {At(Sender::Monster), "Monster"},
    {At(Sender::Train), "Train"},
    {At(Sender::Mimik), "Mimik"},
    {At(Sender::Satellite), "Satellite"},
    {AutoPlayer::GeyserKind, "Geyser"},
}};

} // namespace

const char* AutoPlayer::KindName(size_t kind) {
  for (const auto& [at, name] : KindNames)
    if (at == kind)
      return name;
  return "?";
}

// Built from KindNames on the first call and kept, so the reference stays good until the program
// ends.
const std::array<size_t, AutoPlayer::BounceKinds>& AutoPlayer::KindOrder() {
  static const std::array<size_t, BounceKinds> order = [] {
    std::array<size_t, BounceKinds> out{};
    for (size_t i = 0; i < KindNames.size(); ++i)
      out[i] = KindNames[i].first;
    return out;
  }();
  return order;
}

// Writes each kind, those with 0 too, so the keys are the same in each line. A text longer than
// the opening brace shows that an entry stands before and a comma is needed.
std::string AutoPlayer::KindsObject(const std::array<int, BounceKinds>& counts) {
  std::string out = "{";
  for (const size_t kind : KindOrder()) {
    if (out.size() > 1)
      out += ", ";
    out += fmt::format("\"{}\": {}", KindName(kind), counts[kind]);
  }
  return out + "}";
}

const char* AutoPlayer::UpgradeName(UpgradeKind kind) { return FactsOf(kind).name; }

const char* AutoPlayer::UpgradeButtonName(UpgradeKind kind) { return FactsOf(kind).button; }

const char* AutoPlayer::ViaName(UpgradeVia via) {
  // The names are found by the number of the enum value, so they must follow its order.
  constexpr std::array<const char*, 3> names{"coins", "skiper", "ad"};
  return names.at(static_cast<size_t>(via));
}

namespace {

std::string KidObject(const std::optional<AutoPlayer::Kid>& kid) {
  if (!kid)
    return "null";
  // dump() adds the quotes and escapes to the id, so its placeholder has none, while the rarity is
  // quoted in the format.
  return fmt::format("{{\"id\": {}, \"rarity\": \"{}\", \"new\": {}}}", nlohmann::json(kid->id).dump(),
                     eng::EnumName(kid->rarity), kid->isNew);
}

std::string UpgradesList(const std::vector<AutoPlayer::Upgrade>& upgrades) {
  std::string out = "[";
  for (const AutoPlayer::Upgrade& upgrade : upgrades) {
    if (out.size() > 1)
      out += ", ";
    out += fmt::format("{{\"kind\": \"{}\", \"step\": {}, \"via\": \"{}\", \"cost\": {}}}",
                       AutoPlayer::UpgradeName(upgrade.kind), upgrade.step, AutoPlayer::ViaName(upgrade.via),
                       upgrade.cost);
  }
  return out + "]";
}

} // namespace

// Doubled braces print as single ones. The placeholders are filled by position, so a new field has
// to go into the text and the arguments at the same place. The timed_out field appears only in
// runs that timed out.
std::string AutoPlayer::RunLine(const RunResult& r) {
  return fmt::format(
      "{{\"run\": {}, \"tension\": {:.3f}, \"distance\": {}, \"bounces\": {}, \"best_combo\": {}, "
      "\"coins_found\": {}, \"coins_paid\": {}, \"kid_made\": {}, \"ads_asked\": {}, \"ads_shown\": {}, "
      "\"dives\": {}, \"real_seconds\": {:.3f}, \"game_seconds\": {:.3f}, \"wallet\": {}, \"skipers\": {}, "
      "\"payout\": \"{}\", \"bounces_by_kind\": {}, \"kid\": {}, \"kids_owned\": {}, \"upgrades\": {}, "
      "\"coins_spent\": {}, \"coins_from_offers\": {}, \"farm_paid\": {}, \"piggy\": {}, \"offline_paid\": "
      "{}, "
      "\"away_seconds\": {:.0f}{}}}",
      r.run, r.tension, r.distance, r.bounces, r.bestCombo, r.coinsFound, r.coinsPaid, r.kid.has_value(),
      r.adsAsked, r.adsShown, r.dives, r.realSeconds, r.gameSeconds, r.wallet, r.skipers,
      r.tookTriple ? "triple" : "plain", KindsObject(r.bouncesByKind), KidObject(r.kid), r.kidsOwned,
      UpgradesList(r.upgrades), r.coinsSpent, r.coinsFromOffers, r.farmPaid, r.piggy, r.offlinePaid,
      r.awaySeconds, r.timedOut ? ", \"timed_out\": true" : "");
}

// Completes the record, stores it and prints it, at most once a run thanks to _runPrinted, which
// Finish clears.
void AutoPlayer::PrintRun() {
  if (_runPrinted)
    return;
  _runPrinted = true;
  if (_createTapped && eng::Engine::ActiveSceneName() == StartupFlow::GameScene)
    TakeKid();
  _current.kidsOwned = KidsOwned();
  // Ads of the run: the interstitial before it and the rewarded one of its payout.
  _current.adsAsked = AdsAsked() - _adsAskedBefore;
  _current.adsShown = eng::AdNetwork::PanelsShown() - _adsShownBefore;
  // The marks move up by what was just counted: a mark of 3 and a total of 5 give 2 ads for this
  // run and a mark of 5, so an ad is counted in one run only.
  _adsAskedBefore += _current.adsAsked;
  _adsShownBefore += _current.adsShown;
  _current.farmPaid = _farmPaid;
  _current.offlinePaid = _offlinePaid;
  // Cleared once they are in the record, so the next run's line has only what is paid from here
  // on.
  _farmPaid = 0;
  _offlinePaid = 0;
  if (const ZK_CoinMakerPiggyBank* piggy = eng::Engine::FindObjectOfType<ZK_CoinMakerPiggyBank>())
    _current.piggy = piggy->Coins();
  else
    _current.piggy = ZK_CoinMakerPiggyBank::StaticCoins();
  _results.push_back(_current);
  Print(RunLine(_current));
}

// Without an output the line is dropped. The flush after each line lets a reader follow along and
// keeps the finished lines if the program is stopped.
void AutoPlayer::Print(const std::string& line) {
  if (!_out)
    return;
  std::fputs((line + "\n").c_str(), _out);
  std::fflush(_out);
}

// Ends the session early but still prints the run at hand, if it has no line yet, and the summary.
// A second call does nothing, as the phase is Done.
void AutoPlayer::Interrupt() {
  if (_phase == Phase::Done)
    return;
  PrintRun();
  Print(SummaryLine(_results));
  _phase = Phase::Done;
}

// Sums the runs into one line. The wallet, skipers, kids owned and piggy bank are amounts held,
// not earned, so they come from the last run instead of being added up.
std::string AutoPlayer::SummaryLine(const std::vector<RunResult>& results) {
  const double count = static_cast<double>(results.size());
  double distanceSum = 0.0, realSum = 0.0, gameSum = 0.0;
  // The minimums start at the largest value so that the first run replaces it; without runs they
  // are set to 0 below, or that value would be printed.
  int minDistance = std::numeric_limits<int>::max(), maxDistance = 0;
  double minReal = std::numeric_limits<double>::max(), maxReal = 0.0;
  int inTargets = 0, timedOut = 0, adsShown = 0, adsAsked = 0, kidsMade = 0, upgradesBought = 0;
  uint64_t coinsFound = 0, coinsPaid = 0, coinsSpent = 0, coinsFromOffers = 0, farmPaid = 0, offlinePaid = 0;
  std::array<int, BounceKinds> kinds{};
  for (const RunResult& r : results) {
    adsShown += r.adsShown;
    adsAsked += r.adsAsked;
    kidsMade += r.kid ? 1 : 0;
    upgradesBought += static_cast<int>(r.upgrades.size());
    coinsSpent = ZK_CoinsCurrency::SaturatingAdd(coinsSpent, r.coinsSpent);
    coinsFromOffers = ZK_CoinsCurrency::SaturatingAdd(coinsFromOffers, r.coinsFromOffers);
    coinsFound = ZK_CoinsCurrency::SaturatingAdd(coinsFound, r.coinsFound);
    coinsPaid = ZK_CoinsCurrency::SaturatingAdd(coinsPaid, r.coinsPaid);
    farmPaid = ZK_CoinsCurrency::SaturatingAdd(farmPaid, r.farmPaid);
    offlinePaid = ZK_CoinsCurrency::SaturatingAdd(offlinePaid, r.offlinePaid);
    for (size_t k = 0; k < kinds.size(); ++k)
      kinds[k] += r.bouncesByKind[k];
    distanceSum += r.distance;
    realSum += r.realSeconds;
    gameSum += r.gameSeconds;
    minDistance = std::min(minDistance, r.distance);
    maxDistance = std::max(maxDistance, r.distance);
    minReal = std::min(minReal, r.realSeconds);
    maxReal = std::max(maxReal, r.realSeconds);
    // Both ends belong to the range, and both tests must hold: 2500 in 8 s counts, 2500 in 13 s
    // does not.
    if (r.distance >= 1000 && r.distance <= 4000 && r.realSeconds >= 3.0 && r.realSeconds <= 12.0)
      ++inTargets;
    if (r.timedOut)
      ++timedOut;
  }
  if (results.empty()) {
    minDistance = 0;
    minReal = 0.0;
  }
  // Without runs the means are 0, not the result of 0 / 0.
  const double mean = count > 0 ? distanceSum / count : 0.0;
  return fmt::format(
      "{{\"summary\": true, \"runs\": {}, \"distance_mean\": {:.1f}, \"distance_min\": {}, "
      "\"distance_max\": {}, \"real_seconds_mean\": {:.3f}, \"real_seconds_min\": {:.3f}, "
      "\"real_seconds_max\": {:.3f}, \"game_seconds_total\": {:.3f}, \"real_seconds_total\": {:.3f}, "
      "\"runs_in_feel_targets\": {}, \"timed_out\": {}, \"ads_shown\": {}, \"coins_found\": {}, "
      "\"coins_paid\": {}, \"wallet\": {}, \"skipers\": {}, \"bounces_by_kind\": {}, \"ads_asked\": {}, "
      "\"kids_made\": {}, \"kids_owned\": {}, \"upgrades_bought\": {}, \"coins_spent\": {}, "
      "\"coins_from_offers\": {}, \"farm_paid\": {}, \"offline_paid\": {}, \"piggy\": {}}}",
      results.size(), mean, minDistance, maxDistance, count > 0 ? realSum / count : 0.0, minReal, maxReal,
      gameSum, realSum, inTargets, timedOut, adsShown, coinsFound, coinsPaid,
      results.empty() ? 0 : results.back().wallet, results.empty() ? 0 : results.back().skipers,
      KindsObject(kinds), adsAsked, kidsMade, results.empty() ? 0 : results.back().kidsOwned, upgradesBought,
      coinsSpent, coinsFromOffers, farmPaid, offlinePaid, results.empty() ? 0 : results.back().piggy);
}
