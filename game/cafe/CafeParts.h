#pragma once
// The cafe table and the machine station as the cafe controller drives them. The table and
// station components implement these; the controller holds them as authored in the scene.
#include <cstdint>

#include "engine/core/Component.h"

namespace Tavrin {

class CafeMachineData;
class CafeTableDataList;

/// A cafe table: a seat pair with its own saved record.
class CafeTableBase : public Engine::Component {
 public:
  /// The table's position in the controller's table list.
  virtual int32_t MyIndex() const = 0;
  /// Trash lies on the table; it takes no customers.
  virtual bool IsDirty() const = 0;
  /// No seat is free.
  virtual bool IsFullSeat() const = 0;
  /// Attaches the record at position of list and shows its saved state. The record is held by
  /// position because the list grows while tables open (an address would dangle).
  virtual void Init(CafeTableDataList& list, int32_t position) = 0;
  /// The next table level, saved in the record.
  virtual void LevelUp() = 0;
  /// Shows, clears and plays the opening effect.
  virtual void PlayEffect() = 0;
};

/// The machine station: the machines, their input and cup storages.
class CafeStationBase : public Engine::Component {
 public:
  /// Restores both storages from data and re-applies its saved machine level. data is the
  /// stage's own record and outlives the station.
  virtual void Init(CafeMachineData& data) = 0;
  /// Shows the current machine level, with the effect when playEffect.
  virtual void LevelUp(bool playEffect) = 0;
  /// The station is open and cups are on their way: chocolates wait in its input or a machine
  /// is brewing.
  virtual bool CupsComing() const = 0;
};

}  // namespace Tavrin
