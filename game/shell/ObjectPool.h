#pragma once
// The stage's keyed object pool. Items, money, customers, trash, cups and effects are taken by
// key and returned under the same key; idle objects wait, inactive, under a holder named
// "<key> BOX" at the world origin and come back out oldest first. Nothing idle is destroyed.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Application.h"

namespace Tavrin {

class ObjectPool : public Engine::Component {
 public:
  /// An active object for key at the given world pose: the idle one returned longest ago, or a
  /// new copy of source.
  Engine::GameObject& CreateObject(std::string_view key, const Engine::Template& source, Engine::Vector3 position,
                                   Engine::Quaternion rotation);
  /// Returns obj under key. An unknown key is an error: the object is destroyed outright.
  void DestroyObject(std::string_view key, Engine::GameObject& obj);
  /// Fills the pool of a new key with count idle copies; a known key is left as it is.
  void InitialCreate(std::string_view key, const Engine::Template& source, int32_t count);

  /// Idle objects under key (tests and tools).
  size_t IdleCount(std::string_view key) const;
  /// Calls visit(object) for every idle object of every key (a check of the store's contents).
  template <typename Visit>
  void ForEachIdle(Visit&& visit) const {
    for (const Entry& entry : pool) {
      for (const auto& idle : entry.idle) {
        if (const Engine::GameObject* object = idle.Get()) visit(*object);
      }
    }
  }
  /// The key of an object returned by its own name: the name without the "(Clone)" copies add
  /// at its end. A view into objectName.
  static std::string_view KeyOf(std::string_view objectName);

 private:
  /// Idle objects oldest first from front on. The storage only grows: taking one out moves front
  /// on, and the taken part is dropped (no allocation) once it is half of the whole.
  struct IdleQueue {
    std::vector<Engine::Ref<Engine::GameObject>> objects;
    size_t front = 0;
    bool Empty() const { return front == objects.size(); }
    Engine::Ref<Engine::GameObject>& Front() { return objects[front]; }
    void PopFront();
    void PushBack(Engine::GameObject& object) { objects.emplace_back(object); }
    // Spelled out: ForEachIdle above walks a queue before this definition is complete.
    using Iterator = std::vector<Engine::Ref<Engine::GameObject>>::const_iterator;
    Iterator begin() const { return objects.begin() + static_cast<std::ptrdiff_t>(front); }
    Iterator end() const { return objects.end(); }
  };
  struct Entry {
    std::string key;
    IdleQueue idle;
    Engine::Ref<Engine::GameObject> holder;
  };
  Entry* Find(std::string_view key);
  const Entry* Find(std::string_view key) const;
  Entry& AddKey(std::string_view key);

  std::vector<Entry> pool;  ///< Registration order.
};

}  // namespace Tavrin
