/*
 * Shows the player's kids as a list of cards, lets one be picked, and flies the picked card into a
 * slot of the coin farm. Activate resets the panel, slides it in and starts a routine that fills
 * the list in batches. ShowSelectedCouple pops the picked card up; from there
 * MoveSelectedCoupleToSlot hands the kid to a slot, or HideSelectedCouple puts it back.
 * _kidInListForSlot ties slot numbers to list cards, so a card can be marked used and freed again.
 * Tweens are bound to the object they move, so a new movement can first kill the old one by its
 * target.
 */
#include "game/coinmaker/CoinMakerSetSlotPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coinmaker/CoinMakerSetSlotPanelSlot.h"
#include "game/coinmaker/CoinMakerText.h"
#include "game/coinmaker/KidRaritySlot.h"
#include "game/core/GameMaster.h"
#include "game/farm/CoinMakerFarm.h"
#include "game/hud/CurrencyPanel.h"
#include "game/meta/couples/Couple.h"
#include "game/meta/couples/Couples.h"
#include "game/persistence/Profile.h"
#include "game/ui/AudioManager.h"

#include <string>

ENG_REGISTER_COMPONENT(ZK_CoinMakerSetSlotPanel);

namespace {

// A list card's entrance: from half size to full, overshooting a little.
constexpr float CardStartScale = 0.5f;
constexpr float CardGrowSeconds = 0.75f;
// The picked kid's card pops in, and shrinks away when put back.
constexpr float PickPopSeconds = 0.45f;
constexpr float PickHideSeconds = 0.25f;
// The bounce that points at the free cards.
constexpr float BounceScale = 0.65f;
constexpr float BounceSeconds = 0.35f;

// Gives a reference, so the fallback for an unset text is a static string that outlives the call.
const std::string& TextOf(const eng::Ref<eng::ui::Text>& text) {
  static const std::string none;
  return text ? text->GetText() : none;
}

void SetText(const eng::Ref<eng::ui::Text>& text, const std::string& words) {
  if (text)
    text->SetText(words);
}

// Compares ids, not addresses. A null on either side is never a match, so two empty places do not
// count as the same kid.
bool SameKid(const ZK_Couple* a, const ZK_Couple* b) { return a && b && a->Id() == b->Id(); }

void DestroyChildren(eng::GameObject& parent) {
  // Walks a copy of the child list, since destroying a child at once changes the parent's own list
  // under the loop.
  for (eng::Transform* child : std::vector<eng::Transform*>(parent.GetTransform().Children()))
    eng::Engine::DestroyImmediate(&child->Owner());
}

// A tween of an interface element's vertical place, bound to the element.
eng::Tween MoveY(eng::ui::RectTransform& rect, float y, float seconds) {
  // The callbacks hold a Ref rather than the reference passed in, so a tween that outlives its
  // element reads 0 and writes nothing. Binding to the owner is what lets SetPanelY and Hide stop
  // this tween through KillTarget.
  eng::Ref<eng::ui::RectTransform> held(&rect);
  return eng::Tween::To([held] { return held ? held->AnchoredPosition().y : 0.f; },
                        [held](float value) {
                          if (held)
                            held->SetAnchoredPosition({held->AnchoredPosition().x, value});
                        },
                        y, seconds)
      .SetTarget(&rect.Owner());
}

eng::Tween FadeImage(eng::ui::Image& image, float alpha, float seconds) {
  eng::Ref<eng::ui::Image> held(&image);
  return eng::Tween::Fade([held] { return held ? held->GetColor() : eng::Color{}; },
                          [held](const eng::Color& color) {
                            if (held)
                              held->SetColor(color);
                          },
                          alpha, seconds)
      .SetTarget(&image.Owner());
}

// Fades a whole group through its alpha. Whether the group takes clicks is not touched here;
// Activate and SetOpen set that separately.
eng::Tween FadeGroup(eng::ui::CanvasGroup& group, float alpha, float seconds) {
  eng::Ref<eng::ui::CanvasGroup> held(&group);
  return eng::Tween::To([held] { return held ? held->Alpha() : 0.f; },
                        [held](float value) {
                          if (held)
                            held->SetAlpha(value);
                        },
                        alpha, seconds)
      .SetTarget(&group.Owner());
}

} // namespace

