#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/WindowManager.h"

#include <vector>

namespace eng::ui {
class Canvas;
}

// A window of the game: the root of one window template, shown and closed by the window manager.
// Each of its canvases keeps its authored order, offset by the order the manager gives the window.
class ZK_WindowBase : public eng::Component {
  ENG_TYPE(ZK_WindowBase)
public:
  // Closes through the manager: kept for a later show, with the close sound.
  virtual void Close();
  // Texts follow the language; the game has one, so the base does nothing.
  virtual void RefreshLanguage() {}
  // The manager shows the window (made or reactivated) with the options of this show.
  virtual void OnShow(const ZK_WindowManager::ZK_WindowSettings& settings);
  // Another show or a close above made this window the top one again.
  virtual void OnBecameCurrent() {}
  // The manager is closing the window.
  virtual void OnClose();
  virtual void Ready();
  virtual void OnReady() {}

  // Gathers every canvas below, inactive ones too, with its authored order. Derived windows call
  // this first from their own Awake.
  void Awake() override;

  // Stacking: every canvas draws at its authored order plus the given one.
  void SetSortingOrder(int order);
  // The interface point (canvas units, from the bottom left of the first canvas) over a world
  // point; zero without a canvas or a camera.
  eng::Vec2 GetWorldToUi(const eng::Vec3& point) const;
  bool IsCurrent() const;

  std::vector<eng::Ref<eng::ui::Canvas>> Canvases; // gathered on creation, inactive included
  bool IsClosing = false;                          // set by OnClose, cleared by OnShow
  int SortingOrder = 0;                            // the order of the last show
  bool IsReady = false;                            // set by Ready
  ZK_WindowManager::ZK_WindowSettings Settings;    // the options of the last show

private:
  // Gives every canvas without a camera the interface camera.
  void RefreshCamera();

  std::vector<int> _canvasLayers; // each canvas's authored order, beside Canvases
};
