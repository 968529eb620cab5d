/*
 * Keeps, for each key, a queue of returned objects and a stack of spares that have never been out.
 * CreateObject tries the queue, then the spares, then instantiates; DestroyObject puts objects
 * back in the queue. Warm only records a target, which Update works off over later frames. The
 * made count covers copies handed out as well as waiting ones, and it drives warming, spare growth
 * and reserved room alike.
 */
#include "game/shell/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tavrin {

void ObjectPool::IdleQueue::PopFront() {
  ++front;
  // With 8 entries the first three pops only move front on; the fourth gives 4 * 2 = 8, so the
  // four used entries are erased and front returns to 0. Erasing half at a time keeps the average
  // cost of a pop constant.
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
  // Growing the vector can move the existing entries, so an Entry pointer or reference obtained
  // earlier must not be used after a key is added.
  Entry& entry = pool.emplace_back();
  entry.key = key;
  entry.holder = holder;
  return entry;
}

Engine::GameObject& ObjectPool::CreateObject(std::string_view key, const Engine::Template& source,
                                             Engine::Vector3 position, Engine::Quaternion rotation) {
  Entry* entry = Find(key);
  if (!entry) entry = &AddKey(key);
  Engine::Transform* holder = entry->holder ? &entry->holder->GetTransform() : nullptr;

  // Idle objects destroyed behind the pool's back (a scene teardown) are skipped.
  while (!entry->idle.Empty() && !entry->idle.Front()) entry->idle.PopFront();
  Engine::GameObject* object = nullptr;
  if (!entry->idle.Empty()) {
    object = entry->idle.Front().Get();
    entry->idle.PopFront();
  } else {
    object = TakeSpare(*entry);
  }
  if (object) {
    // A reused object is still a child of the holder, as a new copy is; moving it elsewhere is up
    // to the caller.
    object->GetTransform().SetPositionAndRotation(position, rotation);
  } else {
    // Computed before made goes up, and rounded down. With made at 10 and a share of 0.25 this
    // gives 2 spares, so made ends at 13; the first copy of a key brings none.
    const auto spares = static_cast<size_t>(static_cast<float>(entry->made) * std::max(spareShare, 0.0f));
    object = &App().Instantiate(source, position, rotation, holder);
    ++entry->made;
    for (size_t i = 0; i < spares; ++i) entry->spares.emplace_back(MakeIdle(*entry, source));
    MakeRoom(*entry);
  }
  object->SetActive(true);
  return *object;
}

void ObjectPool::Warm(std::string_view key, const Engine::Template& source, int32_t count) {
  Entry* entry = Find(key);
  if (!entry) entry = &AddKey(key);
  entry->warmTo = std::max(entry->warmTo, static_cast<size_t>(std::max(count, 0)));
  // Only the pointer is kept and Update uses it in later frames, so the template must outlive the
  // warming.
  entry->warmSource = &source;
}

void ObjectPool::Update() {
  // The budget is shared by all keys in registration order. If two keys lack 10 copies each, the
  // first frame makes 10 and 6, and the next makes the last 4.
  int32_t budget = WarmPerFrame;
  for (Entry& entry : pool) {
    if (budget == 0) return;
    if (!entry.warmSource || entry.made >= entry.warmTo) continue;
    for (; budget > 0 && entry.made < entry.warmTo; --budget)
      entry.spares.emplace_back(MakeIdle(entry, *entry.warmSource));
    MakeRoom(entry);
  }
}

void ObjectPool::MakeRoom(Entry& entry) {
  // Every copy may wait in the queue at once, which holds up to twice that before it compacts,
  // and every copy may be back under the holder.
  entry.idle.objects.reserve(entry.made * 2);
  if (entry.holder) entry.holder->GetTransform().ReserveChildren(entry.made);
}

Engine::GameObject& ObjectPool::MakeIdle(Entry& entry, const Engine::Template& source) {
  Engine::GameObject& copy = App().Instantiate(source, entry.holder ? &entry.holder->GetTransform() : nullptr);
  copy.SetActive(false);
  ++entry.made;
  return copy;
}

Engine::GameObject* ObjectPool::TakeSpare(Entry& entry) {
  while (!entry.spares.empty()) {
    Engine::GameObject* spare = entry.spares.back().Get();
    entry.spares.pop_back();
    if (spare) return spare;
  }
  return nullptr;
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
  // Counts any registered key as known, even one that Warm has added but not yet filled.
  if (Find(key)) return;
  Entry& entry = AddKey(key);
  // These copies join the returned objects rather than the spares, so they go out in the order
  // made and count in IdleCount.
  for (int32_t i = 0; i < count; ++i) entry.idle.PushBack(MakeIdle(entry, source));
  MakeRoom(entry);
}

namespace {

/// References in refs whose object still exists.
template <typename Refs>
size_t CountLive(const Refs& refs) {
  // A reference reads as null once its object is destroyed, so dead entries still stored are not
  // counted.
  return static_cast<size_t>(std::count_if(refs.begin(), refs.end(), [](const auto& ref) { return ref != nullptr; }));
}

}  // namespace

size_t ObjectPool::IdleCount(std::string_view key) const {
  const Entry* entry = Find(key);
  return entry ? CountLive(entry->idle) : 0;
}

size_t ObjectPool::SpareCount(std::string_view key) const {
  const Entry* entry = Find(key);
  return entry ? CountLive(entry->spares) : 0;
}

std::string_view ObjectPool::KeyOf(std::string_view objectName) {
  // A copy of a copy carries the suffix twice, hence the loop: "Cup(Clone)(Clone)" gives "Cup".
  constexpr std::string_view clone = "(Clone)";
  while (objectName.ends_with(clone)) objectName.remove_suffix(clone.size());
  return objectName;
}

}  // namespace Tavrin