void ZK_CoinMakerSetSlotPanel::Reflect(eng::Fields& fields) {
  fields.Field("_couples", _couples);
  fields.Field("_container", _container);
  fields.Field("_kidRaritySlotTemplate", _kidRaritySlotTemplate);
  fields.Field("_maxQuantity", _maxQuantity);
  fields.Field("_quantity", _quantity);
  fields.Field("_selectedKid", _selectedKid);
  fields.Field("_selectedKidRaritySlot", _selectedKidRaritySlot);
  fields.Field("_earning", _earning);
  fields.Field("_upperPanel", _upperPanel);
  fields.Field("_bottomPanel", _bottomPanel);
  fields.Field("_backFade", _backFade);
  fields.Field("_level", _level);
  fields.Field("_buttonCanvasGroup", _buttonCanvasGroup);
  fields.Field("_closeButton", _closeButton);
}

void ZK_CoinMakerSetSlotPanel::Awake() {
  _group = eng::Ref<eng::ui::CanvasGroup>(Owner().GetComponent<eng::ui::CanvasGroup>());
  _currencyPanel = eng::Ref<ZK_CurrencyPanel>(eng::Engine::FindObjectOfType<ZK_CurrencyPanel>());
  if (_closeButton)
    _closeButton->OnClick().Add([this] { Close(); });
  if (_selectedKid)
    _selectedKid->SetActive(false);
  // Needs _group, so it comes after the lookup above. The panel closes by turning invisible and
  // untouchable, while its object stays active.
  SetOpen(false);
}

void ZK_CoinMakerSetSlotPanel::Start() {
  if (ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance()) {
    farm->MultiplierChanged.Subscribe(this, [this](float) { RefreshEarning(); });
    farm->FarmChanged.Subscribe(this, [this](int) { RefreshEarning(); });
  }
  // The events only tell of changes, so the first text has to be set here.
  RefreshEarning();
}

// A list set on the panel wins over the game's current one. The result may still be null, which
// Activate treats as no couples at all.
std::shared_ptr<ZK_Couples> ZK_CoinMakerSetSlotPanel::Couples() const {
  return _couples ? _couples : ZK_Couples::Current();
}

void ZK_CoinMakerSetSlotPanel::SetOpen(bool open) const {
  if (!_group)
    return;
  _group->SetAlpha(open ? 1.f : 0.f);
  _group->SetBlocksRaycasts(open);
  _group->SetInteractable(open);
}

// Stays true while the closing slide runs, because Hide calls SetOpen(false) only in the callback
// at its end.
bool ZK_CoinMakerSetSlotPanel::IsOpen() const {
  return _group && _group->Alpha() > 0.f && _group->BlocksRaycasts();
}

