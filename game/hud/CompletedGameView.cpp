/*
 * Presents the end of a run, pays its coins and starts the next try. Awake hides everything and
 * offers the view as the completion screen; the first Show call works out the record and the
 * payout, then starts ShowRoutine, which fades the view in, pops the combo icons and reveals the
 * two payout offers. Coins from the payout reach the wallet only after a tap, through
 * GetDoubleCoins or Skip, which share _buttonClicked so that one of them acts once. Both paths
 * lead to RestartButtonClick, which asks the level master to reload.
 */
#include "game/hud/CompletedGameView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/AdNetwork.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/Pause.h"
#include "game/combo/ComboCounter.h"
#include "game/combo/ComboCounterView.h"
#include "game/core/GameMaster.h"
#include "game/core/GameSettings.h"
#include "game/core/GameSettingsData.h"
#include "game/economy/CoinsCurrency.h"
#include "game/economy/Payout.h"
#include "game/economy/PowerImprovement.h"
#include "game/economy/SkipersCurrency.h"
#include "game/flight/Arrow.h"
#include "game/flight/Bow.h"
#include "game/flight/LevelMaster.h"
#include "game/hud/CurrencyPanel.h"
#include "game/hud/DistanceCounter.h"
#include "game/hud/ResourceFlyToUISpawner.h"
#include "game/persistence/Profile.h"
#include "game/services/AdsService.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ClickHandler.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(ZK_CompletedGameView);

namespace {

using Sender = ZK_ComboCounter::BounceSender;

// The view's sounds live in the "ZK" folder; a few come from the root.
constexpr const char* SoundFolder = "ZK";

// Gives the object around a component, or null for a null component or one at the root. The coin
// amounts are shown and hidden through it, together with whatever surrounds their text.
eng::GameObject* ParentOf(const eng::Component* component) {
  if (!component)
    return nullptr;
  eng::Transform* parent = component->Owner().GetTransform().Parent();
  return parent ? &parent->Owner() : nullptr;
}

} // namespace

// Awake fills the cache; the scene search runs only when the reference is empty, for example
// before the view has woken.
ZK_CompletedGameView* ZK_CompletedGameView::Instance() {
  if (!_instance)
    _instance = eng::Engine::FindObjectOfType<ZK_CompletedGameView>();
  return _instance.Get();
}

void ZK_CompletedGameView::Reflect(eng::Fields& fields) {
  fields.Field("_showDuration", _showDuration);
  fields.Field("_newRecord", _newRecord);
  fields.Field("_newBestPanel", _newBestPanel);
  fields.Field("_recordEffects", _recordEffects);
  fields.Field("_comboContent", _comboContent);
  fields.Field("_comboQuantityView", _comboQuantityView);
  fields.Field("_distanceView", _distanceView);
  fields.Field("_coinsQuantityView1", _coinsQuantityView1);
  fields.Field("_coinsQuantityView2", _coinsQuantityView2);
  fields.Field("_sandwichSlimeIcons", _sandwichSlimeIcons);
  fields.Field("_sandwichBalloonIcons", _sandwichBalloonIcons);
  fields.Field("_sandwichTrainIcons", _sandwichTrainIcons);
  fields.Field("_sandwichPortalIcons", _sandwichPortalIcons);
  fields.Field("_sandwichBombIcons", _sandwichBombIcons);
  fields.Field("_sandwichMashroomIcons", _sandwichMashroomIcons);
  fields.Field("_sandwichMimikIcons", _sandwichMimikIcons);
  fields.Field("_sandwichSateliteIcons", _sandwichSateliteIcons);
  fields.Field("_sandwichMonsterIcons", _sandwichMonsterIcons);
  fields.Field("_currencyPanel", _currencyPanel);
  fields.Field("_coinTemplate", _coinTemplate);
  fields.Field("_coinsFlyAimationCurve", _coinsFlyAimationCurve);
  fields.Field("_coinsFlyTarget", _coinsFlyTarget);
  fields.Field("_coinsLayer", _coinsLayer);
  fields.Field("_adsIcon", _adsIcon);
  fields.Field("_skipersIcon", _skipersIcon);
  fields.Field("_clickHandler", _clickHandler);
  fields.Field("_background", _background);
  fields.Field("_tripleButton", _tripleButton);
  fields.Field("_collectButton", _collectButton);
  fields.Field("_restartButton", _restartButton);
}

