/*
 * Holds a run-wide coin amount that farm payouts join after a short flight, and hands it to the
 * wallet on a tap. A payout with a slot widget and a coin to show is counted in _inFlight while it
 * flies and reaches the amount through AddCoins on landing; one without goes straight there. The
 * static functions work with no bank in the scene and look up a live one just to redraw its label
 * or count its airborne coins. The saved amount has to be merged in before a new one is stored, so
 * reading, adding and emptying start with RestoreOnce.
 */
#include "game/farm/CoinMakerPiggyBank.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/RunWide.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/Pause.h"
#include "game/core/GameMaster.h"
#include "game/economy/CoinsCurrency.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/farm/CoinMath.h"
#include "game/hud/ResourceFlyToUISpawner.h"
#include "game/persistence/Profile.h"
#include "game/ui/AudioManager.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(ZK_CoinMakerPiggyBank);

namespace {

// The amount for the whole program run, and whether this run took the saved amount back yet.
eng::RunWide<uint64_t> staticCoins(0);
eng::RunWide<bool> restored(false);

// Callers pass the remaining share of the time, so the value falls from 1 to 0 and the motion
// begins at the end weighted by 1.
const eng::AnimationCurve& EaseInOut() {
  static const eng::AnimationCurve curve = eng::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
  return curve;
}

float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

void StoreAmount(uint64_t coins) {
  if (Profile* profile = ZK_GameMaster::PlayerProfile())
    profile->Set(ProfileVariableType::ZK_PiggyBank, coins, true);
}

ZK_CoinMakerPiggyBank* LiveBank() { return eng::Engine::FindObjectOfType<ZK_CoinMakerPiggyBank>(); }

// Interpolates direction and length apart, so a coin arcs round the layer's middle.
eng::Vec2 SlerpPoint(eng::Vec2 from, eng::Vec2 to, float t) {
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  // A point at the origin has no direction to turn from, so the path is a straight line instead.
  if (fromLength < 1e-5f || toLength < 1e-5f)
    return from + (to - from) * t;
  const float a0 = std::atan2(from.y, from.x);
  float turn = std::atan2(to.y, to.x) - a0;
  // Takes the short way round: from angle 3.0 to -3.0 the raw turn is -6.0, which becomes about
  // 0.28.
  if (turn > 3.14159265f)
    turn -= 6.2831853f;
  if (turn < -3.14159265f)
    turn += 6.2831853f;
  const float angle = a0 + turn * t;
  const float length = fromLength + (toLength - fromLength) * t;
  return {std::cos(angle) * length, std::sin(angle) * length};
}

void Place(eng::GameObject* coin, eng::Vec2 at) {
  if (!coin)
    return;
  if (auto* rect = coin->GetComponent<eng::ui::RectTransform>())
    rect->SetAnchoredPosition(at);
  else
    coin->GetTransform().SetLocalPosition({at.x, at.y, 0.f});
}

void PlayClip(const char* clip, float delay = 0.f) {
  ZK_AudioManager* audio = ZK_AudioManager::Instance();
  if (!audio)
    return;
  if (delay > 0.f)
    audio->PlayOneShotDelayUnscaled(clip, delay);
  else
    audio->PlayOneShot(clip);
}

} // namespace

uint64_t ZK_CoinMakerPiggyBank::StaticCoins() {
  RestoreOnce();
  return staticCoins;
}

void ZK_CoinMakerPiggyBank::RestoreOnce() {
  if (restored)
    return;
  Profile* profile = ZK_GameMaster::PlayerProfile();
  if (!profile)
    return;
  // Set once a profile is there, so a call made before that leaves the restore to a later one.
  restored = true;
  // Adds instead of assigning, because coins may have come in while there was no profile: 50 held
  // and 200 saved give 250.
  staticCoins = coin_math::SaturatingAdd(
      staticCoins, profile->LoadDefault<uint64_t>(ProfileVariableType::ZK_PiggyBank, 0));
}

void ZK_CoinMakerPiggyBank::SaveAmount() {
  // Before this run took the saved amount back, the save is the only place it is kept.
  if (!restored)
    return;
  uint64_t coins = staticCoins;
  // Airborne coins are written to the save but not to the run-wide amount. With 100 banked and 30
  // flying, 130 is saved, and the landing stores 130 again, not 160.
  if (const ZK_CoinMakerPiggyBank* bank = LiveBank())
    coins = coin_math::SaturatingAdd(coins, bank->_inFlight);
  StoreAmount(coins);
}

