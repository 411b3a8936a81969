#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/ui/WindowBase.h"

#include <memory>
#include <vector>

class ZK_Shop;
class ZK_ShopNoAdsSlot;
namespace eng::ui {
class Button;
class CanvasGroup;
class RectTransform;
} // namespace eng::ui

// The shop: rows of packs in a scrolled list (special packs, skipers, no ads, coins), revealed row
// by row when it opens from a shop button.
class ZK_WindowShop : public ZK_WindowBase {
  ENG_TYPE(ZK_WindowShop)
public:
  void Reflect(eng::Fields& fields) override;
  // Hands every slot below the shop data and this window, then the base set-up.
  void Awake() override;

  // Fades the background in and reveals the rows one after another.
  void ShowSlots();
  // Entry points above 1 scroll to the no-ads section.
  void ScrollTo(int entryPoint);
  // Takes the no-ads section out once ads are gone.
  void TryHideNoAdsSlot();
  // The close button: closes and destroys the window, silently.
  void CloseButtonClick();
  void Close() override;

  static constexpr float RowDrop = 100.f;       // how far below its place a row starts
  static constexpr float BackgroundFade = 0.3f; // seconds
  static constexpr float RowSeconds = 0.125f;   // a row's rise and fade
  static constexpr float RowGap = 0.075f;       // real seconds before the next row
  static constexpr float ScrollSeconds = 0.5f;

private:
  eng::Routine RevealRows();

  std::shared_ptr<ZK_Shop> _shopData;
  eng::Ref<ZK_ShopNoAdsSlot> _noAdsSlot;
  float _packsYPos = 0.f; // the sections' scroll positions; only the no-ads one is used
  float _skipersYPos = 0.f;
  float _adsYPos = 0.f;
  float _coinsYPos = 0.f;
  eng::Ref<eng::ui::RectTransform> _content; // the scrolled content
  eng::Ref<eng::ui::CanvasGroup> _background;
  std::vector<eng::Ref<eng::ui::CanvasGroup>> _horizontalSlotsList; // the rows, in reveal order
  eng::Ref<eng::ui::Button> _closeButton;
  std::vector<eng::Vec2> _rowPlaces; // each row's authored anchored position
};