void ZK_CompletedGameView::Awake() {
  _instance = this;
  _bow = ZK_Bow::Instance();
  _group = Owner().GetComponent<eng::ui::CanvasGroup>();
  // The record is read once, at wake. Show compares against this value, so a distance saved later
  // in the run does not change whether the run counts as a record.
  if (::Profile* profile = ZK_GameMaster::PlayerProfile())
    _maxArrowDistance = profile->LoadDefault<int>(ProfileVariableType::ZK_MaxArrowDistance, 0);

  // A tap anywhere hurries the show: on the view's backdrop, or on the run's touch area under it
  // while the view does not take taps yet.
  auto hurry = [this] { _skipShow = true; };
  if (_clickHandler)
    _clickHandler->OnClickEvent.Subscribe(this, hurry);
  if (ClickHandler* touchArea = ClickHandler::TouchArea())
    touchArea->OnClickEvent.Subscribe(this, hurry);

  if (_tripleButton)
    _tripleButton->OnClick().Add([this] { GetDoubleCoins(); });
  if (_collectButton)
    _collectButton->OnClick().Add([this] { Skip(); });
  // Stays hidden unless GetCoins is asked to offer the restart, which happens after a rewarded ad
  // that reported no outcome.
  if (_restartButton) {
    _restartButton->OnClick().Add([this] { RestartButtonClick(); });
    _restartButton->Owner().SetActive(false);
  }

  if (_group) {
    _group->SetAlpha(0.f);
    _group->SetBlocksRaycasts(false);
    _group->SetInteractable(false);
  }
  for (eng::GameObject* hidden : {_newRecord.Get(), _newBestPanel.Get(), _background.Get(),
                                  ParentOf(_coinsQuantityView1.Get()), ParentOf(_coinsQuantityView2.Get())})
    if (hidden)
      hidden->SetActive(false);
  if (_currencyPanel)
    _currencyPanel->Owner().SetActive(false);
  eng::Services::Provide<ZK_CompletionScreen>(this);
}

void ZK_CompletedGameView::OnDestroy() {
  // Gives back the panels that Show switched off. A panel destroyed before this view leaves an
  // empty reference, hence the test.
  for (const eng::Ref<eng::GameObject>& panel : _coveredPanels)
    if (panel)
      panel->SetActive(true);
  _coveredPanels.clear();
}

