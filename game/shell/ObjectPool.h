#pragma once
// The stage's keyed object pool. Items, money, customers, trash, cups and effects are taken by
// key and returned under the same key; idle objects wait, inactive, under a holder named
// "<key> BOX" at the world origin and come back out oldest first. Nothing idle is destroyed.
// - Warming: Warm has a key's copies made ahead, a few each frame, so play takes warmed objects
//   instead of building them (the stage warms what its storages hold).
// - Growth: a key that runs dry makes one copy, and with spareShare above 0 also that share of
//   its copies as spares, so a growing need makes new objects a few times (each time a share
//   more) instead of at every new peak. Spares (warmed ones too) go out only when no returned
//   object waits, so returned ones still come back oldest first.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Application.h"

namespace Tavrin {

class ObjectPool : public Engine::Component {
 public:
  /// Share of a dry key's copies made as spares when it needs a new one (the stage sets it; 0
  /// makes only what is asked for). [Limit: >= 0]
  float spareShare = 0.0f;
  static constexpr int32_t WarmPerFrame = 16;  ///< Copies Warm makes in one frame.

  /// An active object for key at the given world pose: the idle one returned longest ago, or a
  /// new copy of source.
  Engine::GameObject& CreateObject(std::string_view key, const Engine::Template& source, Engine::Vector3 position,
                                   Engine::Quaternion rotation);
  /// Returns obj under key. An unknown key is an error: the object is destroyed outright.
  void DestroyObject(std::string_view key, Engine::GameObject& obj);
  /// Fills the pool of a new key with count idle copies; a known key is left as it is.
  void InitialCreate(std::string_view key, const Engine::Template& source, int32_t count);
  /// Has count copies of key made (handed out or idle), the missing ones idle spares made over
  /// the next frames. A second call for a key raises its count, never lowers it.
  void Warm(std::string_view key, const Engine::Template& source, int32_t count);
  /// Makes the next copies that Warm asked for.
  void Update() override;

  /// Returned objects waiting under key (tests and tools).
  size_t IdleCount(std::string_view key) const;
  /// Spares of key: made ahead, never handed out yet (tests and tools).
  size_t SpareCount(std::string_view key) const;
  /// Calls visit(object) for every idle object and spare of every key (a check of the store's
  /// contents).
  template <typename Visit>
  void ForEachIdle(Visit&& visit) const {
    for (const Entry& entry : pool) {
      for (const auto& idle : entry.idle) {
        if (const Engine::GameObject* object = idle.Get()) visit(*object);
      }
      for (const auto& spare : entry.spares) {
        if (const Engine::GameObject* object = spare.Get()) visit(*object);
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
    std::vector<Engine::Ref<Engine::GameObject>> spares;  ///< Made ahead, never handed out yet.
    Engine::Ref<Engine::GameObject> holder;
    size_t made = 0;    ///< Copies made for this key, out or idle.
    size_t warmTo = 0;  ///< Copies Warm asked for.
    const Engine::Template* warmSource = nullptr;
  };
  Entry* Find(std::string_view key);
  const Entry* Find(std::string_view key) const;
  Entry& AddKey(std::string_view key);
  /// A new inactive copy of source under the key's holder.
  Engine::GameObject& MakeIdle(Entry& entry, const Engine::Template& source);
  /// Room in the queue and under the holder for every copy made, so returns allocate nothing.
  static void MakeRoom(Entry& entry);
  /// The next spare of entry, or nullptr; spares destroyed behind the pool's back are skipped.
  Engine::GameObject* TakeSpare(Entry& entry);

  std::vector<Entry> pool;  ///< Registration order.
};

}  // namespace Tavrin