uint64_t ZK_CoinMakerPiggyBank::TakeAll() {
  // Must come before the zero is stored, or a saved amount not yet taken back would be erased.
  // Coins in the air are not taken; they land in the emptied bank.
  RestoreOnce();
  const uint64_t coins = staticCoins;
  staticCoins = 0;
  StoreAmount(0);
  if (ZK_CoinMakerPiggyBank* bank = LiveBank())
    bank->Refresh();
  return coins;
}

void ZK_CoinMakerPiggyBank::AddCoins(uint64_t coins) {
  // Without this the store below would overwrite the save with the new coins alone.
  RestoreOnce();
  staticCoins = coin_math::SaturatingAdd(staticCoins, coins);
  StoreAmount(staticCoins);
  if (ZK_CoinMakerPiggyBank* bank = LiveBank())
    bank->Refresh();
}

std::string ZK_CoinMakerPiggyBank::AmountText(uint64_t coins) {
  return coins == 0 ? "0" : ZK_CoinsCurrency::ConvertToCutBack(coins);
}

void ZK_CoinMakerPiggyBank::Reflect(eng::Fields& fields) {
  fields.Field("_slots", _slots);
  fields.Field("_coinTemplate", _coinTemplate);
  fields.Field("_view", _view);
  fields.Field("_coinsFlyAimationCurve", _coinsFlyAimationCurve);
  fields.Field("_coinsFlyTarget", _coinsFlyTarget);
  fields.Field("_button", _button);
}

void ZK_CoinMakerPiggyBank::Awake() {
  // The handler holds a Ref and tests it, so a click that outlives the bank does nothing.
  if (eng::ui::Button* button = _button.Get())
    button->OnClick().Add([bank = eng::Ref<ZK_CoinMakerPiggyBank>(this)] {
      if (bank)
        bank->GetCoins();
    });
}

void ZK_CoinMakerPiggyBank::Start() {
  Listen();
  Refresh();
  StartRoutine(ShakeLoop());
}

void ZK_CoinMakerPiggyBank::OnEnable() { Refresh(); }

void ZK_CoinMakerPiggyBank::OnDestroy() {
  // Coins still in the air when the screen goes (a scene load) land at once.
  if (_inFlight > 0)
    AddCoins(std::exchange(_inFlight, 0));
}

void ZK_CoinMakerPiggyBank::Listen() {
  ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance();
  // A second subscription to the same farm would credit each payout twice.
  if (!farm || _listened.Get() == farm)
    return;
  _listened = farm;
  farm->CoinsAdded.Subscribe(this, [this](int slot, uint64_t coins) { OnCoinsAdded(slot, coins); });
}

void ZK_CoinMakerPiggyBank::Refresh() {
  if (eng::ui::Text* text = _view.Get())
    text->SetText(AmountText(StaticCoins()));
}

eng::Vec2 ZK_CoinMakerPiggyBank::PointOf(const eng::GameObject* at) const {
  const auto* bank = Owner().GetComponent<eng::ui::RectTransform>();
  const auto* rect = at ? at->GetComponent<eng::ui::RectTransform>() : nullptr;
  // Without a rect to measure, the answer is the bank's own place, so a burst with no counter
  // assigned flies to the bank.
  if (!bank || !rect)
    return bank ? bank->AnchoredPosition() : eng::Vec2(0.f);
  // Both as the bank's parent lays them out (last interface pass): the bank's own pivot sits at
  // its anchored position.
  const eng::ui::Affine toParent = bank->ParentToScreen().Inverse();
  const eng::Vec2 pivot = toParent.Apply(bank->LocalToScreen().Apply({0.f, 0.f}));
  // With the bank anchored at (100, 50), its pivot at (400, 300) and the object's middle at (420,
  // 340), the result is (120, 90).
  return bank->AnchoredPosition() + toParent.Apply(rect->ScreenRect().Center()) - pivot;
}