void ZK_CompletedGameView::Show(bool muteHitDirt, float duration, bool moveRoadLine) {
  // The first caller wins. A later call, even with other arguments, is ignored, so the payout is
  // not recomputed and no second ShowRoutine starts.
  if (_shown)
    return;
  _shown = true;
  if (duration > 0.f)
    _showDuration = duration;
  if (auto* comboView = eng::Engine::FindObjectOfType<ZK_ComboCounterView>())
    comboView->Hide();

  const ZK_Arrow* arrow = _bow ? _bow->CurrentArrowReleased.Get() : nullptr;
  const int flown = arrow ? static_cast<int>(arrow->Distance()) : 0;
  // Whole units are compared and a tie is no record: with a best of 120, a flight of 120.9 is cut
  // to 120 and does not count, while 121 does.
  _isNewRecord = _maxArrowDistance < flown;
  if (_newRecord)
    _newRecord->SetActive(_isNewRecord);

  if (_currencyPanel) {
    // The view's own balances stand in for the game window's, which drawn at the window's scale
    // would show a second, misplaced copy through the shade.
    for (ZK_CurrencyPanel* other : eng::Engine::FindObjectsOfType<ZK_CurrencyPanel>())
      if (other != _currencyPanel.Get()) {
        other->Owner().SetActive(false);
        _coveredPanels.emplace_back(&other->Owner());
      }
    _currencyPanel->Owner().SetActive(true);
    _currencyPanel->GetTransform().SetAsLastSibling();
  }
  if (_coinsLayer)
    _coinsLayer->GetTransform().SetAsLastSibling();
  // The road line that would move down here (moveRoadLine) comes with its own screen.
  (void)moveRoadLine;

  ZK_LevelMaster* level = ZK_LevelMaster::Instance();
  ZK_GameMaster::Report("level_finish",
                        {{"distance", static_cast<int64_t>(flown)},
                         {"level_count", static_cast<int64_t>(level ? level->TryQuantity() : 0)}});
  const ZK_DistanceCounter* counter = ZK_DistanceCounter::Instance();
  // The text prefers the distance counter's own final number and falls back to the arrow's
  // distance; the record test and the report use the arrow's distance.
  if (_distanceView)
    _distanceView->SetText(std::to_string(counter ? counter->CompletedGameDistance : flown));

  // The payout.
  ZK_ComboCounter* combo = ZK_ComboCounter::Instance();
  const int comboValue = combo ? combo->Value() : 0;
  const ZK_GameSettingsData& settings = ZK_GameSettings::Current();
  const int bounceStep = payout::BounceImprovementStep();
  _foundCoins = ZK_CoinsCurrency::Instance()->FoundCoins();
  // Only worked out here, not paid. GetCoins or CollectThreeTimes adds it to the wallet later, so
  // _foundCoins and _coins must stay unchanged until then.
  _coins = payout::Coins(_foundCoins, settings.MultiplierForComboCoins, comboValue,
                         settings.MultiplierForBounceCoins, bounceStep);
  eng::Log::Debug("_______________________");
  eng::Log::Debug("Found coins  : {}", _foundCoins);
  eng::Log::Debug("Bounce mult. : {}", payout::FactorText(payout::BounceMultiplier(
                                           settings.MultiplierForBounceCoins, bounceStep)));
  eng::Log::Debug("Combo        : {}",
                  payout::FactorText(payout::ComboMultiplier(settings.MultiplierForComboCoins, comboValue)));
  eng::Log::Debug("All coins    : {}", _coins);
  eng::Log::Debug("_______________________");

  // Both offers stay hidden until ShowRoutine reveals them; their texts can therefore be filled in
  // now.
  for (eng::GameObject* parent : {ParentOf(_coinsQuantityView1.Get()), ParentOf(_coinsQuantityView2.Get())})
    if (parent)
      parent->SetActive(false);
  // The first text carries the tripled amount and the second the plain one, matching what
  // CollectThreeTimes and GetCoins pay.
  if (_coinsQuantityView1)
    _coinsQuantityView1->SetText(ZK_CoinsCurrency::ConvertToCutBack(payout::Tripled(_coins)));
  if (_coinsQuantityView2)
    _coinsQuantityView2->SetText(ZK_CoinsCurrency::ConvertToCutBack(_coins));
  // Left blank until the first icon pops, and hidden altogether for a combo of 0 or 1.
  if (_comboQuantityView) {
    _comboQuantityView->SetText("");
    _comboQuantityView->Owner().SetActive(comboValue > 1);
  }
  if (_comboContent)
    _comboContent->SetSpacing(SpacingFor(combo ? static_cast<int>(combo->Senders().size()) : 0));
  StartRoutine(ShowRoutine(_showDuration, muteHitDirt));
}

// More icons are packed closer, because a more negative spacing makes the cells overlap further.
// 24 icons get -100 by -100, 25 to 48 get -125 by -150, and 49 or more get -150 by -160.
eng::Vec2 ZK_CompletedGameView::SpacingFor(int icons) {
  if (icons < 25)
    return {-100.f, -100.f};
  if (icons <= 48)
    return {-125.f, -150.f};
  return {-150.f, -160.f};
}

// Counts down by the run's frame delta and ends on the frame after a tap. The flag stays set, so a
// tap during the opening wait also cuts the fade that follows in ShowRoutine. Zero or negative
// seconds return without waiting.
eng::Routine ZK_CompletedGameView::WaitRealSkippable(float seconds) {
  for (float left = seconds; left > 0.f && !_skipShow;) {
    co_await eng::Wait::Frame();
    left -= ZK_Pause::RunDelta();
  }
}

