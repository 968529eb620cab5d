#include "game/shell/ObjectPool.h"

#include "engine/core/Log.h"

namespace Tavrin {

void ObjectPool::IdleQueue::PopFront() {
  ++front;
  if (front * 2 < objects.size()) return;
  objects.erase(objects.begin(), objects.begin() + static_cast<std::ptrdiff_t>(front));
  front = 0;
}

ObjectPool::Entry* ObjectPool::Find(std::string_view key) {
  for (Entry& entry : pool) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

const ObjectPool::Entry* ObjectPool::Find(std::string_view key) const {
  return const_cast<ObjectPool*>(this)->Find(key);
}

ObjectPool::Entry& ObjectPool::AddKey(std::string_view key) {
  Engine::GameObject& holder = GetScene().CreateGameObject(std::string(key) + " BOX");
  pool.push_back({std::string(key), {}, holder});
  return pool.back();
}

Engine::GameObject& ObjectPool::CreateObject(std::string_view key, const Engine::Template& source,
                                             Engine::Vector3 position, Engine::Quaternion rotation) {
  Entry* entry = Find(key);
  if (!entry) entry = &AddKey(key);
  Engine::Transform* holder = entry->holder ? &entry->holder->GetTransform() : nullptr;

  // Idle objects destroyed behind the pool's back (a scene teardown) are skipped.
  while (!entry->idle.Empty() && !entry->idle.Front()) entry->idle.PopFront();
  Engine::GameObject* object;
  if (entry->idle.Empty()) {
    object = &App().Instantiate(source, position, rotation, holder);
  } else {
    object = entry->idle.Front().Get();
    entry->idle.PopFront();
    object->GetTransform().SetPositionAndRotation(position, rotation);
  }
  object->SetActive(true);
  return *object;
}

void ObjectPool::DestroyObject(std::string_view key, Engine::GameObject& obj) {
  Entry* entry = Find(key);
  if (!entry) {
    Engine::Log::Error("{0} is not pooling bject", key);
    App().Destroy(obj);
    return;
  }
  obj.GetTransform().SetParent(entry->holder ? &entry->holder->GetTransform() : nullptr, true);
  obj.SetActive(false);
  entry->idle.PushBack(obj);
}

void ObjectPool::InitialCreate(std::string_view key, const Engine::Template& source, int32_t count) {
  if (Find(key)) return;
  Entry& entry = AddKey(key);
  Engine::Transform& holder = entry.holder->GetTransform();
  for (int32_t i = 0; i < count; ++i) {
    Engine::GameObject& copy = App().Instantiate(source, &holder);
    copy.SetActive(false);
    entry.idle.PushBack(copy);
  }
}

size_t ObjectPool::IdleCount(std::string_view key) const {
  const Entry* entry = Find(key);
  if (!entry) return 0;
  size_t count = 0;
  for (const auto& idle : entry->idle) count += idle ? 1 : 0;
  return count;
}

std::string_view ObjectPool::KeyOf(std::string_view objectName) {
  constexpr std::string_view clone = "(Clone)";
  while (objectName.ends_with(clone)) objectName.remove_suffix(clone.size());
  return objectName;
}

}  // namespace Tavrin
