#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Points of the frame where engine layers (physics, tweens, rendering) plug in.
enum class FrameStage {
  Input,    // before the physics steps
  Physics,  // inside each physics step, after FixedUpdate and the routines waiting for it
  Contacts, // inside each physics step, after the simulation
  Tweens,   // after Update and the per-frame routines
  Render,   // after LateUpdate; skipped when headless
  FrameEnd, // after the end-of-frame routines, before deferred destroys and scene loads
};

// The running game: every object, the frame, scene loads and the application's notifications.
// One per process; tests call Reset() to start from nothing.
class Engine {
public:
  // Destroys every object, forgets hooks, scenes and routines, restarts the clocks and goes back to
  // headless.
  static void Reset();
  // Runs one frame of the given real length in seconds.
  static void Step(double realSeconds);
  // Runs frames of exactly 1 / target frame rate until the condition holds or maxFrames pass;
  // returns whether the condition held.
  static bool StepUntil(const std::function<bool()>& condition, int maxFrames);
  static bool Headless();
  static void SetHeadless(bool headless);

  // Objects.
  static GameObject* CreateObject(std::string name = "GameObject");
  // Destroys an object (with its children) or a component at the end of the frame.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  // Destroys an object now: its handles read empty as soon as this returns.
  static void DestroyImmediate(GameObject* object);
  // Keeps an object's hierarchy alive across scene loads.
  static void KeepAlive(GameObject* object);

  // Finding among loaded, active objects. The first of a type is remembered until anything that
  // could change the answer happens (see FindingsChanged): singletons are asked for every frame,
  // and a scan casts every component of the scene.
  template <typename T>
  static T* FindObjectOfType() {
    struct Answer {
      uint64_t findings = 0; // the findings count it was found at; 0 before the first search
      Ref<Component> holder;
      T* found = nullptr; // the holder as a T; an interface need not derive from Component
    };
    static Answer answer;
    if (answer.findings == findings && (answer.holder || !answer.found))
      return answer.found;
    answer = {findings, nullptr, nullptr};
    for (Component* component : AllComponents())
      if (auto* found = dynamic_cast<T*>(component); found && Findable(*component)) {
        answer.holder = component;
        answer.found = found;
        break;
      }
    return answer.found;
  }
  template <typename T>
  static std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (Component* component : AllComponents())
      if (auto* typed = dynamic_cast<T*>(component); typed && Findable(*component))
        found.push_back(typed);
    return found;
  }
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindObjectsWithTag(std::string_view tag);
  static std::vector<GameObject*> RootObjects();

  // Scenes. A load asked for during a frame happens at its end; LoadSceneNow loads at once (the
  // host's first scene, tests). Scenes are "Scenes/<name>" documents in the resource folder.
  static void LoadScene(const std::string& name);
  static void ReloadScene();
  static bool LoadSceneNow(const std::string& name);
  static const std::string& ActiveSceneName();
  static bool SceneLoadPending();
  // How many scenes have been loaded since start-up.
  static int SceneLoadCount();

  // Routines.
  static RoutineScheduler& Routines();

  // Hooks run at a point of every frame; the id removes the hook again. Reset() forgets hooks.
  static int AddHook(FrameStage stage, std::function<void()> hook);
  static void RemoveHook(int id);
  // Systems are hooks of the engine layers themselves (input, tweens): registered once per
  // process, usually from a static initialiser, and kept across Reset().
  static bool AddSystem(FrameStage stage, std::function<void()> system);

  // The application's notifications.
  static void NotifyPause(bool paused);
  // Sends the quit notification to every component once and marks the application as quitting.
  static void Quit();
  static bool IsQuitting();
  // Asked for from anywhere (a signal handler included); the host loop carries it out.
  static void RequestQuit();
  static bool QuitRequested();

private:
  friend class GameObject;
  friend class Component;
  friend class Loader;

  static const std::vector<Component*>& AllComponents();
  // Counts the changes that can change what the finders see: a component added or destroyed, an
  // object woken, switched on or off, moved to another parent or destroyed. Starts at 1.
  static inline uint64_t findings = 1;
  static void FindingsChanged() { ++findings; }
  static bool Findable(const Component& component);
  // Built, not torn down and active: the objects Find and its kin see.
  static bool Searchable(const GameObject& object);
  static void Register(Component& component);
  static void Adopt(std::unique_ptr<GameObject> object);
  static void TearDown(GameObject& object);
  // The per-step notifications, as bits of Component::idlePasses.
  static constexpr uint8_t FixedPass = 1;
  static constexpr uint8_t UpdatePass = 2;
  static constexpr uint8_t LatePass = 4;

  // Whether a started component hears the per-step notifications now.
  static bool Updatable(const Component* component);
  // Sends a per-step notification to every updatable component of the pass's list, in creation
  // order; with startFirst it starts those not started yet, else it passes them over.
  static void RunPass(std::vector<Component*>& list, uint8_t pass, void (Component::*notify)(),
                      bool startFirst);
  // Drops from the component lists those destroyed and those a pass no longer needs to visit.
  static void CompactComponentLists();
  static void EndOfFrame();
};

} // namespace eng
