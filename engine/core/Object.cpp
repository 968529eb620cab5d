#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace Engine {

namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);  // Slot 0 is never used, so a default Ref names nothing.
  return slots;
}

std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> freeSlots;
  return freeSlots;
}

uint32_t liveCount = 0;

}  // namespace

Object::Object() { ObjectTable::Register(*this, slot, generation); }

Object::~Object() { ObjectTable::Unregister(slot); }

Object* ObjectTable::Resolve(uint32_t slot, uint32_t generation) {
  const auto& slots = Slots();
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const Slot& entry = slots[slot];
  return entry.generation == generation ? entry.object : nullptr;
}

uint32_t ObjectTable::LiveCount() { return liveCount; }

void ObjectTable::Register(Object& object, uint32_t& slot, uint32_t& generation) {
  auto& slots = Slots();
  auto& freeSlots = FreeSlots();
  if (freeSlots.empty()) {
    slots.push_back({});
    slot = static_cast<uint32_t>(slots.size() - 1);
  } else {
    slot = freeSlots.back();
    freeSlots.pop_back();
  }
  slots[slot].object = &object;
  generation = slots[slot].generation;
  ++liveCount;
}

void ObjectTable::Unregister(uint32_t slot) {
  auto& slots = Slots();
  assert(slot > 0 && slot < slots.size() && "object slot out of range");
  slots[slot].object = nullptr;
  // Skip generation 0 on wrap-around: it is the "no object" generation.
  if (++slots[slot].generation == 0) slots[slot].generation = 1;
  FreeSlots().push_back(slot);
  --liveCount;
}

}  // namespace Engine
