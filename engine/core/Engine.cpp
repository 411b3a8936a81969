#include "engine/core/Engine.h"

#include "engine/core/Loader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <atomic>

namespace eng {

namespace {

struct Hook {
  int id;
  FrameStage stage;
  std::shared_ptr<const std::function<void()>> run; // shared: a running hook may remove itself
};

struct World {
  std::vector<std::unique_ptr<GameObject>> objects; // every live object; null entries are compacted
  // Every component in creation order. A destroyed one stays, its handle slot empty, until the end
  // of the frame frees it: dropping it from the middle at once cost a walk of the whole list per
  // component, and a new try destroys thousands.
  std::vector<Component*> components;
  // What each per-step pass visits, in creation order: every component until it has started and
  // answered that pass with the base notification (it has nothing to do there), and destroyed
  // ones until the end of the frame. Most of a scene's components (screens asleep, labels,
  // images) do nothing per step, and three walks over all of them were most of a headless frame.
  std::vector<Component*> fixedPass;
  std::vector<Component*> updatePass;
  std::vector<Component*> latePass;
  std::vector<std::unique_ptr<GameObject>> graveyard;     // destroyed now, freed at the end of the frame
  std::vector<std::unique_ptr<Component>> deadComponents; // the same for components destroyed alone
  std::vector<Ref<GameObject>> pendingObjects;
  std::vector<Ref<Component>> pendingComponents;
  std::vector<Hook> hooks;
  int nextHookId = 1;
  RoutineScheduler routines;
  std::string activeScene;
  std::string requestedScene;
  bool sceneRequested = false;
  int sceneLoads = 0;
  bool headless = true;
  bool quitting = false;
  double fixedAccumulator = 0;
  int frameDepth = 0;
  // A component died or left a pass since the lists were last compacted.
  bool listsStale = false;
};

World& TheWorld() {
  static World* world = new World; // never freed: objects may outlive static destruction order
  return *world;
}

std::atomic<bool> quitRequested{false};

std::vector<std::pair<FrameStage, std::function<void()>>>& Systems() {
  static std::vector<std::pair<FrameStage, std::function<void()>>> systems;
  return systems;
}

void RunHooks(FrameStage stage) {
  for (auto& [at, system] : Systems())
    if (at == stage)
      system();
  World& world = TheWorld();
  // A hook may add or remove hooks: one added now first runs next frame, one removed does not run.
  // The list stays in id order, so after each hook the walk goes on from the next id up.
  const int firstAdded = world.nextHookId;
  auto at = world.hooks.begin();
  while (at != world.hooks.end() && at->id < firstAdded) {
    if (at->stage != stage) {
      ++at;
      continue;
    }
    const int id = at->id;
    const auto run = at->run;
    (*run)();
    at = std::upper_bound(world.hooks.begin(), world.hooks.end(), id,
                          [](int ran, const Hook& hook) { return ran < hook.id; });
  }
}

} // namespace

// ---- lifecycle ----

// Asked for every component in every pass, pooled chunks that sleep included: the flags turn away
// a sleeping component at once (it heard OnDisable when its object went to sleep), and the parent
// chain is walked once for both the activity and a pending destroy.
bool Engine::Updatable(const Component* component) {
  if (component->Slot() == 0 || !component->enableNotified || !component->enabled || component->destroyed ||
      component->owner->constructing)
    return false;
  for (const Transform* walk = &component->owner->transform; walk; walk = walk->Parent()) {
    const GameObject& at = walk->Owner();
    if (!at.activeSelf || at.destroyPending)
      return false;
  }
  return true;
}

void Engine::Reset() {
  World& world = TheWorld();
  world.routines.StopEverything();
  // Tear down roots; children go with them.
  std::vector<GameObject*> roots = RootObjects();
  for (auto& object : world.objects)
    if (object && object->constructing && !object->GetTransform().Parent())
      roots.push_back(object.get());
  for (GameObject* root : roots)
    DestroyImmediate(root);
  world.routines.StopEverything(); // any an OnDestroy above started
  world.graveyard.clear();
  world.deadComponents.clear();
  world.objects.clear();
  world.components.clear();
  world.fixedPass.clear();
  world.updatePass.clear();
  world.latePass.clear();
  world.pendingObjects.clear();
  world.pendingComponents.clear();
  world.hooks.clear();
  world.activeScene.clear();
  world.requestedScene.clear();
  world.sceneRequested = false;
  world.sceneLoads = 0;
  world.quitting = false;
  world.headless = true;
  world.fixedAccumulator = 0;
  world.listsStale = false;
  quitRequested = false;
  FindingsChanged();
  Time::Reset();
}

bool Engine::Headless() { return TheWorld().headless; }
void Engine::SetHeadless(bool headless) { TheWorld().headless = headless; }

void Engine::RunPass(std::vector<Component*>& list, uint8_t pass, void (Component::*notify)(),
                     bool startFirst) {
  // Components created during the pass wait for the next one. The list only grows during a frame
  // (the end of the frame compacts it), so indices stay put while notifications run.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    if (!Updatable(component))
      continue;
    if (!component->started) {
      if (!startFirst)
        continue;
      component->started = true;
      component->Start();
      if (!Updatable(component))
        continue; // Start destroyed or deactivated it
    }
    (component->*notify)();
    if (component->idlePasses & pass)
      TheWorld().listsStale = true;
  }
}

