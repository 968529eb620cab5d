#pragma once
// Builders and probes for physics tests: volumes, walls and bodies made in code, and a component
// that writes the trigger callbacks it gets into a log as "<self>+<other>" / "<self>-<other>".
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {

class TriggerProbe final : public Component {
 public:
  explicit TriggerProbe(CallLog& log_) : log(log_) {}
  void OnTriggerEnter(Collider& other) override {
    log.Add(GetGameObject().Name() + "+" + other.GetGameObject().Name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override {
    log.Add(GetGameObject().Name() + "-" + other.GetGameObject().Name());
    if (onExit) onExit(other);
  }
  std::function<void(Collider&)> onEnter;
  std::function<void(Collider&)> onExit;

 private:
  CallLog& log;
};

/// Moves its transform by a fixed velocity every fixed step, as game code moving a body would.
class TransformWalker final : public Component {
 public:
  explicit TransformWalker(Vector3 velocity_) : velocity(velocity_) {}
  void FixedUpdate() override {
    GetTransform().SetPosition(GetTransform().Position() + velocity * GetClock().FixedDeltaTime());
  }
  Vector3 velocity;
};

/// Sets its Rigidbody's velocity every fixed step, like the player's controller.
class VelocityDriver final : public Component {
 public:
  explicit VelocityDriver(Vector3 velocity_) : velocity(velocity_) {}
  void FixedUpdate() override { GetComponent<Rigidbody>()->SetVelocity(velocity); }
  Vector3 velocity;
};

inline GameObject& MakeBox(TestWorld& world, const std::string& name, Vector3 position, Vector3 size, bool trigger) {
  GameObject& object = world.Create(name);
  object.GetTransform().SetPosition(position);
  auto& box = object.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  return object;
}

/// A trigger volume of size metres at position, logging to log.
inline GameObject& MakeVolume(TestWorld& world, CallLog& log, const std::string& name, Vector3 position,
                              Vector3 size = {2.0f, 1.0f, 2.0f}) {
  GameObject& volume = MakeBox(world, name, position, size, true);
  volume.AddComponent<TriggerProbe>(log);
  return volume;
}

/// A round body of radius 0.3 m with a Rigidbody of the given type, logging to log.
inline GameObject& MakeBody(TestWorld& world, CallLog& log, const std::string& name, Vector3 position,
                            RigidbodyType type = RigidbodyType::Dynamic) {
  GameObject& object = world.Create(name);
  object.GetTransform().SetPosition(position);
  object.AddComponent<Rigidbody>().SetBodyType(type);
  object.AddComponent<CircleCollider>().SetRadius(0.3f);
  object.AddComponent<TriggerProbe>(log);
  return object;
}

}  // namespace Engine::Testing
