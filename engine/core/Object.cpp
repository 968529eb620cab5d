/*
 * Gives each object a slot and generation on construction and takes the slot back on destruction,
 * keeping freed slots on a stack for reuse.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace Engine {

namespace {

std::vector<uint32_t>& FreeSlots() {
  // Built on first use, so objects made during static initialisation find it ready.
  static std::vector<uint32_t> freeSlots;
  return freeSlots;
}

uint32_t liveCount = 0;

}  // namespace

Object::Object() { ObjectTable::Register(*this, slot, generation); }

Object::~Object() { ObjectTable::Unregister(slot); }

uint32_t ObjectTable::LiveCount() { return liveCount; }

void ObjectTable::Register(Object& object, uint32_t& slot, uint32_t& generation) {
  auto& freeSlots = FreeSlots();
  if (freeSlots.empty()) {
    slots.push_back({});
    slot = static_cast<uint32_t>(slots.size());
  } else {
    slot = freeSlots.back();
    freeSlots.pop_back();
  }
  Slot& entry = slots[slot - 1];
  entry.object = &object;
  // Slot 3 freed at generation 1 returns at 2, so an old Ref to (3, 1) resolves to null.
  generation = entry.generation;
  ++liveCount;
}

void ObjectTable::Unregister(uint32_t slot) {
  assert(slot > 0 && slot <= slots.size() && "object slot out of range");
  Slot& entry = slots[slot - 1];
  entry.object = nullptr;
  // Skip generation 0 on wrap-around: it is the "no object" generation.
  if (++entry.generation == 0) entry.generation = 1;
  FreeSlots().push_back(slot);
  --liveCount;
}

}  // namespace Engine
