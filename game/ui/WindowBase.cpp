/*
 * Holds what windows share: their canvases, the options of the last show and the closing state.
 * Awake must gather the canvases before SetSortingOrder or OnShow can reach them. OnShow ends in
 * Ready and OnReady, and Close only passes the request to the manager, which calls OnClose.
 */
#include "game/ui/WindowBase.h"

#include "game/persistence/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/CanvasWorldCamera.h"

ENG_REGISTER_COMPONENT(ZK_WindowBase);

void ZK_WindowBase::Awake() {
  Canvases.clear();
  // Both lists are refilled together, as SetSortingOrder pairs them by index.
  _canvasLayers.clear();
  for (eng::ui::Canvas* canvas : Owner().GetComponentsInChildren<eng::ui::Canvas>(true)) {
    Canvases.emplace_back(canvas);
    _canvasLayers.push_back(canvas->SortingOrder());
  }
}

void ZK_WindowBase::Close() {
  if (ZK_WindowManager* manager = ZK_WindowManager::Instance())
    manager->Close(this, false, true);
}

void ZK_WindowBase::OnShow(const ZK_WindowManager::ZK_WindowSettings& settings) {
  Settings = settings;
  // Cameras are given out before Ready, so OnReady can already rely on them.
  RefreshCamera();
  IsClosing = false;
  Ready();
}

void ZK_WindowBase::OnClose() { IsClosing = true; }

void ZK_WindowBase::Ready() {
  IsReady = true;
  OnReady();
}

void ZK_WindowBase::SetSortingOrder(int order) {
  SortingOrder = order;
  // Added to the authored orders, so repeated calls do not pile up: canvases at 0 and 3 given 5
  // draw at 5 and 8, then given 7 at 7 and 10.
  for (size_t i = 0; i < Canvases.size(); ++i)
    if (eng::ui::Canvas* canvas = Canvases[i].Get())
      canvas->SetSortingOrder(_canvasLayers[i] + order);
}

eng::Vec2 ZK_WindowBase::GetWorldToUi(const eng::Vec3& point) const {
  const eng::ui::Canvas* canvas = Canvases.empty() ? nullptr : Canvases.front().Get();
  if (!canvas)
    return eng::Vec2(0.f);
  return eng::Vec2(Utils::WorldToUISpace(*canvas, point));
}

bool ZK_WindowBase::IsCurrent() const {
  ZK_WindowManager* manager = ZK_WindowManager::Instance();
  return manager && manager->IsCurrent(*this);
}

void ZK_WindowBase::RefreshCamera() {
  bool allHaveOne = true;
  for (const auto& canvas : Canvases)
    if (canvas && !CanvasWorldCamera::Get(*canvas))
      allHaveOne = false;
  if (allHaveOne)
    return;
  eng::Camera* camera = CanvasWorldCamera::FindUiCamera();
  for (const auto& canvas : Canvases)
    if (canvas)
      CanvasWorldCamera::Set(*canvas, camera);
}
