/*
 * Keeps listeners in the order they were added, under ids that count up from 1, so 0 can mean
 * nothing was added.
 */
#include "engine/ui/UiEvent.h"

#include <algorithm>

namespace Engine {

int32_t UiEvent::AddListener(Listener listener) {
  if (!listener) return 0;
  const int32_t id = nextId++;
  listeners.push_back({id, std::make_shared<const Listener>(std::move(listener))});
  return id;
}

void UiEvent::RemoveListener(int32_t id) {
  std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
}

void UiEvent::RemoveAllListeners() { listeners.clear(); }

void UiEvent::Invoke() {
  if (listeners.empty()) return;
  // Shared pointers keep a callable alive even when it removes itself while running.
  std::vector<std::shared_ptr<const Listener>> snapshot;
  snapshot.reserve(listeners.size());
  for (const Entry& entry : listeners) snapshot.push_back(entry.call);
  for (const auto& call : snapshot) (*call)();
}

}  // namespace Engine