void Engine::CompactComponentLists() {
  World& world = TheWorld();
  if (!std::exchange(world.listsStale, false))
    return;
  const auto gone = [](const Component* component) { return component->Slot() == 0; };
  const auto leaves = [&](uint8_t pass) {
    return [&gone, pass](const Component* component) {
      return gone(component) || (component->started && (component->idlePasses & pass));
    };
  };
  std::erase_if(world.components, gone);
  std::erase_if(world.fixedPass, leaves(FixedPass));
  std::erase_if(world.updatePass, leaves(UpdatePass));
  std::erase_if(world.latePass, leaves(LatePass));
}

void Engine::Step(double realSeconds) {
  World& world = TheWorld();
  ++world.frameDepth;
  Time::BeginFrame(realSeconds);
  RunHooks(FrameStage::Input);

  world.fixedAccumulator += Time::Delta();
  // Frame lengths and the step are rounded to float separately, so a frame that owes exactly three
  // steps can come up a hair short of them; a thousandth of a step of slack keeps the count right.
  while (world.fixedAccumulator + Time::FixedStep() * 1e-3 >= Time::FixedStep()) {
    const float step = Time::FixedStep();
    world.fixedAccumulator -= step;
    Time::SetInFixedStep(true);
    Time::AdvanceFixed(step);
    RunPass(world.fixedPass, FixedPass, &Component::FixedUpdate, true);
    world.routines.Resume(WaitKind::FixedStep);
    RunHooks(FrameStage::Physics);
    RunHooks(FrameStage::Contacts);
    Time::SetInFixedStep(false);
  }

  RunPass(world.updatePass, UpdatePass, &Component::Update, true);
  world.routines.Resume(WaitKind::Frame);
  RunHooks(FrameStage::Tweens);
  RunPass(world.latePass, LatePass, &Component::LateUpdate, false);
  if (!world.headless)
    RunHooks(FrameStage::Render);
  world.routines.Resume(WaitKind::EndOfFrame);
  RunHooks(FrameStage::FrameEnd);
  --world.frameDepth;
  EndOfFrame();
}

bool Engine::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  const double frame = 1.0 / std::max(1, Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60);
  for (int i = 0; i < maxFrames; ++i) {
    if (condition())
      return true;
    Step(frame);
  }
  return condition();
}

