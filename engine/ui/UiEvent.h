#pragma once
// A list of actions run together, in the order they were added (a button's onClick).
// Invoke runs the list as it was when Invoke began: a listener may remove all and add new ones
// (the usual "rebind this button" step) and the change applies from the next Invoke.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class UiEvent {
 public:
  using Listener = std::function<void()>;

  /// Adds at the end; returns an id for RemoveListener. Empty listeners are ignored (id 0).
  int32_t AddListener(Listener listener);
  /// Removes the listener with this id; unknown ids are ignored.
  void RemoveListener(int32_t id);
  void RemoveAllListeners();
  void Invoke();
  size_t ListenerCount() const { return listeners.size(); }

 private:
  struct Entry {
    int32_t id;
    std::shared_ptr<const Listener> call;  ///< Shared so Invoke's snapshot never copies a callable.
  };
  std::vector<Entry> listeners;
  int32_t nextId = 1;
};

}  // namespace Engine
