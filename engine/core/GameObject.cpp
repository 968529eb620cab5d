/*
 * Keeps an object's tags, active flag and component list, and leaves the effects of activating or
 * attaching to the Application, which it reaches through its scene.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"

namespace Engine {

GameObject::GameObject(Scene& scene_, std::string name_) : name(std::move(name_)), scene(&scene_) {}

GameObject::~GameObject() = default;

Application& GameObject::App() const { return scene->App(); }

const std::string& GameObject::Tag() const {
  // Static because the caller gets a reference that must outlive the call.
  static const std::string untagged = "Untagged";
  return tags.empty() ? untagged : tags.front();
}

void GameObject::SetTag(std::string tag) {
  tags.clear();
  tags.push_back(std::move(tag));
}

void GameObject::AddTag(std::string tag) {
  if (!CompareTag(tag)) tags.push_back(std::move(tag));
}

bool GameObject::CompareTag(std::string_view tag) const {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) return;
  activeSelf = active;
  const Transform* parent = transform->Parent();
  // A root has no parent to hold it back, so true is passed.
  App().RefreshActivation(*this, parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  component->owner = this;
  // Taken before the move, which leaves the pointer null.
  Component& attached = *component;
  components.push_back(std::move(component));
  App().OnComponentAttached(attached);
  return attached;
}

}  // namespace Engine