void Engine::EndOfFrame() {
  World& world = TheWorld();
  // Destroys asked for during the frame, including those asked for by OnDestroy handlers.
  while (!world.pendingObjects.empty() || !world.pendingComponents.empty()) {
    auto components = std::move(world.pendingComponents);
    world.pendingComponents.clear();
    for (Ref<Component>& ref : components)
      if (Component* component = ref.Get()) {
        GameObject& owner = component->Owner();
        if (component->enableNotified) {
          component->enableNotified = false;
          component->OnDisable();
        }
        world.routines.StopAll(*component);
        if (component->awoken && !component->destroyed) {
          component->destroyed = true;
          FindingsChanged();
          component->OnDestroy();
        }
        if (Ref<GameObject>(&owner)) {
          auto& list = owner.components;
          auto found = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == component; });
          if (found != list.end()) {
            FindingsChanged();
            world.listsStale = true;
            component->Invalidate();
            world.deadComponents.push_back(std::move(*found));
            list.erase(found);
          }
        }
      }
    auto objects = std::move(world.pendingObjects);
    world.pendingObjects.clear();
    for (Ref<GameObject>& ref : objects)
      if (GameObject* object = ref.Get())
        DestroyImmediate(object);
  }

  if (world.sceneRequested) {
    world.sceneRequested = false;
    LoadSceneNow(world.requestedScene);
  }

  // The lists let go of the dead before their memory does.
  CompactComponentLists();
  world.graveyard.clear();
  world.deadComponents.clear();
  std::erase(world.objects, nullptr);
}

// ---- objects ----

void Engine::Adopt(std::unique_ptr<GameObject> object) { TheWorld().objects.push_back(std::move(object)); }

GameObject* Engine::CreateObject(std::string name) {
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject* raw = object.get();
  Adopt(std::move(object));
  return raw;
}

void Engine::Register(Component& component) {
  World& world = TheWorld();
  FindingsChanged();
  world.components.push_back(&component);
  world.fixedPass.push_back(&component);
  world.updatePass.push_back(&component);
  world.latePass.push_back(&component);
}

const std::vector<Component*>& Engine::AllComponents() { return TheWorld().components; }

bool Engine::Findable(const Component& component) {
  const GameObject& owner = component.Owner();
  return component.Slot() != 0 && !component.destroyed && !owner.constructing && owner.ActiveInHierarchy();
}

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyPending)
    return;
  object->destroyPending = true;
  TheWorld().pendingObjects.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (component)
    TheWorld().pendingComponents.emplace_back(component);
}

void Engine::TearDown(GameObject& object) {
  World& world = TheWorld();
  // Children first lose their parent link only after they are torn down themselves. A notification
  // may give the dying object new children (an effect spawned under it) or new components; they
  // die with it, or they would outlive the memory they sit in.
  auto tearDownChildren = [&] {
    for (bool found = true; found;) {
      found = false;
      std::vector<Transform*> children = object.transform.Children();
      for (Transform* child : children)
        if (Ref<GameObject>(&child->Owner())) {
          TearDown(child->Owner());
          found = true;
        }
    }
  };
  tearDownChildren();

  const bool wasActive = object.ActiveInHierarchy() && !object.constructing;
  for (size_t i = 0; i < object.components.size(); ++i) {
    Component* c = object.components[i].get();
    if (wasActive && c->enableNotified) {
      c->enableNotified = false;
      c->OnDisable();
    }
    world.routines.StopAll(*c);
    if (c->awoken && !c->destroyed) {
      c->destroyed = true;
      FindingsChanged();
      c->OnDestroy();
    }
  }
  tearDownChildren();
  FindingsChanged();
  world.listsStale = true;
  for (auto& component : object.components)
    component->Invalidate();
  object.Invalidate();
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object || !Ref<GameObject>(object))
    return;
  World& world = TheWorld();
  TearDown(*object);
  object->transform.SetParent(nullptr, false);
  // Move the hierarchy's memory to the graveyard: code still on the stack may touch it. The torn
  // down objects are exactly those with an empty handle slot, so one walk finds them all.
  for (auto& owned : world.objects)
    if (owned && owned->Slot() == 0)
      world.graveyard.push_back(std::move(owned));
}

