#pragma once
// A loaded scene: a name, a build index and the services its objects use (physics world,
// navigation, tweens, UI, ...). Services die with the scene; objects are owned by the
// Application and belong to one scene each.
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"

namespace Engine {

class Application;
class GameObject;
class Transform;

/// Per-scene engine service with hooks into the frame phases.
class SceneService {
 public:
  virtual ~SceneService() = default;
  /// Lower runs first within a phase.
  virtual int32_t PhaseOrder() const { return 0; }
  /// Before the fixed steps (input and pointer events).
  virtual void OnFrameBegin(float deltaTime) { (void)deltaTime; }
  /// After every FixedUpdate of a fixed step (physics, navigation, trigger callbacks).
  virtual void OnFixedStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
  /// After Update and the routines of the frame (tweens, delayed calls).
  virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
  /// After LateUpdate (animators, particles).
  virtual void OnLateUpdate(float deltaTime) { (void)deltaTime; }
};

class Scene {
 public:
  Scene(Application& application, std::string name, int32_t buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name; }
  /// Position in the build list; -1 for the scene of objects kept across loads.
  int32_t BuildIndex() const { return buildIndex; }
  Application& App() const { return application; }

  /// New active object at the origin, under parent when given (keeping local pose zero).
  GameObject& CreateGameObject(std::string objectName, Transform* parent = nullptr);
  /// An object under parent at a local position: the nodes, places and parts builders make.
  GameObject& CreateChild(std::string objectName, Transform& parent, Vector3 localPosition);
  std::vector<GameObject*> RootGameObjects() const;

  /// The service of type S, created on first use with S(Scene&).
  template <typename S>
  S& Service();
  template <typename S>
  S* FindService() const;
  const std::vector<SceneService*>& ServicesInOrder() const { return ordered; }

 private:
  void AddService(std::type_index type, std::unique_ptr<SceneService> service);
  SceneService* LookUp(std::type_index type) const;

  Application& application;
  std::string name;
  int32_t buildIndex;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneService>>> services;
  std::vector<SceneService*> ordered;
};

template <typename S>
S& Scene::Service() {
  if (SceneService* found = LookUp(typeid(S))) return static_cast<S&>(*found);
  auto service = std::make_unique<S>(*this);
  S& created = *service;
  AddService(typeid(S), std::move(service));
  return created;
}

template <typename S>
S* Scene::FindService() const {
  return static_cast<S*>(LookUp(typeid(S)));
}

}  // namespace Engine
