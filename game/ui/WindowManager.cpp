/*
 * Opens, stacks and closes windows made from templates, hiding closed ones for reuse unless told
 * to destroy them. A show takes the next sorting order, then calls OnShow, or OnBecameCurrent if
 * the window was already open. Closing goes through CloseWindow, which releases the pause and
 * hands over to another open window. Searches read the held list through Windows(), which first
 * drops dead references.
 */
#include "game/ui/WindowManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/RunWide.h"
#include "game/base/Paths.h"
#include "game/services/AnalyticsService.h"
#include "game/services/TimeManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/WindowBase.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(ZK_WindowManager);

namespace {

constexpr std::string_view AboveAllTag = "UiWindowAboveAll";
constexpr std::string_view SystemTag = "UiWindowSystem";

bool IsActive(const ZK_WindowBase& window) { return window.Owner().ActiveInHierarchy(); }

} // namespace

void ZK_WindowManager::OnAwaken() {
  // The first window shown then gets 2, the next 3.
  SortingOrder = 1;
  // Analytics tags each custom event with the window the player is looking at.
  AnalyticsService::SetWindowNameSource([] {
    // Looked up at each call rather than captured, so the name is simply empty when there is no
    // manager or open window.
    ZK_WindowManager* manager = _instance.Get();
    ZK_WindowBase* top = manager ? manager->GetActiveWindow() : nullptr;
    return top ? top->Owner().Name() : std::string();
  });
}

void ZK_WindowManager::ResetForTests() {
  ZK_SingletonMono::ResetForTests();
  SortingOrder = 1;
}

ZK_WindowBase* ZK_WindowManager::ShowClass(std::string_view className, const ZK_WindowSettings* settings) {
  const ZK_WindowSettings options = settings ? *settings : ZK_WindowSettings{};
  // The order is taken and the show reported only once the window exists: a window that failed
  // to show must not leave a gap in the stacking nor a show that never happened in analytics.
  const int order = SortingOrder + 1;
  // Hidden windows are found too, so one closed without destroying is reused instead of built
  // again.
  ZK_WindowBase* window = FirstOfClass(className);
  if (!window) {
    window = Create(className, order);
    if (!window)
      return nullptr;
    SortingOrder = order;
    Report("ShowWindow_" + std::string(className));
    // Listed before OnShow, so code run from there already finds the window through the manager.
    _windows.emplace_back(window);
    window->OnShow(options);
  } else {
    SortingOrder = order;
    Report("ShowWindow_" + std::string(className));
    Reshow(*window, order, options);
  }
  if (options.Pause)
    SetPause(true);
  return window;
}

// Makes no search, unlike ShowClass: a given window is raised as it is, with className used only
// in the report, and null builds a new copy.
ZK_WindowBase* ZK_WindowManager::ShowObject(std::string_view className, ZK_WindowBase* window,
                                            const ZK_WindowSettings* settings) {
  const ZK_WindowSettings options = settings ? *settings : ZK_WindowSettings{};
  // As in ShowClass: nothing is counted or reported for a window that failed to show.
  const int order = SortingOrder + 1;
  if (!window) {
    window = Create(className, order);
    if (!window)
      return nullptr;
    SortingOrder = order;
    Report("ShowWindow_" + std::string(className));
    window->OnShow(options);
  } else {
    SortingOrder = order;
    Report("ShowWindow_" + std::string(className));
    Reshow(*window, order, options);
  }
  if (options.Pause)
    SetPause(true);
  return window;
}

ZK_WindowBase* ZK_WindowManager::Create(std::string_view className, int order) {
  const std::string path = std::string(Paths::WindowsFolder) + std::string(className);
  eng::GameObject* copy = eng::Loader::Instantiate(path, &GetTransform());
  if (!copy)
    return nullptr; // the loader has named the file and field of a broken template
  auto* window = copy->GetComponent<ZK_WindowBase>();
  // The root's type must match the name exactly, since later searches compare TypeName with it. A
  // mismatched copy is removed, so none stays under the manager.
  if (!window || window->TypeName() != className) {
    eng::Log::Error("window template \"{}\" has no {} at its root", path, className);
    eng::Engine::Destroy(copy);
    return nullptr;
  }
  window->SetSortingOrder(order);
  return window;
}

void ZK_WindowManager::Reshow(ZK_WindowBase& window, int order, const ZK_WindowSettings& settings) {
  window.GetTransform().SetAsLastSibling();
  window.SetSortingOrder(order);
  if (IsActive(window)) {
    window.OnBecameCurrent();
  } else {
    // Made active before OnShow, which also clears IsClosing; without that, CloseWindow would
    // ignore the window from then on.
    window.Owner().SetActive(true);
    window.OnShow(settings);
  }
}

ZK_WindowBase* ZK_WindowManager::GetActiveWindow() const {
  ZK_WindowBase* top = nullptr;
  for (ZK_WindowBase* window : Windows())
    if (IsActive(*window) && (!top || window->SortingOrder > top->SortingOrder))
      top = window;
  return top;
}

