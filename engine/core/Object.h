#pragma once
// Engine objects and generation-checked references.
// - Every GameObject and Component registers in one process-wide slot table. A slot carries a
//   generation that changes when its object is destroyed, so a Ref to a destroyed object reads as
//   nothing (one comparison) instead of dangling.
// - Refs stay valid to copy and compare after their target is gone; only Get() changes.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t InstanceSlot() const { return slot; }
  uint32_t InstanceGeneration() const { return generation; }
  /// True once Destroy was asked for; the object goes away at the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested; }

 protected:
  void MarkDestroyRequested() { destroyRequested = true; }

 private:
  friend class Application;
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool destroyRequested = false;
};

/// The slot table behind Ref. Internal to the engine; game code uses Ref.
class ObjectTable {
 public:
  /// Inline: every Ref read goes through here.
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot > slots.size()) return nullptr;
    const Slot& entry = slots[slot - 1];
    return entry.generation == generation ? entry.object : nullptr;
  }
  static uint32_t LiveCount();

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static void Register(Object& object, uint32_t& slot, uint32_t& generation);
  static void Unregister(uint32_t slot);

  /// Slot n is slots[n - 1]: slot 0 is never used, so a default Ref names nothing. Empty at
  /// start (constant-initialised), so objects made during static initialisation are safe.
  static inline std::vector<Slot> slots;
};

/// Weak reference to an engine object: compares equal to nullptr once the target is destroyed.
template <typename T>
class Ref {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) {
      slot = object->InstanceSlot();
      generation = object->InstanceGeneration();
    }
  }
  Ref(T& object) : Ref(&object) {}
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : slot(other.Slot()), generation(other.Generation()) {}

  /// The target, or nullptr once it has been destroyed.
  T* Get() const { return static_cast<T*>(ObjectTable::Resolve(slot, generation)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  template <typename U>
  bool operator==(const Ref<U>& other) const {
    // Two dead references are equal, like two nulls.
    const bool alive = Get() != nullptr;
    const bool otherAlive = other.Get() != nullptr;
    if (!alive || !otherAlive) return alive == otherAlive;
    return slot == other.Slot() && generation == other.Generation();
  }
  bool operator==(const T* object) const { return Get() == object; }

  uint32_t Slot() const { return slot; }
  uint32_t Generation() const { return generation; }

 private:
  uint32_t slot = 0;
  uint32_t generation = 0;  ///< 0 never names a live object.
};

}  // namespace Engine