// Plays the reveal in order: a short wait, the record effects, the fade, the icons, then the
// offers. A tap shortens only the first wait and the fade; the later waits do not look at
// _skipShow.
eng::Routine ZK_CompletedGameView::ShowRoutine(float duration, bool muteHitDirt) {
  // The price on the triple button: a skiper while there is one, else the ad.
  const bool hasSkiper = ZK_SkipersCurrency::Instance()->CanSpend(1);
  if (_adsIcon)
    _adsIcon->SetActive(!hasSkiper);
  if (_skipersIcon)
    _skipersIcon->SetActive(hasSkiper);
  // Taps on the run's touch area have been setting this flag during the flight too. Without the
  // reset an old tap would skip the wait and the fade at once.
  _skipShow = false;
  co_await WaitRealSkippable(0.5f);

  if (_isNewRecord) {
    PlayRecordEffects();
    PlaySound("New_Record", true);
    PlaySound("WinVoices", true);
    PlaySound("WinConfetti", true);
  }

  if (_background)
    _background->SetActive(true);
  // Alpha rises as the remaining time falls: with a duration of 0.5 and 0.2 left it is 0.6. A
  // duration of zero never enters the loop, so nothing is divided by it.
  for (float remaining = duration; remaining > 0.f && !_skipShow;) {
    if (_group)
      _group->SetAlpha(std::clamp(1.f - remaining / duration, 0.f, 1.f));
    co_await eng::Wait::Frame();
    remaining -= ZK_Pause::RunDelta();
  }
  if (!muteHitDirt)
    if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
      audio->PlayOneShotDelayUnscaled("screen_HitDirt", 0.25f);
  // The loop stops before writing full alpha, and a tap can stop it much earlier, so the final
  // value is set here. From now on the view takes taps itself.
  if (_group) {
    _group->SetAlpha(1.f);
    _group->SetBlocksRaycasts(true);
    _group->SetInteractable(true);
  }

  co_await eng::Wait::Seconds(0.05f);
  co_await IconsRoutine();
  co_await eng::Wait::Seconds(0.2f);

  // With nothing to pay there is nothing to triple, so only the plain offer appears, and without
  // the extra second of waiting.
  if (_coins != 0)
    if (eng::GameObject* triple = ParentOf(_coinsQuantityView1.Get())) {
      triple->SetActive(true);
      Pop(*triple);
      // The delay of 0.4 s equals the length of Pop's two tweens (0.2 + 0.2), so the endless pulse
      // starts once they are done rather than competing for the same scale.
      eng::Tween::Scale(triple->GetTransform(), 1.1f, 1.5f)
          .SetDelay(0.4f)
          .SetEase(eng::Ease::InOutSine)
          .SetLoops(-1, eng::LoopType::Yoyo);
      co_await eng::Wait::Seconds(1.f);
    }

  if (eng::GameObject* plain = ParentOf(_coinsQuantityView2.Get())) {
    plain->SetActive(true);
    if (auto* fade = plain->GetComponent<eng::ui::CanvasGroup>()) {
      fade->SetAlpha(0.f);
      eng::Tween::To([fade] { return fade->Alpha(); }, [fade](float a) { fade->SetAlpha(a); }, 1.f, 1.5f)
          .SetTarget(plain);
    }
  }
  _buttonsReady = true;
}

