#include "game/autoplay/AutoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceBuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/combo/ComboCounter.h"
#include "game/core/GameMaster.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/SkipersCurrency.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/flight/LevelMaster.h"
#include "game/hud/CompletedGameView.h"
#include "game/hud/DistanceCounter.h"
#include "game/meta/matching/MonstersMatching.h"
#include "game/objects/bouncers/Geyser.h"
#include "game/services/MediatedAdsService.h"
#include "game/startup/StartupFlow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Frames of the drag: the finger lands, moves to its mark, rests there, and lets go.
constexpr int DragMoveFrames = 20;
constexpr int DragHoldFrames = 10;
// Frames after a scene appears before the player reaches for the bow.
constexpr int SettleFrames = 30;
// Where the drag starts, as a share of the screen (x from the left, y from the bottom).
constexpr float DragStartX = 0.5f;
constexpr float DragStartY = 0.62f;

eng::Vec2 RectCentre(eng::GameObject& object) {
  auto* rect = object.GetComponent<eng::ui::RectTransform>();
  return rect ? rect->ScreenRect().Center() : eng::Vec2(0.f);
}

int AdsAsked() {
  if (!ZK_GameMaster::HasInstance())
    return 0;
  const auto* ads = dynamic_cast<const ZK_MediatedAdsService*>(ZK_GameMaster::Instance()->AdsService());
  return ads ? ads->AdsAsked() : 0;
}

} // namespace

AutoPlayer::AutoPlayer(int runs, std::FILE* out) : _runs(std::max(runs, 0)), _out(out) {
  if (_runs == 0)
    _phase = Phase::Done;
  eng::ui::InterfaceBuilder::SetHeadlessDrawing(false);
}

AutoPlayer::~AutoPlayer() { eng::ui::InterfaceBuilder::SetHeadlessDrawing(true); }

float AutoPlayer::DragPixelsFor(float tension, float tapSize, float tapScale, float nearClip,
                                float fieldOfView, float screenHeight) {
  // The bow reads tension = (tapSize - drag) * tapScale, the drag measured on the near plane.
  if (tapScale == 0.f)
    return 0.f;
  const float world = std::max(tapSize - tension / tapScale, 0.f);
  const float planeHeight = 2.f * nearClip * std::tan(glm::radians(fieldOfView) / 2.f);
  return planeHeight > 0.f ? world / planeHeight * screenHeight : 0.f;
}

bool AutoPlayer::GiveUp(const char* waitingFor) {
  std::fprintf(stderr, "autoplay: gave up waiting for %s in scene %s\n", waitingFor,
               eng::Engine::ActiveSceneName().c_str());
  _failed = true;
  _phase = Phase::Done;
  return false;
}

