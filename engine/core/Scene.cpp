/*
 * Connects a scene to its objects and services. Objects are created by and stored in the
 * Application, so the roots are found by filtering its whole list. Services are kept twice: one
 * list owns them in creation order for lookup and teardown, the other holds plain pointers sorted
 * for the frame phases.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace Engine {

Scene::Scene(Application& application_, std::string name_, int32_t buildIndex_)
    : application(application_), name(std::move(name_)), buildIndex(buildIndex_) {}

Scene::~Scene() {
  // Services go in reverse order of creation: later ones may use earlier ones.
  while (!services.empty()) services.pop_back();
}

GameObject& Scene::CreateGameObject(std::string objectName, Transform* parent) {
  return application.CreateObject(*this, std::move(objectName), parent);
}

GameObject& Scene::CreateChild(std::string objectName, Transform& parent, Vector3 localPosition) {
  GameObject& object = CreateGameObject(std::move(objectName), &parent);
  object.GetTransform().SetLocalPosition(localPosition);
  return object;
}

std::vector<GameObject*> Scene::RootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : application.objects) {
    if (&object->GetScene() == this && !object->GetTransform().Parent() && !object->IsDestroyRequested()) {
      roots.push_back(object.get());
    }
  }
  return roots;
}

void Scene::AddService(std::type_index type, std::unique_ptr<SceneService> service) {
  // Taken before the move, which leaves the unique_ptr empty.
  SceneService* added = service.get();
  services.emplace_back(type, std::move(service));
  ordered.push_back(added);
  // The stable sort keeps creation order among equals: adding a service of order 0 to orders 0 and
  // 10 puts it second.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const SceneService* a, const SceneService* b) { return a->PhaseOrder() < b->PhaseOrder(); });
}

SceneService* Scene::LookUp(std::type_index type) const {
  for (const auto& [serviceType, service] : services) {
    if (serviceType == type) return service.get();
  }
  return nullptr;
}

}  // namespace Engine
