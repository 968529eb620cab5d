/*
 * Hands out the standing spots of one place and tracks which are taken. The mark lives in each
 * DestinationPoint, and the methods that take a spot set it before they return, so the next caller
 * already sees it as occupied. GetEmptyPoint() picks at random, while GetEmptyPointBySequence()
 * fills a queue from front to back. Empty references in the list are passed over but keep their
 * index.
 */
#include "game/agents/DestinationData.h"

#include "engine/core/Application.h"

namespace Tavrin {

DestinationPoint* DestinationData::At(int32_t index) const {
  // One nullptr answer covers both an index outside the list and an empty reference.
  if (index < 0 || index >= DestinationCount()) return nullptr;
  return destinations[static_cast<size_t>(index)].Get();
}

void DestinationData::Init() {
  for (int32_t i = 0; i < DestinationCount(); ++i) {
    // Init() also frees the spot, so calling it again drops the marks of agents still standing
    // there.
    if (DestinationPoint* point = At(i)) point->Init(i);
  }
}

bool DestinationData::CanUse() const {
  for (const auto& point : destinations) {
    if (point && !point->IsFull()) return true;
  }
  return false;
}

bool DestinationData::GetEmptyPoint(DestinationPoint*& point) {
  point = nullptr;
  // Counted, then walked to: a pick in every customer's choice of a spot, with no list to build.
  int32_t freeCount = 0;
  for (int32_t i = 0; i < DestinationCount(); ++i) {
    if (const DestinationPoint* candidate = At(i); candidate && !candidate->IsFull()) ++freeCount;
  }
  if (freeCount == 0) return false;
  Engine::Application* app = Engine::Application::Current();
  int32_t pick = app ? app->GetRandom().Range(0, freeCount) : 0;
  for (int32_t i = 0; i < DestinationCount(); ++i) {
    DestinationPoint* candidate = At(i);
    // pick-- is reached only for free spots, as the earlier tests cut the expression short. With
    // spots 0 and 2 free and pick 1, spot 0 lowers pick to 0, spot 1 is passed over and spot 2 is
    // taken.
    if (!candidate || candidate->IsFull() || pick-- > 0) continue;
    point = candidate;
    break;
  }
  // point is set by now: pick lies below freeCount and no mark has changed since the count.
  point->SetIsFull(true);
  return true;
}

bool DestinationData::GetEmptyPointBySequence(DestinationPoint*& point) {
  point = nullptr;
  if (destinations.empty()) return false;
  int32_t start = 0;
  // Searching from the back keeps newcomers from filling gaps: with slots 0 and 2 taken and 1
  // free, the next one gets 3. Slot 0 needs no test, as start already defaults to it.
  for (int32_t i = DestinationCount() - 1; i >= 1; --i) {
    if (DestinationPoint* candidate = At(i); candidate && candidate->IsFull()) {
      start = i;
      break;
    }
  }
  // Stays at this value when no free slot follows.
  lastSequnceIndex = start;
  for (int32_t i = start; i < DestinationCount(); ++i) {
    DestinationPoint* candidate = At(i);
    if (candidate && !candidate->IsFull()) {
      lastSequnceIndex = i;
      candidate->SetIsFull(true);
      point = candidate;
      return true;
    }
  }
  return false;
}

DestinationPoint* DestinationData::GetPointByIndex(int32_t index) {
  DestinationPoint* point = At(index);
  if (point) point->SetIsFull(true);
  return point;
}

bool DestinationData::GetEmptyByIndex(int32_t index) const {
  const DestinationPoint* point = At(index);
  return point && !point->IsFull();
}

DestinationPoint* DestinationData::GetPoint() const { return At(0); }

void DestinationData::Clear() {
  for (const auto& point : destinations) {
    if (point) point->SetIsFull(false);
  }
}

}  // namespace Tavrin