void Engine::KeepAlive(GameObject* object) {
  if (object)
    object->GetTransform().Root().Owner().keptAlive = true;
}

// An object is torn down a moment before it leaves the list, and a notification sent on the way
// may search: the empty slot turns it away.
bool Engine::Searchable(const GameObject& object) {
  return object.Slot() != 0 && !object.constructing && object.ActiveInHierarchy();
}

GameObject* Engine::Find(std::string_view name) {
  // The name first: it turns away nearly every object at the cost of a length compare.
  for (auto& object : TheWorld().objects)
    if (object && object->Name() == name && Searchable(*object))
      return object.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) {
  for (auto& object : TheWorld().objects)
    if (object && object->Tag() == tag && Searchable(*object))
      return object.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (auto& object : TheWorld().objects)
    if (object && object->Tag() == tag && Searchable(*object))
      found.push_back(object.get());
  return found;
}

std::vector<GameObject*> Engine::RootObjects() {
  std::vector<GameObject*> roots;
  for (auto& object : TheWorld().objects)
    if (object && !object->GetTransform().Parent() && !object->constructing && object->Slot() != 0)
      roots.push_back(object.get());
  return roots;
}

// ---- scenes ----

void Engine::LoadScene(const std::string& name) {
  World& world = TheWorld();
  world.requestedScene = name;
  world.sceneRequested = true;
}

void Engine::ReloadScene() { LoadScene(TheWorld().activeScene); }

bool Engine::SceneLoadPending() { return TheWorld().sceneRequested; }
const std::string& Engine::ActiveSceneName() { return TheWorld().activeScene; }
int Engine::SceneLoadCount() { return TheWorld().sceneLoads; }

bool Engine::LoadSceneNow(const std::string& name) {
  World& world = TheWorld();
  // Build the new scene first, so a broken document leaves the old scene running.
  std::string error;
  std::vector<GameObject*> staged = Loader::BuildScene(name, error);
  if (!error.empty()) {
    Log::Error("scene {} not loaded: {}", name, error);
    return false;
  }
  for (GameObject* root : RootObjects())
    if (!root->keptAlive && std::find(staged.begin(), staged.end(), root) == staged.end())
      DestroyImmediate(root);
  world.activeScene = name;
  ++world.sceneLoads;
  Log::Info("Loaded scene {}", name);
  Loader::Wake(staged);
  return true;
}

// ---- routines and hooks ----

RoutineScheduler& Engine::Routines() { return TheWorld().routines; }

int Engine::AddHook(FrameStage stage, std::function<void()> hook) {
  World& world = TheWorld();
  const int id = world.nextHookId++;
  world.hooks.push_back({id, stage, std::make_shared<const std::function<void()>>(std::move(hook))});
  return id;
}

bool Engine::AddSystem(FrameStage stage, std::function<void()> system) {
  Systems().emplace_back(stage, std::move(system));
  return true;
}

void Engine::RemoveHook(int id) {
  std::erase_if(TheWorld().hooks, [id](const Hook& hook) { return hook.id == id; });
}

// ---- application ----

void Engine::NotifyPause(bool paused) {
  World& world = TheWorld();
  const size_t count = world.components.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* component = world.components[i];
        component->Slot() != 0 && component->awoken && !component->destroyed)
      component->OnApplicationPause(paused);
}

void Engine::Quit() {
  World& world = TheWorld();
  if (world.quitting)
    return;
  world.quitting = true;
  const size_t count = world.components.size();
  for (size_t i = 0; i < count; ++i)
    if (Component* component = world.components[i];
        component->Slot() != 0 && component->awoken && !component->destroyed)
      component->OnApplicationQuit();
}

bool Engine::IsQuitting() { return TheWorld().quitting; }
void Engine::RequestQuit() { quitRequested = true; }
bool Engine::QuitRequested() { return quitRequested; }

} // namespace eng