// Adds one icon for each bounce in the order they happened, and saves a new best combo with the
// last one. ShowRoutine waits for it, so the offers appear after all the icons.
eng::Routine ZK_CompletedGameView::IconsRoutine() {
  ZK_ComboCounter* combo = ZK_ComboCounter::Instance();
  if (!combo)
    co_return;
  const int value = combo->Value();
  ::Profile* profile = ZK_GameMaster::PlayerProfile();
  // The default best is 1, so a player without a saved combo needs at least 2 for a new best.
  const int best = profile ? profile->LoadDefault<int>(ProfileVariableType::ZK_ComboCounter, 1) : 1;
  _isNewBestCombo = value > best;
  // A copy, because the routine sleeps between icons and a change to the counter's list meanwhile
  // must not disturb the index.
  const std::vector<Sender> senders = combo->Senders();
  for (size_t i = 0; i < senders.size(); ++i) {
    const std::vector<eng::ResourcePath>& icons = IconsFor(static_cast<int>(senders[i]));
    // A bounce without an icon list, or whose icon fails to load, still gets its sound and its
    // pause.
    if (!icons.empty() && _comboContent) {
      const eng::ResourcePath& chosen =
          icons[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(icons.size())))];
      if (eng::GameObject* icon = eng::Loader::Instantiate(chosen.path, &_comboContent->GetTransform())) {
        icon->GetTransform().SetLocalPosition(eng::Vec3(0.f));
        Pop(*icon);
      }
    }
    if (senders[i] == Sender::Mimik) {
      // The mimic chest pays a third of the next power upgrade straight into the wallet.
      PlaySound("QV_CoinCounter", false);
      const int step = ZK_PowerImprovement::Instance() ? ZK_PowerImprovement::Instance()->Step
                                                       : ZK_PowerImprovement::SavedStep();
      // Paid at once for each mimic in the list and kept apart from _coins, so it is neither
      // tripled nor dependent on which offer the player takes.
      ZK_CoinsCurrency::Instance()->Add(ZK_GameSettings::Current().UpgradeCostPower(step) / 3, false);
    }
    PlaySound("Pop_1", false);
    if (_comboQuantityView)
      _comboQuantityView->SetText("x" + std::to_string(value));

    // On a new best the rhythm slows towards the end: five bounces wait 0.05, 0.05, 0.05, 0.3 and
    // 0.5 s. Otherwise each waits 0.05 s.
    const bool last = i + 1 == senders.size();
    if (_isNewBestCombo && last) {
      if (profile)
        profile->Set<int>(ProfileVariableType::ZK_ComboCounter, value, true);
      if (_newBestPanel) {
        _newBestPanel->SetActive(true);
        Pop(*_newBestPanel);
      }
      PlayRecordEffects();
      PlaySound("WinConfetti", false);
      PlaySound("New_Best", false);
      co_await eng::Wait::Seconds(0.5f);
    } else if (_isNewBestCombo && i + 2 == senders.size()) {
      co_await eng::Wait::Seconds(0.3f);
    } else {
      co_await eng::Wait::Seconds(0.05f);
    }
  }
  // A best combo without a sender list (none is possible, but the record must not be lost).
  if (_isNewBestCombo && senders.empty() && profile)
    profile->Set<int>(ProfileVariableType::ZK_ComboCounter, value, true);
}

// Returns a reference, so the fallback list for a value outside the enum is static; a local one
// would be gone before the caller read it.
const std::vector<eng::ResourcePath>& ZK_CompletedGameView::IconsFor(int sender) const {
  switch (static_cast<Sender>(sender)) {
  case Sender::Slime:
    return _sandwichSlimeIcons;
  case Sender::Balloon:
    return _sandwichBalloonIcons;
  case Sender::Train:
    return _sandwichTrainIcons;
  case Sender::Portal:
    return _sandwichPortalIcons;
  case Sender::Bomb:
    return _sandwichBombIcons;
  case Sender::Mashroom:
    return _sandwichMashroomIcons;
  case Sender::Mimik:
    return _sandwichMimikIcons;
  case Sender::Satellite:
    return _sandwichSateliteIcons;
  case Sender::Monster:
    return _sandwichMonsterIcons;
  }
  static const std::vector<eng::ResourcePath> none;
  return none;
}

// Counts the children actually in the grid, which can be fewer than the bounces when some had no
// icon.
int ZK_CompletedGameView::IconCount() const {
  return _comboContent ? static_cast<int>(_comboContent->GetTransform().Children().size()) : 0;
}

void ZK_CompletedGameView::Pop(eng::GameObject& object) const {
  // From nothing to a little past full size and back, 0.2 s each way.
  eng::Transform& shown = object.GetTransform();
  shown.SetLocalScale(eng::Vec3(0.f, 0.f, 1.f));
  eng::Tween::Scale(shown, eng::Vec3(1.2f, 1.2f, 1.f), 0.2f);
  eng::Tween::Scale(shown, eng::Vec3(1.f), 0.2f).SetDelay(0.2f);
}

void ZK_CompletedGameView::PlayRecordEffects() {
  for (const eng::Ref<eng::ParticleSystem>& effect : _recordEffects)
    if (effect)
      effect->Play();
}