bool ZK_WindowManager::IsCurrent(const ZK_WindowBase& window) const {
  // An equal order counts as covering the window.
  for (ZK_WindowBase* other : Windows())
    if (other != &window && IsActive(*other) && other->SortingOrder >= window.SortingOrder)
      return false;
  return true;
}

std::vector<ZK_WindowBase*> ZK_WindowManager::GetAllWindowsWithLayerMore(int layer) const {
  std::vector<ZK_WindowBase*> above;
  for (ZK_WindowBase* window : Windows())
    if (IsActive(*window) && window->SortingOrder > layer)
      above.push_back(window);
  return above;
}

std::vector<ZK_WindowBase*> ZK_WindowManager::Windows() const {
  // Pruning first makes every returned pointer non-null. The result is a copy, so a caller may
  // erase from _windows while walking it, as Clear does.
  Prune();
  std::vector<ZK_WindowBase*> windows;
  for (const auto& window : _windows)
    windows.push_back(window.Get());
  return windows;
}

void ZK_WindowManager::Close(ZK_WindowBase* windowBase, bool withDestroy, bool withSound) {
  // Checked before CloseWindow, which takes the window out of the active ones. With windows opened
  // at 2 and 3, closing the later brings the counter back to 2, so the next show gets 3 again;
  // closing the earlier leaves it at 3, still in use.
  if (windowBase && LastActive() == windowBase)
    --SortingOrder;
  CloseWindow(windowBase, withDestroy, withSound);
}

void ZK_WindowManager::CloseClass(std::string_view className, bool withDestroy, bool withSound) {
  ZK_WindowBase* last = LastActive();
  if (last && last->TypeName() == className) {
    --SortingOrder;
    CloseWindow(last, withDestroy, withSound);
    return;
  }
  CloseWindow(FirstOfClass(className), withDestroy, withSound);
}

void ZK_WindowManager::CloseWindow(ZK_WindowBase* window, bool withDestroy, bool withSound) {
  // A second close would report, play the sound and release the pause again.
  if (!window || window->IsClosing)
    return;
  Report("CloseWindow_" + std::string(window->TypeName()));
  if (window->Settings.Pause)
    SetPause(false);
  if (withSound)
    if (ZK_AudioManager* audio = ZK_AudioManager::Instance())
      audio->PlayOneShot("close");
  window->OnClose();
  if (withDestroy) {
    // Dropped from the list at once, since destruction waits for the end of the frame and the
    // window would still be found until then.
    std::erase_if(_windows, [window](const auto& held) { return held.Get() == window; });
    eng::Engine::Destroy(&window->Owner());
  } else {
    window->Owner().SetActive(false);
  }
  ZK_WindowBase* current = nullptr;
  for (ZK_WindowBase* other : Windows())
    if (IsActive(*other) && !other->IsClosing)
      current = other;
  if (current) {
    // The closed window may have released the pause above, so an open one that needs it takes it
    // again.
    if (current->Settings.Pause)
      SetPause(true);
    current->OnBecameCurrent();
  }
}

void ZK_WindowManager::Clear() {
  bool releasedPause = false;
  bool keptPause = false;
  for (ZK_WindowBase* window : Windows()) {
    const eng::GameObject& object = window->Owner();
    // A hidden window keeps the options of its last show, so its Pause counts only while it is
    // open.
    const bool holdsPause = IsActive(*window) && !window->IsClosing && window->Settings.Pause;
    if (object.CompareTag(AboveAllTag) || object.CompareTag(SystemTag)) {
      keptPause = keptPause || holdsPause;
      continue;
    }
    releasedPause = releasedPause || holdsPause;
    std::erase_if(_windows, [window](const auto& held) { return held.Get() == window; });
    eng::Engine::Destroy(&window->Owner());
  }
  SortingOrder = 1;
  // A destroyed window never closes, so the time it held would stay stopped for good; a kept
  // window that holds it too keeps holding it.
  if (releasedPause && !keptPause)
    SetPause(false);
}

ZK_WindowBase* ZK_WindowManager::FirstActive(std::string_view className) const {
  for (ZK_WindowBase* window : Windows())
    if (window->TypeName() == className && IsActive(*window))
      return window;
  return nullptr;
}

ZK_WindowBase* ZK_WindowManager::FirstOfClass(std::string_view className) const {
  for (ZK_WindowBase* window : Windows())
    if (window->TypeName() == className)
      return window;
  return nullptr;
}

// Last in the order of the held list, whatever the sorting orders; hidden windows are passed over.
ZK_WindowBase* ZK_WindowManager::LastActive() const {
  ZK_WindowBase* last = nullptr;
  for (ZK_WindowBase* window : Windows())
    if (IsActive(*window))
      last = window;
  return last;
}

void ZK_WindowManager::Prune() const {
  std::erase_if(_windows, [](const auto& window) { return !window; });
}

void ZK_WindowManager::Report(const std::string& event) {
  if (AnalyticsService* analytics = AnalyticsService::Instance())
    analytics->CustomEvent(event);
}

void ZK_WindowManager::SetPause(bool pause) {
  // Passes on or off without saying which window asked, so CloseWindow and Clear work out from the
  // windows' settings whether another still needs the pause.
  if (ZK_TimeManager* time = ZK_TimeManager::Instance())
    time->SetPause(pause);
}
