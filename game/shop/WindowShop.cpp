/*
 * Runs the shop window: Awake hands the slots their data and records where each row belongs,
 * ShowSlots hides and lowers the rows, and RevealRows brings them back one by one. _rowPlaces ties
 * these together, index for index with _horizontalSlotsList, so Awake has to run before ShowSlots.
 * Movement and fades run on tweens that are not awaited; the routine paces itself by its own
 * waits.
 */
#include "game/shop/WindowShop.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataBase.h"
#include "game/core/GameMaster.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopNoAdsSlot.h"
#include "game/shop/ShopSlot.h"

ENG_REGISTER_COMPONENT(ZK_WindowShop);

namespace {

eng::ui::RectTransform* RectOf(eng::ui::CanvasGroup& group) {
  return group.Owner().GetComponent<eng::ui::RectTransform>();
}

// Moves a rect's anchored position over time; the tween dies with the rect's object.
eng::Tween MoveAnchored(eng::ui::RectTransform& rect, eng::Vec2 to, float seconds) {
  eng::Ref<eng::ui::RectTransform> target(&rect);
  // The getter and setter run on later frames, so both test the Ref. The real clock matches the
  // RealSeconds waits in RevealRows; on another clock the rows and the pauses between them could
  // drift apart.
  return eng::Tween::To([target] { return target ? target->AnchoredPosition() : eng::Vec2{}; },
                        [target](const eng::Vec2& v) {
                          if (target)
                            target->SetAnchoredPosition(v);
                        },
                        to, seconds)
      .SetClock(eng::TweenClock::Real)
      .SetTarget(&rect.Owner());
}

eng::Tween FadeGroup(eng::ui::CanvasGroup& group, float alpha, float seconds) {
  eng::Ref<eng::ui::CanvasGroup> target(&group);
  return eng::Tween::To([target] { return target ? target->Alpha() : 0.f; },
                        [target](float a) {
                          if (target)
                            target->SetAlpha(a);
                        },
                        alpha, seconds)
      .SetClock(eng::TweenClock::Real)
      .SetTarget(&group.Owner());
}

} // namespace

void ZK_WindowShop::Reflect(eng::Fields& fields) {
  fields.Field("_shopData", _shopData);
  fields.Field("_noAdsSlot", _noAdsSlot);
  fields.Field("_packsYPos", _packsYPos);
  fields.Field("_skipersYPos", _skipersYPos);
  fields.Field("_adsYPos", _adsYPos);
  fields.Field("_coinsYPos", _coinsYPos);
  fields.Field("_content", _content);
  fields.Field("_background", _background);
  fields.Field("_horizontalSlotsList", _horizontalSlotsList);
  fields.Field("_closeButton", _closeButton);
}

void ZK_WindowShop::Awake() {
  if (!_shopData && ZK_GameMaster::HasInstance())
    if (DataBase* data = ZK_GameMaster::Instance()->Data())
      _shopData = data->LoadData<ZK_Shop>();
  for (ZK_ShopSlot* slot : Owner().GetComponentsInChildren<ZK_ShopSlot>(true)) {
    // A null _shopData is passed on as it is; such a slot then tries to load the data itself in
    // Start.
    slot->ShopData = _shopData;
    slot->WindowShop = this;
  }
  for (const auto& row : _horizontalSlotsList) {
    eng::ui::RectTransform* rect = row ? RectOf(*row) : nullptr;
    // A missing row or rect still gets a zero entry. Skipping it would shift the places of the
    // rows after it.
    _rowPlaces.push_back(rect ? rect->AnchoredPosition() : eng::Vec2{});
  }
  if (eng::ui::Button* close = _closeButton.Get())
    close->OnClick().Add([self = eng::Ref<ZK_WindowShop>(this)] {
      if (self)
        self->CloseButtonClick();
    });
  ZK_WindowBase::Awake();
}

void ZK_WindowShop::ShowSlots() {
  if (eng::ui::CanvasGroup* background = _background.Get())
    background->SetAlpha(0.f);
  for (std::size_t i = 0; i < _horizontalSlotsList.size(); ++i)
    if (eng::ui::CanvasGroup* row = _horizontalSlotsList[i].Get()) {
      row->SetAlpha(0.f);
      // Starts from the recorded place, not the current one, so showing the slots again does not
      // sink a row further. A place of y = -250 starts at -350.
      if (eng::ui::RectTransform* rect = RectOf(*row))
        rect->SetAnchoredPosition(_rowPlaces[i] - eng::Vec2{0.f, RowDrop});
    }
  StartRoutine(RevealRows());
}

eng::Routine ZK_WindowShop::RevealRows() {
  if (eng::ui::CanvasGroup* background = _background.Get())
    FadeGroup(*background, 1.f, BackgroundFade);
  // The first row waits for the background's fade. Each row then takes 0.125 + 0.075 = 0.2
  // seconds, so the third starts about 0.3 + 2 * 0.2 = 0.7 seconds in.
  co_await eng::Wait::RealSeconds(BackgroundFade);
  for (std::size_t i = 0; i < _horizontalSlotsList.size(); ++i) {
    if (eng::ui::CanvasGroup* row = _horizontalSlotsList[i].Get()) {
      if (eng::ui::RectTransform* rect = RectOf(*row))
        MoveAnchored(*rect, _rowPlaces[i], RowSeconds);
      FadeGroup(*row, 1.f, RowSeconds);
    }
    // Outside the row test, so an empty entry still takes up its 0.2 seconds.
    co_await eng::Wait::RealSeconds(RowSeconds + RowGap);
  }
}

// Entry points 2, 3 and up all lead to _adsYPos; 1 and below leave the list where it is. Only y
// moves, as the content's current x is passed back in.
void ZK_WindowShop::ScrollTo(int entryPoint) {
  if (entryPoint <= 1)
    return;
  if (eng::ui::RectTransform* content = _content.Get())
    MoveAnchored(*content, eng::Vec2{content->AnchoredPosition().x, _adsYPos}, ScrollSeconds)
        .SetEase(eng::Ease::InOutSine);
}

void ZK_WindowShop::TryHideNoAdsSlot() {
  if (ZK_ShopNoAdsSlot* slot = _noAdsSlot.Get())
    slot->DeleteSlot();
}

void ZK_WindowShop::CloseButtonClick() {
  if (ZK_WindowManager* windows = ZK_WindowManager::Instance())
    windows->Close(this, true, false);
}

// Passes the two flags the opposite way round from CloseButtonClick, so the two ways of closing
// are not interchangeable.
void ZK_WindowShop::Close() {
  if (ZK_WindowManager* windows = ZK_WindowManager::Instance())
    windows->Close(this, false, true);
}