// The audio manager's folder is shared, so a root sound switches it only around the call. It is
// set back to "ZK", not to whatever was there before, which fits the folder the level master
// chooses in Start.
void ZK_CompletedGameView::PlaySound(const std::string& clip, bool fromRoot) const {
  ZK_AudioManager* audio = ZK_AudioManager::Instance();
  if (!audio)
    return;
  if (fromRoot)
    audio->SetFolder("");
  audio->PlayOneShot(clip);
  if (fromRoot)
    audio->SetFolder(SoundFolder);
}

// The restart button is left out because GetCoins may offer it after these two have been locked.
void ZK_CompletedGameView::SetButtonsInteractable(bool on) {
  for (eng::ui::Button* button : {_tripleButton.Get(), _collectButton.Get()})
    if (button)
      button->SetInteractable(on);
}

// Pays three times the coins, despite the name, in return for a skiper if one can be spent, else
// for a rewarded ad. With no ad service it pays the plain amount: the buttons are already locked,
// so the tap has to lead somewhere.
void ZK_CompletedGameView::GetDoubleCoins() {
  if (_buttonClicked)
    return;
  _buttonClicked = true;
  SetButtonsInteractable(false);
  if (ZK_SkipersCurrency::Instance()->TrySpend(1)) {
    CollectThreeTimes();
    return;
  }
  ZK_IAdsService* ads = ZK_GameMaster::HasInstance() ? ZK_GameMaster::Instance()->AdsService() : nullptr;
  if (!ads) {
    GetCoins(false);
    return;
  }
  // The outcome is taken once, and only while this view and this request are current: a network
  // that reports twice, or late, pays nothing more.
  const uint64_t ticket = ++_rewardTicket;
  // Cleared before the request, since a callback that runs inside ShowReward sets it, and clearing
  // it afterwards would lose that outcome.
  _rewardSettled = false;
  // The callback may outlive the view, so it holds a reference that it can test instead of a bare
  // this.
  eng::Ref<ZK_CompletedGameView> self(this);
  const bool started = ads->ShowReward(RewardPlacement, [self, ticket](bool earned) {
    ZK_CompletedGameView* view = self.Get();
    if (!view || view->_rewardTicket != ticket || view->_rewardSettled)
      return;
    view->_rewardSettled = true;
    if (earned)
      view->CollectThreeTimes();
    else
      view->GetCoins(false);
  });
  // If the callback already settled the outcome inside ShowReward, there is nothing left to watch.
  if (started && !_rewardSettled)
    StartRoutine(WatchRewardedAd(ticket));
}

eng::Routine ZK_CompletedGameView::WatchRewardedAd(uint64_t ticket) {
  // A rewarded ad closed before its countdown ran out reports nothing: once the panel is gone
  // and the network has had two frames to report, the plain payout is paid and the restart
  // control offered.
  while (eng::AdNetwork::PanelOpen())
    co_await eng::Wait::Frame();
  co_await eng::Wait::Frame();
  co_await eng::Wait::Frame();
  // The report may have arrived during the waits above, and then the payout has already been made.
  if (_rewardTicket != ticket || _rewardSettled)
    co_return;
  // Set before paying, so a report that comes after this returns early in the callback.
  _rewardSettled = true;
  GetCoins(true);
}

// Pays the tripled amount in place of the plain one, not on top of it. A run without found coins
// has no icons to fly, so it restarts straight away.
void ZK_CompletedGameView::CollectThreeTimes() {
  const uint64_t tripled = payout::Tripled(_coins);
  ZK_CoinsCurrency::Instance()->Add(tripled, false, PayoutDelay);
  _paid = tripled;
  PlaySound("QV_CoinButton_x3", false);
  if (_foundCoins == 0) {
    RestartButtonClick();
    return;
  }
  if (eng::GameObject* from = ParentOf(_coinsQuantityView1.Get()))
    ShowCoinEffect(from->GetTransform(), TripleCoinIcons);
  // Uses the same delay as the wallet's Add, so the counting sound falls together with the credit.
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShotDelayUnscaled("QV_CoinCounter", PayoutDelay);
  StartRoutine(RestartAfter(1.5f));
}

void ZK_CompletedGameView::Skip() {
  if (_buttonClicked)
    return;
  _buttonClicked = true;
  SetButtonsInteractable(false);
  GetCoins(false);
}

