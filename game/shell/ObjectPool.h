#pragma once
// The stage's keyed object pool. Items, money, customers, trash, cups and effects are taken by
// key and returned under the same key; idle objects wait, inactive, under a holder named
// "<key> BOX" at the world origin and come back out oldest first. Nothing idle is destroyed.
#include <deque>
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
  /// The key of an object returned by its own name: the name without any "(Clone)".
  static std::string KeyOf(std::string_view objectName);

 private:
  struct Entry {
    std::string key;
    std::deque<Engine::Ref<Engine::GameObject>> idle;
    Engine::Ref<Engine::GameObject> holder;
  };
  Entry* Find(std::string_view key);
  const Entry* Find(std::string_view key) const;
  Entry& AddKey(std::string_view key);

  std::vector<Entry> pool;  ///< Registration order.
};

}  // namespace Tavrin
