/*
 * Keeps one slot on the game screen in step with the farm. Start subscribes to the farm's events
 * and then draws the current state once. Events that carry a slot number are ignored unless it
 * matches this slot. A changed kid goes through Refresh, which rebuilds the figure and restarts
 * the routine that moves the progress bar, while a changed multiplier rewrites only the payout
 * text.
 */
#include "game/coinmaker/CoinMakerSlot.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/coinmaker/CoinMakerText.h"
#include "game/coinmaker/CoinMakerView.h"
#include "game/economy/IncomeImprovement.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/meta/couples/Couple.h"

ENG_REGISTER_COMPONENT(ZK_CoinMakerSlot);

namespace {

constexpr int SecondSlot = ZK_IncomeImprovement::SecondFarmSlot;
constexpr int SecondSlotStep = ZK_IncomeImprovement::SecondFarmSlotStep;

} // namespace

void ZK_CoinMakerSlot::Reflect(eng::Fields& fields) {
  fields.Field("_id", _id);
  fields.Field("_line", _line);
  fields.Field("_incomeValue", _incomeValue);
  fields.Field("_container", _container);
  fields.Field("_button", _button);
  fields.Field("_backColors", _backColors);
  fields.Field("_coinMakerView", _coinMakerView);
}

void ZK_CoinMakerSlot::Awake() {
  if (_button)
    _button->OnClick().Add([this] {
      // Only as the button itself would: not while the farm is locked.
      if (_coinMakerView && _coinMakerView->IsShown())
        _coinMakerView->ShowKidCoinIncomePanel();
    });
}

void ZK_CoinMakerSlot::Start() {
  if (ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance()) {
    farm->FarmChanged.Subscribe(this, [this](int slot) {
      if (slot == _id)
        Refresh();
    });
    // The multiplier applies to the whole farm, so there is no slot number to compare.
    farm->MultiplierChanged.Subscribe(this, [this](float) { RefreshIncome(); });
    farm->FarmSlotLockChanged.Subscribe(this, [this](int slot, bool locked) {
      if (slot == _id)
        SetLockLook(locked);
    });
    // Without a figure there is nothing to shake, so a payout for an empty slot is passed over.
    farm->CoinsAdded.Subscribe(this, [this](int slot, uint64_t) {
      if (slot == _id && _icon)
        eng::Tween::ShakeScale(_icon->GetTransform(), ShakeSeconds, eng::Vec3(ShakeStrength), ShakeVibrato,
                               ShakeRandomness, true);
    });
  }
  // Slot 2's look is worked out here because the event reports only later changes. A step equal to
  // SecondSlotStep already counts as open. The other slots keep their authored look until the farm
  // reports a lock change.
  if (_id == SecondSlot)
    SetLockLook(coinmaker::IncomeStep() < SecondSlotStep);
  Refresh();
}

void ZK_CoinMakerSlot::SetLockLook(bool locked) {
  if (!_button)
    return;
  eng::Transform& button = _button->GetTransform();
  if (eng::Transform* open = button.GetChild(0))
    open->Owner().SetActive(!locked);
  if (eng::Transform* closed = button.GetChild(1))
    closed->Owner().SetActive(locked);
}

void ZK_CoinMakerSlot::Refresh() {
  // The old routine has to end first, or each refresh would leave one more loop writing to the
  // same bar.
  StopRoutine(_follow);
  _follow = {};
  // The loop walks a copy of the child list, since destroying a child at once changes the list it
  // came from.
  if (_container)
    for (eng::Transform* child : std::vector<eng::Transform*>(_container->GetTransform().Children()))
      eng::Engine::DestroyImmediate(&child->Owner());
  // Cleared before the early return below, so an emptied slot keeps no reference to the destroyed
  // figure.
  _icon = eng::Ref<eng::GameObject>();
  const ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance();
  const ZK_Couple* couple = farm ? farm->Couple(_id) : nullptr;
  if (_button)
    _button->Owner().SetActive(couple == nullptr);
  // The empty button lies over the payout text, which is kept ("0") but not shown under it.
  if (_incomeValue)
    _incomeValue->Owner().SetActive(couple != nullptr);
  // An empty slot starts no follow routine, so the zero written to the bar stays.
  if (!couple) {
    if (_line)
      _line->SetFillAmount(0.f);
    RefreshIncome();
    return;
  }
  const std::string figure = couple->GetChild2D();
  if (_container && !figure.empty())
    _icon = eng::Ref<eng::GameObject>(eng::Loader::Instantiate(figure, &_container->GetTransform()));
  // A rarity beyond the end of the colour list leaves the bar's colour as it was.
  const auto rarity = static_cast<size_t>(couple->Rarity());
  if (_line && rarity < _backColors.size())
    _line->SetColor(_backColors[rarity]);
  RefreshIncome();
  _follow = StartRoutine(FollowFullness());
}

// The loop has no end of its own. Refresh stops it through _follow, so it must be started only
// there. The farm is looked up again on each pass, and frames without one leave the bar unchanged.
eng::Routine ZK_CoinMakerSlot::FollowFullness() {
  while (true) {
    if (const ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance(); farm && _line)
      _line->SetFillAmount(farm->SlotFullness(_id));
    co_await eng::Wait::Frame();
  }
}

void ZK_CoinMakerSlot::RefreshIncome() {
  if (!_incomeValue)
    return;
  const ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance();
  if (!farm || !farm->Couple(_id)) {
    _incomeValue->SetText("0");
    return;
  }
  _incomeValue->SetText(coinmaker::PayoutText(farm->SlotIncome(_id), farm->Multiplier()));
}

const std::string& ZK_CoinMakerSlot::IncomeShown() const {
  static const std::string none;
  return _incomeValue ? _incomeValue->GetText() : none;
}