// Pays the plain amount, then either shows the restart button or restarts by itself. Without a
// restart button assigned, even an offered restart falls back to the timer.
void ZK_CompletedGameView::GetCoins(bool offerRestart) {
  PlaySound("QV_CoinButton", false);
  ZK_CoinsCurrency::Instance()->Add(_coins, false, PayoutDelay);
  _paid = _coins;
  if (_foundCoins != 0) {
    if (eng::GameObject* from = ParentOf(_coinsQuantityView2.Get()))
      ShowCoinEffect(from->GetTransform(), PlainCoinIcons);
    if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
      audio->PlayOneShotDelayUnscaled("QV_CoinCounter", PayoutDelay);
  }
  if (offerRestart && _restartButton) {
    // The player leaves when ready, through the control, rather than being moved on.
    _restartButton->Owner().SetActive(true);
    Pop(_restartButton->Owner());
    return;
  }
  // The longer wait leaves time for the flying coins; with none found, 1 s is enough.
  StartRoutine(RestartAfter(_foundCoins != 0 ? 1.5f : 1.f));
}

eng::ui::Button* ZK_CompletedGameView::TripleButton() const { return _tripleButton.Get(); }
eng::ui::Button* ZK_CompletedGameView::CollectButton() const { return _collectButton.Get(); }
eng::ui::Button* ZK_CompletedGameView::RestartButton() const { return _restartButton.Get(); }
eng::ui::GridLayoutGroup* ZK_CompletedGameView::ComboContent() const { return _comboContent.Get(); }

// True while the restart button can be seen and no restart has begun, whether by tap or by timer.
bool ZK_CompletedGameView::RestartOffered() const {
  return _restartButton && _restartButton->Owner().ActiveInHierarchy() && !_restarting;
}

eng::Routine ZK_CompletedGameView::RestartAfter(float seconds) {
  co_await eng::Wait::Seconds(seconds);
  RestartButtonClick();
}

// The timer and the button both end here. The flag lets one through, because each ReloadZKGame
// call raises the saved try number and a second would count a try nobody played.
void ZK_CompletedGameView::RestartButtonClick() {
  if (_restarting)
    return;
  _restarting = true;
  PlaySound("ButtonClick", true);
  if (ZK_LevelMaster* level = ZK_LevelMaster::Instance())
    level->ReloadZKGame();
}

// Decoration only: the callers have already credited the wallet, so returning early for a missing
// layer or template costs the player nothing.
void ZK_CompletedGameView::ShowCoinEffect(eng::Transform& spawnPos, int quantity) {
  if (!_coinsLayer || _coinTemplate.path.empty())
    return;
  auto* spawnRect = spawnPos.Owner().GetComponent<eng::ui::RectTransform>();
  // The burst starts from the centre of the amount's rectangle, converted to the layer's
  // coordinates, or from the layer's origin when there is no rectangle.
  const eng::Vec2 origin =
      spawnRect ? ZK_ResourceFlyToUISpawner::ScreenToLayer(*_coinsLayer, spawnRect->ScreenRect().Center())
                : eng::Vec2(0.f);
  for (int i = 0; i < quantity; ++i) {
    eng::GameObject* coin =
        eng::Loader::Instantiate(_coinTemplate.path, &_coinsLayer->Owner().GetTransform());
    auto* rect = coin ? coin->GetComponent<eng::ui::RectTransform>() : nullptr;
    if (!rect)
      continue;
    const eng::Vec2 offset = ZK_ResourceFlyToUISpawner::BurstOffset();
    const eng::Vec2 at = origin + offset;
    rect->SetAnchoredPosition(at);
    coin->GetTransform().SetLocalScale(eng::Vec3(0.6f, 0.6f, 1.f));
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    // The offset scaled to length 1, so (3, 4) gives (0.6, 0.8). A zero offset keeps a zero
    // direction instead of dividing by zero.
    const eng::Vec2 direction = length > 0.f ? offset / length : eng::Vec2(0.f);
    StartRoutine(ZK_ResourceFlyToUISpawner::Fly(coin, _coinsLayer, at, direction, _coinsFlyTarget,
                                                _coinsFlyAimationCurve));
  }
}