bool AutoPlayer::Frame() {
  ++_frames;
  const std::string& scene = eng::Engine::ActiveSceneName();
  // A phase that changes resets the count; flights have their own limit.
  if (_phase != Phase::Flight && ++_stallFrames > static_cast<int>(StallSeconds * 60)) {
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
  _adOpen = false;
  _adTapFrames = 0;
  switch (_phase) {
  case Phase::Startup:
    if (scene == StartupFlow::AgreementScene && !eng::Engine::SceneLoadPending()) {
      // First launch: agree, as a new player does.
      if (eng::GameObject* ok = eng::Engine::Find("OK")) {
        const eng::Vec2 centre = RectCentre(*ok);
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
    }
    return true;
  case Phase::Settle: {
    ZK_Bow* bow = ZK_Bow::Instance();
    if (_frames >= SettleFrames && bow && bow->CurrentArrow)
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
    PlayCompletion();
    if (eng::Engine::SceneLoadCount() != _sceneLoads && !eng::Engine::SceneLoadPending() &&
        scene == StartupFlow::GameScene) {
      PrintRun();
      if (static_cast<int>(_results.size()) >= _runs) {
        std::fputs((SummaryLine(_results) + "\n").c_str(), _out);
        std::fflush(_out);
        _phase = Phase::Done;
        return false;
      }
      _phase = Phase::Settle;
      _frames = 0;
      _stallFrames = 0;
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
    _adCloseEarly =
        eng::Random::Value() < EarlyCloseChance ? eng::Random::Range(EarlyCloseMin, EarlyCloseMax) : -1.0;
  }
  eng::GameObject* close = eng::AdNetwork::CloseControl();
  if (!close)
    return;
  const eng::Vec2 centre = RectCentre(*close);
  const bool over = eng::AdNetwork::CountdownLeft() <= 0.0;
  const bool giveUpOnIt = _adCloseEarly >= 0.0 && now - _adOpenedAt >= _adCloseEarly;
  if (_adTapFrames == 0 && (over || giveUpOnIt)) {
    eng::Input::InjectPointerDown(centre);
    _adTapFrames = 1;
  } else if (_adTapFrames > 0 && ++_adTapFrames == 3) {
    eng::Input::InjectPointerUp(centre);
    _adTapFrames = 0;
  }
}

void AutoPlayer::Tap(eng::GameObject& button) {
  if (_tapDown)
    return;
  _tapAt = RectCentre(button);
  eng::Input::InjectPointerDown(_tapAt);
  _tapDown = true;
  _tapFrames = 0;
}

void AutoPlayer::PlayCompletion() {
  if (_tapDown) {
    if (++_tapFrames == 3) {
      eng::Input::InjectPointerUp(_tapAt);
      _tapDown = false;
    }
    return;
  }
  // A monster's matching screen: skipped, so the run ends on the completion view as before.
  if (ZK_MonstersMatching* matching = ZK_MonstersMatching::Instance(); matching && matching->IsShown()) {
    if (eng::ui::Button* skip = matching->SkipButton(); skip && skip->IsInteractable())
      Tap(skip->Owner());
    return;
  }
  ZK_CompletedGameView* view = ZK_CompletedGameView::Instance();
  if (!view || !view->Shown() || _runPrinted)
    return;
  // What the run paid, read while the scene still holds it.
  _current.coinsFound = view->FoundCoins();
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
  if (!_choseCollect) {
    // Drawn from the game's stream so a seed plays the same choices.
    _choseCollect = true;
    _current.tookTriple = eng::Random::Value() < 0.5f && view->Coins() > 0;
  }
  eng::ui::Button* button = _current.tookTriple ? view->TripleButton() : view->CollectButton();
  if (button)
    Tap(button->Owner());
}

void AutoPlayer::StartRun() {
  _current = {};
  _current.run = static_cast<int>(_results.size()) + 1;
  _targetTension = eng::Random::Range(MinTension, MaxTension);
  // The moments of the dives are drawn now, so a run's draws do not depend on its flight.
  _diveAt = eng::Random::Range(0.3f, 2.0f);
  _diveFor = eng::Random::Range(0.2f, 0.8f);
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
  _dragTo = _dragFrom - eng::Vec2(0.f, pixels);
  eng::Input::InjectPointerDown(_dragFrom);
  _phase = Phase::Drag;
  _frames = 0;
  _stallFrames = 0;
}

void AutoPlayer::DragFrame() {
  if (_frames <= DragMoveFrames) {
    const float t = static_cast<float>(_frames) / DragMoveFrames;
    eng::Input::InjectPointerMove(_dragFrom + (_dragTo - _dragFrom) * t);
  } else if (_frames == DragMoveFrames + DragHoldFrames) {
    if (ZK_Bow* bow = ZK_Bow::Instance())
      _current.tension = bow->Tension;
    eng::Input::InjectPointerUp(_dragTo);
  } else if (_frames > DragMoveFrames + DragHoldFrames + 10) {
    ZK_Bow* bow = ZK_Bow::Instance();
    if (bow && bow->CurrentArrow) {
      // The bow kept the arrow (the draw came out too short): draw again.
      StartRun();
      return;
    }
    _phase = Phase::Flight;
    _frames = 0;
    _releaseReal = -1.0;
  }
}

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
  if (_apexReal < 0.0 &&
      (arrow->Step == ZK_Arrow::FlyingStep::Slump || arrow->Step == ZK_Arrow::FlyingStep::Diving))
    _apexReal = now;
  if (_apexReal < 0.0)
    return;

  const eng::Vec2 finger = _dragFrom;
  const double sinceApex = now - _apexReal;
  if (_pressedAt < 0.0) {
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
  if (ZK_DistanceCounter* counter = ZK_DistanceCounter::Instance())
    _current.distance = counter->CompletedGameDistance;
  else if (arrow)
    _current.distance = static_cast<int>(arrow->Distance());
  if (ZK_ComboCounter* combo = ZK_ComboCounter::Instance()) {
    const std::vector<ZK_ComboCounter::BounceSender> senders = combo->Senders();
    _current.bounces = static_cast<int>(senders.size());
    _current.bestCombo = combo->Value();
    for (ZK_ComboCounter::BounceSender sender : senders)
      if (const int kind = static_cast<int>(sender); kind >= 0 && kind < static_cast<int>(GeyserKind))
        ++_current.bouncesByKind[static_cast<size_t>(kind)];
  }
  {
    // A geyser's push is told to the combo as a slime's; the line keeps the two apart.
    int& slimes = _current.bouncesByKind[static_cast<size_t>(ZK_ComboCounter::BounceSender::Slime)];
    const int geysers = std::min(ZK_Geyser::PushesThisRun(), slimes);
    _current.bouncesByKind[GeyserKind] = geysers;
    slimes -= geysers;
  }
  _current.dives = _divesDone;
  _choseCollect = false;
  _runPrinted = false;

  _sceneLoads = eng::Engine::SceneLoadCount();
  _stallFrames = 0;
  _phase = Phase::Landed;
  _frames = 0;
  if (timedOut)
    if (ZK_LevelMaster* level = ZK_LevelMaster::Instance())
      level->ReloadZKGame();
}

std::string AutoPlayer::KindsObject(const std::array<int, BounceKinds>& counts) {
  // In the order players meet them; keyed by the combo counter's sender names, and "Geyser".
  using Sender = ZK_ComboCounter::BounceSender;
  const auto at = [](Sender sender) { return static_cast<size_t>(sender); };
  const std::array<std::pair<size_t, const char*>, BounceKinds> names{{
      {at(Sender::Slime), "Slime"},
      {at(Sender::Balloon), "Balloon"},
      {at(Sender::Portal), "Portal"},
      {at(Sender::Bomb), "Bomb"},
      {at(Sender::Mashroom), "Mashroom"},
      {at(Sender::Monster), "Monster"},
      {at(Sender::Train), "Train"},
      {at(Sender::Mimik), "Mimik"},
      {at(Sender::Satellite), "Satellite"},
      {GeyserKind, "Geyser"},
  }};
  std::string out = "{";
  for (const auto& [kind, name] : names) {
    if (out.size() > 1)
      out += ", ";
    out += fmt::format("\"{}\": {}", name, counts[kind]);
  }
  return out + "}";
}

std::string AutoPlayer::RunLine(const RunResult& r) {
  return fmt::format(
      "{{\"run\": {}, \"tension\": {:.3f}, \"distance\": {}, \"bounces\": {}, \"best_combo\": {}, "
      "\"coins_found\": {}, \"coins_paid\": {}, \"kid_made\": false, \"ads_asked\": {}, \"ads_shown\": {}, "
      "\"dives\": {}, \"real_seconds\": {:.3f}, \"game_seconds\": {:.3f}, \"wallet\": {}, \"skipers\": {}, "
      "\"payout\": \"{}\", \"bounces_by_kind\": {}{}}}",
      r.run, r.tension, r.distance, r.bounces, r.bestCombo, r.coinsFound, r.coinsPaid, r.adsAsked, r.adsShown,
      r.dives, r.realSeconds, r.gameSeconds, r.wallet, r.skipers, r.tookTriple ? "triple" : "plain",
      KindsObject(r.bouncesByKind), r.timedOut ? ", \"timed_out\": true" : "");
}

void AutoPlayer::PrintRun() {
  if (_runPrinted)
    return;
  _runPrinted = true;
  // Ads of the run: the interstitial before it and the rewarded one of its payout.
  _current.adsAsked = AdsAsked() - _adsAskedBefore;
  _current.adsShown = eng::AdNetwork::PanelsShown() - _adsShownBefore;
  _adsAskedBefore += _current.adsAsked;
  _adsShownBefore += _current.adsShown;
  _results.push_back(_current);
  std::fputs((RunLine(_current) + "\n").c_str(), _out);
  std::fflush(_out);
}

void AutoPlayer::Interrupt() {
  if (_phase == Phase::Done)
    return;
  PrintRun();
  std::fputs((SummaryLine(_results) + "\n").c_str(), _out);
  std::fflush(_out);
  _phase = Phase::Done;
}

std::string AutoPlayer::SummaryLine(const std::vector<RunResult>& results) {
  const double count = static_cast<double>(results.size());
  double distanceSum = 0.0, realSum = 0.0, gameSum = 0.0;
  int minDistance = std::numeric_limits<int>::max(), maxDistance = 0;
  double minReal = std::numeric_limits<double>::max(), maxReal = 0.0;
  int inTargets = 0, timedOut = 0, adsShown = 0, adsAsked = 0;
  uint64_t coinsFound = 0, coinsPaid = 0;
  std::array<int, BounceKinds> kinds{};
  for (const RunResult& r : results) {
    adsShown += r.adsShown;
    adsAsked += r.adsAsked;
    coinsFound = ZK_CoinsCurrency::SaturatingAdd(coinsFound, r.coinsFound);
    coinsPaid = ZK_CoinsCurrency::SaturatingAdd(coinsPaid, r.coinsPaid);
    for (size_t k = 0; k < kinds.size(); ++k)
      kinds[k] += r.bouncesByKind[k];
    distanceSum += r.distance;
    realSum += r.realSeconds;
    gameSum += r.gameSeconds;
    minDistance = std::min(minDistance, r.distance);
    maxDistance = std::max(maxDistance, r.distance);
    minReal = std::min(minReal, r.realSeconds);
    maxReal = std::max(maxReal, r.realSeconds);
    if (r.distance >= 1000 && r.distance <= 4000 && r.realSeconds >= 3.0 && r.realSeconds <= 12.0)
      ++inTargets;
    if (r.timedOut)
      ++timedOut;
  }
  if (results.empty()) {
    minDistance = 0;
    minReal = 0.0;
  }
  const double mean = count > 0 ? distanceSum / count : 0.0;
  return fmt::format(
      "{{\"summary\": true, \"runs\": {}, \"distance_mean\": {:.1f}, \"distance_min\": {}, "
      "\"distance_max\": {}, \"real_seconds_mean\": {:.3f}, \"real_seconds_min\": {:.3f}, "
      "\"real_seconds_max\": {:.3f}, \"game_seconds_total\": {:.3f}, \"real_seconds_total\": {:.3f}, "
      "\"runs_in_feel_targets\": {}, \"timed_out\": {}, \"ads_shown\": {}, \"coins_found\": {}, "
      "\"coins_paid\": {}, \"wallet\": {}, \"skipers\": {}, \"bounces_by_kind\": {}, \"ads_asked\": {}}}",
      results.size(), mean, minDistance, maxDistance, count > 0 ? realSum / count : 0.0, minReal, maxReal,
      gameSum, realSum, inTargets, timedOut, adsShown, coinsFound, coinsPaid,
      results.empty() ? 0 : results.back().wallet, results.empty() ? 0 : results.back().skipers,
      KindsObject(kinds), adsAsked);
}
