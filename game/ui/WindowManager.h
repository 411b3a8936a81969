#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/base/SingletonMono.h"

#include <string>
#include <string_view>
#include <vector>

class ZK_WindowBase;

// The keeper of the game's windows: it makes each window from its template on first use, stacks
// windows by one global sorting order, brings a shown window to the front, closes windows, reports
// every show and close to analytics and can hold the game's time while a window is open. One per
// process, kept across scene loads; windows live under its object, so they survive scenes too.
class ZK_WindowManager : public ZK_SingletonMono<ZK_WindowManager> {
  ENG_TYPE(ZK_WindowManager)
public:
  // The options of one show. Nothing in the game passes any, so windows show with these defaults.
  struct ZK_WindowSettings {
    bool Pause = false; // holds the game's time while this window is the current one
    bool Sound = false; // carried along; nothing reads it
  };

  // Made bare: the manager has no template of its own.
  static std::string TemplatePath() { return {}; }

  // Shows the window of class T, made from "ZK_Resources/Windows/<T>" on first use. Null when its
  // template is missing or broken.
  template <typename T>
  T* Show(const ZK_WindowSettings* settings = nullptr) {
    return static_cast<T*>(ShowClass(T::StaticTypeName, settings));
  }
  // Shows a window by its class name, for code below the window's own layer (the run shows the
  // game window this way).
  ZK_WindowBase* ShowNamed(std::string_view className, const ZK_WindowSettings* settings = nullptr) {
    return ShowClass(className, settings);
  }
  void CloseNamed(std::string_view className, bool withDestroy = false, bool withSound = true) {
    CloseClass(className, withDestroy, withSound);
  }
  // The same for a given window object (not looked up in, nor added to, the list); null makes one
  // from the template of T.
  template <typename T>
  ZK_WindowBase* Show(ZK_WindowBase* window, const ZK_WindowSettings* settings = nullptr) {
    return ShowObject(T::StaticTypeName, window, settings);
  }

  // Looking windows up.
  // The first active window of class T, or null.
  template <typename T>
  T* Get() const {
    return static_cast<T*>(FirstActive(T::StaticTypeName));
  }
  template <typename T>
  bool IsOpen() const {
    return FirstActive(T::StaticTypeName) != nullptr;
  }
  template <typename T>
  bool IsClosed() const {
    return !IsOpen<T>();
  }
  // The active window on top (the earliest made on a tie), or null.
  ZK_WindowBase* GetActiveWindow() const;
  // No other active window sits at the same order or above.
  bool IsCurrent(const ZK_WindowBase& window) const;
  // Active windows above a sorting order, in the order they were made.
  std::vector<ZK_WindowBase*> GetAllWindowsWithLayerMore(int layer) const;
  // Every window made and not destroyed, in the order they were made.
  std::vector<ZK_WindowBase*> Windows() const;

  // Closing.
  // Closes the window of class T; the order only falls when T is the last active window.
  template <typename T>
  void Close(bool withDestroy = false, bool withSound = true) {
    CloseClass(T::StaticTypeName, withDestroy, withSound);
  }
  void Close(ZK_WindowBase* windowBase, bool withDestroy = false, bool withSound = true);
  // Destroys every window but the ones tagged "UiWindowAboveAll" or "UiWindowSystem", quietly.
  void Clear();

  // The global stacking counter: +1 per show, -1 when the top window closes, 1 after Clear.
  static inline int SortingOrder = 1;

  // A fresh process's worth of state: no manager, and the stacking counter back at 1.
  static void ResetForTests();

private:
  ZK_WindowBase* ShowClass(std::string_view className, const ZK_WindowSettings* settings);
  ZK_WindowBase* ShowObject(std::string_view className, ZK_WindowBase* window,
                            const ZK_WindowSettings* settings);
  // Makes a window from its template under the manager; null when the template fails.
  ZK_WindowBase* Create(std::string_view className, int order);
  // Brings a made window to the front and shows it again, or tells it it is current.
  void Reshow(ZK_WindowBase& window, int order, const ZK_WindowSettings& settings);
  void CloseClass(std::string_view className, bool withDestroy, bool withSound);
  void CloseWindow(ZK_WindowBase* window, bool withDestroy, bool withSound);
  ZK_WindowBase* FirstActive(std::string_view className) const;
  ZK_WindowBase* FirstOfClass(std::string_view className) const;
  ZK_WindowBase* LastActive() const;
  // Drops handles to windows destroyed from outside.
  void Prune() const;
  static void Report(const std::string& event);
  static void SetPause(bool pause);

  // Runs once on the kept instance.
  void OnAwaken() override;

  mutable std::vector<eng::Ref<ZK_WindowBase>> _windows; // in the order they were made
};
