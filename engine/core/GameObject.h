#pragma once
// A named, tagged node of a scene: one Transform plus any number of components.
// GameObjects are created through a Scene and owned by the Application; game code holds
// Ref<GameObject> (or a Ref to a component) where the object can be destroyed under it.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name; }
  /// Reuses the name's storage: renaming a pooled object back and forth allocates nothing.
  void SetName(std::string_view newName) { name.assign(newName); }

  /// First tag ("Untagged" when none). An object may carry several tags.
  const std::string& Tag() const;
  void SetTag(std::string tag);
  void AddTag(std::string tag);
  bool CompareTag(std::string_view tag) const;
  const std::vector<std::string>& Tags() const { return tags; }

  /// Physics layer, 0..31 (collision masks are per layer).
  int32_t Layer() const { return layer; }
  void SetLayer(int32_t value) { layer = value; }

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const { return activeInHierarchy; }
  /// Activation runs Awake/OnEnable (or OnDisable and stops routines) down the hierarchy.
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform; }
  Scene& GetScene() const { return *scene; }
  Application& App() const;

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);

  /// First component of type T (or derived) on this object, or nullptr.
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  void GetComponents(std::vector<T*>& out) const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  /// On this object or the nearest ancestor that has one.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;
  /// On this object or the first descendant (depth first) that has one.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

 private:
  friend class Application;
  friend class Scene;
  friend class Transform;
  GameObject(Scene& scene, std::string name);
  Component& Attach(std::unique_ptr<Component> component);
  template <typename T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

  std::string name;
  std::vector<std::string> tags;
  Scene* scene;
  Transform* transform = nullptr;
  std::vector<std::unique_ptr<Component>> components;
  int32_t layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = true;
  bool destroyProcessed = false;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  Attach(std::move(component));
  return added;
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& component : components) {
    if (component->IsDestroyRequested()) continue;
    if (auto* found = dynamic_cast<T*>(component.get())) return found;
  }
  return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& component : components) {
    if (component->IsDestroyRequested()) continue;
    if (auto* found = dynamic_cast<T*>(component.get())) out.push_back(found);
  }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  GetComponents(out);
  return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* node = transform; node; node = node->Parent()) {
    const GameObject& object = node->GetGameObject();
    if (!includeInactive && !object.ActiveInHierarchy()) continue;
    if (T* found = object.GetComponent<T>()) return found;
  }
  return nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (const Transform* child : transform->Children()) {
    if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy) return;
  GetComponents(out);
  for (const Transform* child : transform->Children()) child->GetGameObject().CollectInChildren(out, includeInactive);
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <typename T>
T* Component::GetComponent() const {
  return owner->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner->GetComponentInParent<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner->GetComponentInChildren<T>(includeInactive);
}

}  // namespace Engine