void ZK_CoinMakerSetSlotPanel::SetPanelY(const eng::Ref<eng::GameObject>& part, float y) const {
  if (!part)
    return;
  // A slide still running would write its own height over this one in its next step.
  eng::Tween::KillTarget(*part);
  if (auto* rect = part->GetComponent<eng::ui::RectTransform>())
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

void ZK_CoinMakerSetSlotPanel::SetBackFadeAlpha(float alpha) const {
  if (!_backFade)
    return;
  eng::Tween::KillTarget(_backFade->Owner());
  eng::Color color = _backFade->GetColor();
  color.a = alpha;
  _backFade->SetColor(color);
}

// ---- opening and closing ----

void ZK_CoinMakerSetSlotPanel::Activate() {
  ZK_GameMaster::Report(OpenedEvent);
  Showed.Invoke();
  SetOpen(true);
  // The last Hide faded the buttons to 0, so they are made visible again here; nothing in Show
  // fades them back in.
  if (_buttonCanvasGroup) {
    eng::Tween::KillTarget(_buttonCanvasGroup->Owner());
    _buttonCanvasGroup->SetAlpha(1.f);
    _buttonCanvasGroup->SetBlocksRaycasts(true);
  }
  // The parts are put at their hidden places before Show, whose tweens start from wherever the
  // parts stand. This gives the full slide even when the panel is opened again halfway through
  // closing.
  SetPanelY(_upperPanel, UpperHiddenY);
  SetPanelY(_bottomPanel, BottomHiddenY);
  SetBackFadeAlpha(0.f);
  SetText(_level, std::to_string(coinmaker::IncomeStep()));
  AttachCurrencyPanel();
  Show();

  const std::shared_ptr<ZK_Couples> couples = Couples();
  const int total = couples ? static_cast<int>(couples->CoupleList().size()) : 0;
  std::vector<const ZK_Couple*> owned;
  if (Profile* profile = ZK_GameMaster::PlayerProfile(); profile && couples)
    for (const Profile::Kid& kid : profile->GetKids())
      if (const ZK_Couple* couple = couples->GetCoupleById(kid.Id))
        owned.push_back(couple);
  ZK_Couples::SortByRarityStatic(owned);
  // A saved kid whose couple is gone from the game is neither shown nor counted: the count is the
  // cards the player can see.
  const int quantity = static_cast<int>(owned.size());
  SetText(_maxQuantity, "/" + std::to_string(total));
  SetText(_quantity, std::to_string(quantity));

  // The old fill may be waiting between two batches and would go on adding cards to the new list,
  // so it stops before the container is emptied. The remembered cards are dropped too, as they
  // were among the children just destroyed.
  StopRoutine(_fillRoutine);
  if (_container)
    DestroyChildren(*_container);
  _usedSlots.clear();
  _kidInListForSlot = {};
  _fillRoutine = StartRoutine(FillList(std::move(owned), quantity, total));
}

// The list is taken by value so that it lives in the coroutine's own frame: Activate has long
// returned when the routine resumes after a wait.
eng::Routine ZK_CoinMakerSetSlotPanel::FillList(std::vector<const ZK_Couple*> owned, int quantity,
                                                int maximum) {
  _usedSlots.clear();
  for (int i = 0; i < maximum; ++i) {
    // Without a container or a template no card can be made, and the first failure ends the whole
    // fill rather than skipping one card.
    eng::GameObject* made =
        _container && !_kidRaritySlotTemplate.Empty()
            ? eng::Loader::Instantiate(_kidRaritySlotTemplate.path, &_container->GetTransform())
            : nullptr;
    if (!made)
      co_return;
    made->SetName("Kid " + std::to_string(i));
    auto* item = made->GetComponent<ZK_KidRaritySlot>();
    // One card is made per couple in the game, but only the first ones get a kid. With 3 kids out
    // of 10 couples, cards 0 to 2 are filled and cards 3 to 9 stay as the template made them,
    // outside _usedSlots, so the bounce passes them by.
    if (item && i < quantity) {
      item->CoinMakerSetSlotPanel = eng::Ref<ZK_CoinMakerSetSlotPanel>(this);
      item->Init(*owned[static_cast<size_t>(i)], false, false);
      // Asks the card for its couple, so it has to follow Init.
      MarkIfInSlot(*item);
      _usedSlots.emplace_back(item);
    }
    made->GetTransform().SetLocalScale(eng::Vec3(CardStartScale));
    eng::Tween::Scale(made->GetTransform(), 1.f, CardGrowSeconds)
        .SetEase(eng::Ease::OutBack)
        .SetClock(eng::TweenClock::Real);
    // Counts from 1, so the pause follows a full batch: with batches of 4 it would come after
    // cards 3, 7 and 11.
    if ((i + 1) % CardsPerBatch == 0)
      co_await eng::Wait::RealSeconds(BatchSeconds);
  }
}

void ZK_CoinMakerSetSlotPanel::Show() {
  if (_upperPanel)
    if (auto* rect = _upperPanel->GetComponent<eng::ui::RectTransform>())
      MoveY(*rect, UpperShownY, MoveSeconds).SetEase(eng::Ease::InOutSine).SetClock(eng::TweenClock::Real);
  if (_bottomPanel)
    if (auto* rect = _bottomPanel->GetComponent<eng::ui::RectTransform>())
      MoveY(*rect, BottomShownY, MoveSeconds).SetEase(eng::Ease::InOutSine).SetClock(eng::TweenClock::Real);
  if (_backFade)
    FadeImage(*_backFade, 1.f, MoveSeconds).SetClock(eng::TweenClock::Real);
}

void ZK_CoinMakerSetSlotPanel::Close() {
  if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
    audio->PlayOneShot("ButtonClick");
  // A card still flying lands first: the kid is already in its slot.
  if (_cardInFlight && _selectedKidRaritySlot)
    eng::Tween::KillTarget(_selectedKidRaritySlot->Owner(), true);
  // A card that was made to land above has already switched _selectedKid off, so this runs only
  // for a pick still waiting, and the deselection is not announced twice.
  if (_selectedKid && _selectedKid->ActiveSelf())
    HideSelectedCouple();
  DetachCurrencyPanel();
  Hide();
}

// Joins the slides and fades into one sequence, so they run side by side and a single callback
// after them closes the group. Each part's own tween is killed first, or an opening slide still
// running would pull against the closing one.
void ZK_CoinMakerSetSlotPanel::Hide() {
  eng::Sequence sequence = eng::Sequence::Create();
  if (_upperPanel)
    if (auto* rect = _upperPanel->GetComponent<eng::ui::RectTransform>()) {
      eng::Tween::KillTarget(*_upperPanel);
      sequence.Join(MoveY(*rect, UpperHiddenY, MoveSeconds));
    }
  if (_buttonCanvasGroup) {
    eng::Tween::KillTarget(_buttonCanvasGroup->Owner());
    sequence.Join(FadeGroup(*_buttonCanvasGroup, 0.f, MoveSeconds));
  }
  if (_bottomPanel)
    if (auto* rect = _bottomPanel->GetComponent<eng::ui::RectTransform>()) {
      eng::Tween::KillTarget(*_bottomPanel);
      sequence.Join(MoveY(*rect, BottomHiddenY, MoveSeconds));
    }
  if (_backFade) {
    eng::Tween::KillTarget(_backFade->Owner());
    sequence.Join(FadeImage(*_backFade, 0.f, MoveSeconds));
  }
  eng::Ref<ZK_CoinMakerSetSlotPanel> self(this);
  sequence.AppendCallback([self] {
    if (self)
      self->SetOpen(false);
  });
  sequence.SetClock(eng::TweenClock::Real).SetTarget(&Owner());
}

void ZK_CoinMakerSetSlotPanel::AttachCurrencyPanel() {
  // Looks again when Awake found no currency panel or the one it found is gone.
  if (!_currencyPanel)
    _currencyPanel = eng::Ref<ZK_CurrencyPanel>(eng::Engine::FindObjectOfType<ZK_CurrencyPanel>());
  ZK_CurrencyPanel* currency = _currencyPanel.Get();
  // If the currency panel already hangs here, going on would record this panel as its old parent,
  // and DetachCurrencyPanel could no longer send it home.
  if (!currency || currency->GetTransform().Parent() == &GetTransform())
    return;
  eng::Transform* parent = currency->GetTransform().Parent();
  _currencyPanelParent = eng::Ref<eng::GameObject>(parent ? &parent->Owner() : nullptr);
  currency->GetTransform().SetParent(&GetTransform(), false);
  currency->GetTransform().SetSiblingIndex(1);
}

void ZK_CoinMakerSetSlotPanel::DetachCurrencyPanel() {
  ZK_CurrencyPanel* currency = _currencyPanel.Get();
  if (!currency || currency->GetTransform().Parent() != &GetTransform())
    return;
  // The window the panel came from may be gone (a scene change); it then stays here.
  if (_currencyPanelParent)
    currency->GetTransform().SetParent(&_currencyPanelParent->GetTransform(), false);
  currency->ShowSkipersView();
}

// ---- the picked kid ----

void ZK_CoinMakerSetSlotPanel::ShowSelectedCouple(const ZK_Couple& couple) {
  // A pick made during a flight is ignored: the landing clears SelectedCouple and hides the card,
  // which would wipe out the new pick.
  if (_cardInFlight)
    return;
  // Keeps a pointer to the caller's couple, so the couple has to outlive the selection.
  SelectedCouple = &couple;
  if (_selectedKid)
    _selectedKid->SetActive(true);
  if (ZK_KidRaritySlot* card = _selectedKidRaritySlot.Get()) {
    card->ClearContainer();
    card->Init(couple, true, false);
    eng::Tween::KillTarget(card->Owner());
    card->GetTransform().SetLocalScale(eng::Vec3(0.f));
    eng::Tween::Scale(card->GetTransform(), 1.f, PickPopSeconds)
        .SetEase(eng::Ease::OutBack)
        .SetClock(eng::TweenClock::Real);
  }
  KidSlotSelected.Invoke();
}

void ZK_CoinMakerSetSlotPanel::MoveSelectedCoupleToSlot(ZK_CoinMakerSetSlotPanelSlot& target,
                                                        const ZK_Couple& couple) {
  ZK_KidRaritySlot* card = _selectedKidRaritySlot.Get();
  auto* cardRect = card ? card->Owner().GetComponent<eng::ui::RectTransform>() : nullptr;
  auto* ownRect = Owner().GetComponent<eng::ui::RectTransform>();
  auto* targetRect = target.Owner().GetComponent<eng::ui::RectTransform>();
  eng::Ref<ZK_CoinMakerSetSlotPanel> self(this);
  eng::Ref<ZK_CoinMakerSetSlotPanelSlot> held(&target);
  const ZK_Couple* kid = &couple;
  // The end of a move, shared by the flight and the case without one. The selection is cleared and
  // announced before the slot is filled, so listeners of KidSlotDeselected run ahead of Fill. If
  // the panel is gone, the slot is not filled either.
  auto land = [self, held, kid] {
    ZK_CoinMakerSetSlotPanel* panel = self.Get();
    if (!panel)
      return;
    panel->_cardInFlight = false;
    panel->SelectedCouple = nullptr;
    if (panel->_selectedKid)
      panel->_selectedKid->SetActive(false);
    panel->KidSlotDeselected.Invoke();
    if (held)
      held->Fill(kid);
  };
  // Without a card or one of the rects there is nothing to fly, but the kid still reaches the slot
  // at once.
  if (!card || !cardRect || !ownRect || !targetRect) {
    land();
    return;
  }
  // A pop still running ends first: the card flies from its full size and comes back to it.
  eng::Tween::KillTarget(card->Owner(), true);
  eng::Transform& transform = card->GetTransform();
  eng::Transform* parent = transform.Parent();
  // The flight changes the card's anchors, position and scale, so its resting layout is kept here
  // for the callback to restore.
  const eng::Vec2 anchorMin = cardRect->AnchorMin();
  const eng::Vec2 anchorMax = cardRect->AnchorMax();
  const eng::Vec2 position = cardRect->AnchoredPosition();
  const eng::Vec3 scale = transform.LocalScale();

  // In the panel's own units, around the panel's centre, where the card stands and where it goes.
  const eng::Vec2 centre = ownRect->LocalRect().Center();
  // Subtracting the centre turns a local point into an anchored position for anchors at 0.5. If
  // the panel's local x runs from 0 to 800, the centre is 400 and a card at local 600 starts from
  // 200.
  const eng::Vec2 from = ownRect->ScreenToLocal(cardRect->LocalToScreen().Apply({0.f, 0.f})) - centre;
  const eng::Vec2 to = ownRect->ScreenToLocal(targetRect->LocalToScreen().Apply({0.f, 0.f})) - centre;
  // Both ends of the flight are measured before this line, while the card still hangs under its
  // old parent with its old anchors.
  transform.SetParent(&GetTransform(), false);
  cardRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  cardRect->SetAnchoredPosition(from);
  // Cleared again in land. Whoever cuts the flight short must let it complete, as Close does, or
  // the flag stays set and ShowSelectedCouple refuses new picks.
  _cardInFlight = true;

  eng::Ref<eng::ui::RectTransform> rect(cardRect);
  eng::Ref<eng::GameObject> home(parent ? &parent->Owner() : nullptr);
  eng::Sequence::Create()
      .Join(eng::Tween::To([rect] { return rect ? rect->AnchoredPosition() : eng::Vec2{}; },
                           [rect](const eng::Vec2& value) {
                             if (rect)
                               rect->SetAnchoredPosition(value);
                           },
                           to, FlightSeconds))
      .Join(eng::Tween::Scale(transform, FlightScale, FlightSeconds))
      .AppendCallback([rect, home, anchorMin, anchorMax, position, scale, land] {
        // Puts the card back under its old parent first, since anchors and position are relative
        // to the parent. The landing follows, so the card is hidden already restored and ready for
        // the next pick. If the old parent is gone, the card stays under this panel.
        if (rect) {
          eng::Transform& flown = rect->Owner().GetTransform();
          if (home)
            flown.SetParent(&home->GetTransform(), false);
          rect->SetAnchors(anchorMin, anchorMax);
          rect->SetAnchoredPosition(position);
          flown.SetLocalScale(scale);
        }
        land();
      })
      .SetClock(eng::TweenClock::Real)
      .SetTarget(&card->Owner());
}

// Puts the pick back without filling a slot. SelectedCouple and the active card last until the
// shrink completes; only then is the deselection announced. Without a card all of it happens at
// once.
void ZK_CoinMakerSetSlotPanel::HideSelectedCouple() {
  eng::Ref<ZK_CoinMakerSetSlotPanel> self(this);
  auto hidden = [self] {
    ZK_CoinMakerSetSlotPanel* panel = self.Get();
    if (!panel)
      return;
    panel->SelectedCouple = nullptr;
    if (panel->_selectedKid)
      panel->_selectedKid->SetActive(false);
    panel->KidSlotDeselected.Invoke();
  };
  ZK_KidRaritySlot* card = _selectedKidRaritySlot.Get();
  if (!card) {
    hidden();
    return;
  }
  eng::Tween::KillTarget(card->Owner());
  eng::Tween::Scale(card->GetTransform(), 0.f, PickHideSeconds)
      .SetClock(eng::TweenClock::Real)
      .OnComplete(hidden);
}

void ZK_CoinMakerSetSlotPanel::ShowBounceAllSlotsEffect() {
  for (const eng::Ref<ZK_KidRaritySlot>& item : _usedSlots) {
    if (!item || item->IsUsed)
      continue;
    eng::Transform& transform = item->GetTransform();
    // Ends an entrance still growing this card, so two tweens do not drive one scale. The bounce
    // also finishes at full size, so nothing is lost by cutting the entrance short.
    eng::Tween::KillTarget(item->Owner());
    transform.SetLocalScale(eng::Vec3(BounceScale));
    eng::Tween::Scale(transform, 1.f, BounceSeconds)
        .SetEase(eng::Ease::OutBack)
        .SetClock(eng::TweenClock::Real);
  }
}

// ---- the kids in the slots ----

void ZK_CoinMakerSetSlotPanel::MarkIfInSlot(ZK_KidRaritySlot& item) {
  // Marks a freshly made card whose kid already works on the farm, stopping at the first slot that
  // holds it. Without a farm no card is marked.
  const ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance();
  if (!farm)
    return;
  for (int slot = 1; slot <= ZK_CoinMakerFarm::SlotCount; ++slot)
    if (SameKid(item.Couple(), farm->Couple(slot))) {
      RememberKidInSlot(slot, &item);
      return;
    }
}

ZK_KidRaritySlot* ZK_CoinMakerSetSlotPanel::KidInListForSlot(int slot) const {
  if (slot < 1 || slot > ZK_CoinMakerFarm::SlotCount)
    return nullptr;
  // Slots count from 1 and the array from 0, so slot 1 is entry 0. The check above turns away 0
  // and anything past SlotCount.
  return _kidInListForSlot[static_cast<size_t>(slot - 1)].Get();
}

void ZK_CoinMakerSetSlotPanel::RememberKidInSlot(int slot, ZK_KidRaritySlot* item) {
  if (slot < 1 || slot > ZK_CoinMakerFarm::SlotCount)
    return;
  eng::Ref<ZK_KidRaritySlot>& remembered = _kidInListForSlot[static_cast<size_t>(slot - 1)];
  // The card that held this slot before becomes free again, with -1 for no slot. When the same
  // card is remembered twice it is left alone here and simply marked once more below.
  if (remembered && remembered.Get() != item)
    remembered->SetKidUsed(false, -1);
  remembered = eng::Ref<ZK_KidRaritySlot>(item);
  if (item)
    item->SetKidUsed(true, slot);
}

// A null card frees the one remembered for the slot and leaves the entry empty.
void ZK_CoinMakerSetSlotPanel::ForgetKidInSlot(int slot) { RememberKidInSlot(slot, nullptr); }

// ---- texts ----

void ZK_CoinMakerSetSlotPanel::RefreshEarning() {
  // Without a farm the text keeps what it last showed.
  if (const ZK_CoinMakerFarm* farm = ZK_CoinMakerFarm::Instance())
    SetText(_earning, coinmaker::EarningText(*farm));
}

const std::string& ZK_CoinMakerSetSlotPanel::QuantityShown() const { return TextOf(_quantity); }
const std::string& ZK_CoinMakerSetSlotPanel::MaxQuantityShown() const { return TextOf(_maxQuantity); }
const std::string& ZK_CoinMakerSetSlotPanel::EarningShown() const { return TextOf(_earning); }
const std::string& ZK_CoinMakerSetSlotPanel::LevelShown() const { return TextOf(_level); }
