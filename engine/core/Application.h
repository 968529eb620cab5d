#pragma once
// The engine's run: every live object, the scenes, the clock, routines and the frame loop.
//
// One frame (Step) runs, in order:
//  1. scene services' OnFrameBegin (input and pointer events);
//  2. Start of components that became active since the last frame;
//  3. zero or more fixed steps of Clock::FixedDeltaTime: FixedUpdate, services' OnFixedStep
//     (physics, navigation, trigger callbacks), routines waiting for the fixed step;
//  4. Update, routines waiting for the frame / seconds / a condition, services' OnUpdate
//     (tweens and delayed calls);
//  5. LateUpdate, services' OnLateUpdate (animators, particles);
//  6. the render callback, routines waiting for the end of the frame;
//  7. deferred destruction; activation of a finished scene load.
// Start is also flushed before each later phase, so a component created during a frame gets
// Start before its first callback.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RunServices.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"

namespace Engine {

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The most recently created application that is still alive.
  static Application* Current();

  /// Runs one frame of frameDeltaSeconds real time (scaled by the time scale for game time).
  void Step(float frameDeltaSeconds, const std::function<void()>& render = {});

  Clock& GetClock() { return clock; }
  const Clock& GetClock() const { return clock; }
  SceneManager& Scenes() { return scenes; }
  RoutineScheduler& Routines() { return routines; }
  TemplateRegistry& Templates() { return templates; }
  Random& GetRandom() { return random; }
  Input& GetInput() { return input; }
  const Input& GetInput() const { return input; }
  /// Run-wide services (preference store, assets, ...), installed by the app shell or a test.
  RunServices& Services() { return services; }
  Screen& GetScreen() { return screen; }
  const Screen& GetScreen() const { return screen; }

  /// Builds a template's copy named "<template name>(Clone)" at a world pose, under parent.
  GameObject& Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  /// Builds a copy under parent keeping the template's local pose.
  GameObject& Instantiate(const Template& source, Transform* parent = nullptr);

  /// Deferred to the end of the frame; the object's children go with it.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// Moves the object's root (and its tree) to the scene that survives loads.
  void KeepAcrossScenes(GameObject& object);

  /// Objects built between Begin and End wake (Awake, OnEnable) together when the outermost End
  /// runs, so a scene's or template's components all exist before any Awake.
  void BeginConstruction();
  void EndConstruction();

  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  /// OnApplicationPause(paused) to every awake component.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused; }
  /// OnApplicationQuit to every awake component (once), then QuitRequested reads true.
  void Quit();
  bool QuitRequested() const { return quitRequested; }

  size_t ObjectCount() const { return objects.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Scene;
  friend class SceneManager;
  friend class Transform;

  GameObject& CreateObject(Scene& scene, std::string name, Transform* parent);
  void OnComponentAttached(Component& component);
  void Awaken(Component& component);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  /// Brings activeInHierarchy of a subtree up to date and runs the callbacks it implies.
  void RefreshActivation(GameObject& root, bool parentActive);
  void QueueStart(Component& component);
  void FlushStarts();
  void RunFixedStep();
  void RunList(std::vector<Component*>& list, uint8_t bit);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void SweepDestroyed();
  void DestroyAllOf(Scene& scene);
  void MoveToScene(GameObject& object, Scene& scene);
  void CompactLists();

  RunServices services;  ///< First: outlives everything the scenes hold.
  Clock clock;
  RoutineScheduler routines{clock};
  TemplateRegistry templates;
  Random random;
  Input input;
  Screen screen;
  std::vector<std::unique_ptr<GameObject>> objects;  ///< Creation order: finds are stable.
  std::vector<Component*> startQueue;
  std::vector<Component*> startScratch;
  std::vector<Component*> fixedUpdateList;
  std::vector<Component*> updateList;
  std::vector<Component*> lateUpdateList;
  std::vector<Component*> awakeQueue;
  std::vector<GameObject*> destroyQueue;
  std::vector<Component*> componentDestroyQueue;
  std::deque<std::vector<Component*>> activationScratch;  ///< One per nesting depth; stable references.
  size_t activationDepth = 0;
  int32_t constructionDepth = 0;
  double fixedAccumulator = 0.0;
  uint64_t fixedStepCount = 0;
  bool listsDirty = false;
  bool paused = false;
  bool quitRequested = false;
  bool quitSent = false;
  Application* previousCurrent = nullptr;
  SceneManager scenes{*this};  ///< Last: scenes are torn down before the lists above.
};

template <typename T>
T* Application::FindObjectOfType(bool includeInactive) const {
  for (const auto& object : objects) {
    if (object->IsDestroyRequested()) continue;
    if (!includeInactive && !object->ActiveInHierarchy()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
std::vector<T*> Application::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (const auto& object : objects) {
    if (object->IsDestroyRequested()) continue;
    if (!includeInactive && !object->ActiveInHierarchy()) continue;
    object->GetComponents(found);
  }
  return found;
}

}  // namespace Engine
