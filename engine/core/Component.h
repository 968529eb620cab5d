#pragma once
// Base of every behaviour attached to a GameObject.
// Callbacks, in frame order (see Application.h): Awake when created on an active object (or
// when the object is first activated), OnEnable on every activation, Start once before the
// first fixed step / Update, then FixedUpdate, Update, LateUpdate; OnDisable when deactivated;
// OnDestroy when destroyed (only for components that were awake).
// A class that does not override Update (FixedUpdate, LateUpdate) leaves that callback's list
// after its first call and costs nothing afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class Application;
class Clock;
class Collider;
class GameObject;
class Scene;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& GetGameObject() const { return *owner; }
  /// False only between construction and AddComponent's attach.
  bool IsAttached() const { return owner != nullptr; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  Application& App() const;
  const Clock& GetClock() const;

  /// Behaviour switch: a disabled component gets no updates but keeps its routines.
  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;

  /// Readable class name of the concrete component ("Tavrin::Door").
  const std::string& TypeName() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  template <typename T>
  T* GetComponent() const;
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;

  // Lifecycle callbacks.
  /// Once, when the component joins its object, active or not (before any Awake): bookkeeping
  /// that must not wait until the object first shows.
  virtual void OnAttached() {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { callbackMask &= ~kFixedUpdate; }
  virtual void Update() { callbackMask &= ~kUpdate; }
  virtual void LateUpdate() { callbackMask &= ~kLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationQuit() {}
  /// Physics: another body's collider entered / left a trigger volume of this object (or this
  /// object's body entered / left the other's volume).
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }

 protected:
  Component() = default;

 private:
  friend class Application;
  friend class GameObject;

  static constexpr uint8_t kFixedUpdate = 1;
  static constexpr uint8_t kUpdate = 2;
  static constexpr uint8_t kLateUpdate = 4;

  GameObject* owner = nullptr;
  uint8_t callbackMask = kFixedUpdate | kUpdate | kLateUpdate;
  bool enabled = true;
  bool awoken = false;
  bool awakePending = false;  ///< Created inside a construction batch; Awake comes at its end.
  bool started = false;
  bool startQueued = false;
  bool enableCalled = false;  ///< OnEnable ran and OnDisable has not yet.
};

}  // namespace Engine
