#pragma once
// The container a customer fills at a display table with small chocolates (a box) or machine
// items (a cup): it grows in on the customer's hand, takes one item per place, and is paid for as
// the kind of its first item.
// - Enabling it (also when the pool hands it out again) returns whatever it still holds to the pool.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/floor/InteractionObjectBase.h"

namespace Engine {
class Transform;
}

namespace Tavrin {

class Cup : public InteractionObjectBase {
 public:
  // Authored.
  std::vector<Engine::Ref<Engine::Transform>> transList;  ///< Places for the items inside; the capacity.

  int32_t NeedCount() const { return static_cast<int32_t>(transList.size()); }
  const std::vector<Engine::Ref<InteractionObjectBase>>& InBoxList() const { return inBoxList; }
  int32_t CurIndex() const { return curIndex; }

  /// Under parent (world pose kept) when given, then grows from nothing to full size over 0.3 s;
  /// onComplete runs when it has grown.
  void Create(Engine::Transform* parent, FlightCallback onComplete);
  /// Takes miniChoco inside (re-parented, world pose kept) unless the container is full.
  void InBox(InteractionObjectBase* miniChoco);
  /// Items inside >= places.
  bool IsFull() const;
  /// The place of the item added last; nullptr while empty.
  Engine::Transform* GetCurTrans() const;
  /// The kind of the first item inside, or the container's own kind while empty.
  ChocoType GetKey() const;
  /// Returns every item inside to the pool and empties the container.
  void Clear();

  void OnEnable() override;

 private:
  std::vector<Engine::Ref<InteractionObjectBase>> inBoxList;  ///< Insertion order.
  int32_t curIndex = 0;
};

}  // namespace Tavrin