eng::GameObject* ZK_CoinMakerPiggyBank::MakeCoin() const {
  eng::Transform* parent = Owner().GetTransform().Parent();
  if (_coinTemplate.path.empty())
    return nullptr;
  eng::GameObject* coin = eng::Loader::Instantiate(_coinTemplate.path, parent);
  if (!coin)
    return nullptr;
  auto* rect = coin->GetComponent<eng::ui::RectTransform>();
  // Both anchors take the bank's minimum, so the coin's anchored position counts from the same
  // parent point as PointOf's results.
  if (const auto* bank = Owner().GetComponent<eng::ui::RectTransform>(); rect && bank)
    rect->SetAnchors(bank->AnchorMin(), bank->AnchorMin());
  coin->GetTransform().SetLocalEulerAngles({0.f, 0.f, 0.f});
  return coin;
}

void ZK_CoinMakerPiggyBank::OnCoinsAdded(int slot, uint64_t coins) {
  // The offline top-up (slot 0) is already in the bank: the offline income adds it itself, so it is
  // kept even where no bank hears it.
  if (slot < 1)
    return;
  const auto index = static_cast<std::size_t>(slot - 1);
  const eng::GameObject* widget = index < _slots.size() ? _slots[index].Get() : nullptr;
  eng::GameObject* coin = widget ? MakeCoin() : nullptr;
  if (!coin) {
    // Nothing to show the flight with: the coins are not lost for it.
    AddCoins(coins);
    return;
  }
  // Counted before the flight starts, so that SaveAmount and OnDestroy can account for these
  // coins.
  ++_flying;
  _inFlight = coin_math::SaturatingAdd(_inFlight, coins);
  StartRoutine(FlyIn(coin, PointOf(widget), coins));
}

eng::Routine ZK_CoinMakerPiggyBank::FlyIn(eng::Ref<eng::GameObject> coin, eng::Vec2 from, uint64_t coins) {
  // Rise: a jump 25 down, then up to 100 above the slot while growing.
  const eng::Vec2 start1 = from - eng::Vec2(0.f, 25.f);
  const eng::Vec2 end1 = from + eng::Vec2(0.f, 100.f);
  // Time counts down and the exit test follows the placing, so the last pass puts the coin exactly
  // on the end point.
  for (float t = RiseSeconds;; t -= eng::Time::RealDelta()) {
    const float k = Clamp01(EaseInOut().Evaluate(std::max(t, 0.f) / RiseSeconds));
    Place(coin.Get(), end1 + (start1 - end1) * k);
    if (coin)
      coin->GetTransform().SetLocalScale(eng::Vec3(0.75f + (0.325f - 0.75f) * k));
    if (t <= 0.f)
      break;
    co_await eng::Wait::Frame();
  }
  // Fly: an arc into the bank.
  const eng::Vec2 bank = PointOf(&Owner());
  for (float t = FlySeconds;; t -= eng::Time::RealDelta()) {
    // The share starts at 1, which is end1, and falls to 0, which is the bank.
    Place(coin.Get(), SlerpPoint(bank, end1, EaseInOut().Evaluate(std::max(t, 0.f) / FlySeconds)));
    if (t <= 0.f)
      break;
    co_await eng::Wait::Frame();
  }
  Bounce();
  if (coin)
    eng::Engine::Destroy(coin.Get());
  --_flying;
  // Leaves the in-flight count before it is banked, so it is not counted in both. The min keeps
  // the unsigned count from wrapping if saturation left it below this flight's coins.
  _inFlight -= std::min(_inFlight, coins);
  AddCoins(coins);
}

void ZK_CoinMakerPiggyBank::Bounce() {
  eng::Transform& transform = Owner().GetTransform();
  // Coins can land in quick succession; the earlier tween must stop before the scale is set back.
  eng::Tween::KillTarget(Owner());
  transform.SetLocalScale(eng::Vec3(0.75f));
  eng::Tween::Scale(transform, 1.f, 0.25f).SetEase(eng::Ease::OutBack).SetClock(eng::TweenClock::Real);
}

void ZK_CoinMakerPiggyBank::GetCoins() {
  const uint64_t coins = StaticCoins();
  if (coins == 0)
    return;
  Bounce();
  ShowCoinEffect(Owner().GetTransform(), BurstQuantity);
  // The wallet saves the coins before the bank forgets them.
  ZK_CoinsCurrency::Instance()->Add(coins, false, CollectDelaySeconds);
  // The return value is dropped because the wallet already has the amount.
  TakeAll();
}

void ZK_CoinMakerPiggyBank::ShowCoinEffect(eng::Transform& spawnParent, int quantity) {
  PlayClip("take_coin");
  const eng::Vec2 origin = PointOf(&spawnParent.Owner());
  for (int i = 0; i < quantity; ++i) {
    eng::GameObject* coin = MakeCoin();
    // A missing template would fail for the remaining coins too. The burst is only for show, so no
    // amount depends on it.
    if (!coin)
      break;
    const eng::Vec2 offset = ZK_ResourceFlyToUISpawner::BurstOffset();
    coin->GetTransform().SetLocalScale(eng::Vec3(0.6f));
    Place(coin, origin + offset);
    // Dividing by the length gives a unit direction, (30, 40) becoming (0.6, 0.8), so the pop
    // covers BurstLength whatever the offset.
    StartRoutine(Burst(coin, origin + offset, offset / glm::length(offset)));
  }
  PlayClip("QV_CoinButton", 0.8f);
}

eng::Routine ZK_CoinMakerPiggyBank::Burst(eng::Ref<eng::GameObject> coin, eng::Vec2 from,
                                          eng::Vec2 direction) {
  constexpr float PopSeconds = ZK_ResourceFlyToUISpawner::BurstSeconds;
  const eng::Vec2 popped = from + direction * ZK_ResourceFlyToUISpawner::BurstLength;
  // Held while the game is paused.
  for (float t = PopSeconds; t > 0.f && coin;) {
    co_await eng::Wait::Frame();
    t -= ZK_Pause::RunDelta();
    // The default curve runs the other way from EaseInOut: as the remaining share falls from 1 to
    // 0, k rises from 0 to 1 and carries the coin out to popped.
    const float k = Clamp01(_coinsFlyAimationCurve.Evaluate(std::max(t, 0.f) / PopSeconds));
    Place(coin.Get(), from + (popped - from) * k);
  }
  for (float t = BurstFlySeconds; t > 0.f && coin;) {
    co_await eng::Wait::Frame();
    t -= ZK_Pause::RunDelta();
    // Read again each frame, so the coins follow a counter that moves.
    const eng::Vec2 target = PointOf(_coinsFlyTarget.Get());
    Place(coin.Get(),
          target + (popped - target) * Clamp01(EaseInOut().Evaluate(std::max(t, 0.f) / BurstFlySeconds)));
  }
  if (coin)
    eng::Engine::Destroy(coin.Get());
}

eng::Routine ZK_CoinMakerPiggyBank::ShakeLoop() {
  for (;;) {
    co_await eng::Wait::RealSeconds(eng::Random::Range(3, 7));
    // Checked after the wait, so a bank emptied meanwhile stays still. Awaiting the shake keeps
    // two from overlapping.
    if (StaticCoins() > 0)
      co_await Shake(0.7f, 0.35f, 10);
  }
}

eng::Routine ZK_CoinMakerPiggyBank::Shake(float duration, float strength, int vibrato) {
  eng::Transform& transform = Owner().GetTransform();
  const eng::Vec3 rest(1.f);
  eng::Vec3 offset(0.f);
  int beat = -1;
  for (float elapsed = 0.f; elapsed < duration; elapsed += eng::Time::RealDelta()) {
    // vibrato is beats per second: at 0.25 s and 10 the beat is 2. The offset is held within a
    // beat, and the initial -1 makes the first frame draw one.
    const int now = static_cast<int>(elapsed * static_cast<float>(vibrato));
    if (now != beat) {
      beat = now;
      // Fades out towards the end; each axis its own way.
      const float fade = strength * (1.f - elapsed / duration);
      // Halfway through, a strength of 0.35 has faded to 0.175, so each axis strays at most that
      // far from 1.
      offset = {eng::Random::Range(-fade, fade), eng::Random::Range(-fade, fade),
                eng::Random::Range(-fade, fade)};
    }
    transform.SetLocalScale(rest + offset);
    co_await eng::Wait::Frame();
  }
  // The last offset is still applied when the loop ends.
  transform.SetLocalScale(rest);
}
