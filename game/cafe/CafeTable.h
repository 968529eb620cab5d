#pragma once
// A cafe table for two. Customers who bought hot-chocolate cups take its two seats, put their
// cups on it and drink: once everyone with a seat has sat down (and a cup stands on the table) one
// cup vanishes per cup period and every seated customer tips into the table's tip box. A customer
// alone at the table, the other seat free, waits LoneDrinkerWait for company first. After the last
// cup the customers leave and the table is dirty: one trash item per trash point, and no customer
// sits there until the player has carried every piece away from the trash pad.
// - The record is held by its position in the stage's cafe table list (the list grows while
//   tables open, so an address would dangle).
// - The record's tip note count grows by the notes each tip sends, not by what has landed in the
//   box yet: notes fly one per frame, so two customers tipping in one frame would otherwise save
//   only the first customer's notes.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "game/agents/DestinationData.h"
#include "game/cafe/CafeParts.h"

namespace Tavrin {

class CafeTableData;
class CafeTableDataList;
class CustomerAI;
class DestinationPoint;
class InteractionObjectBase;
class ObjectData;
class TipBox;

class CafeTable : public CafeTableBase {
 public:
  static constexpr int32_t SeatCount = 2;
  /// How long a customer seated alone, with the other seat free, waits for company before the
  /// cups start to go. [s]
  static constexpr float LoneDrinkerWait = 4.0f;

  // Authored.
  Tavrin::DestinationData destinationData;                     ///< The two seats.
  std::vector<Engine::Ref<Engine::Transform>> chocoTransList;  ///< Cup places; the cup capacity.
  std::vector<Engine::Ref<Engine::Transform>> trashPoint;      ///< One trash item each when dirty.
  Engine::Ref<Tavrin::TipBox> tipBox;
  std::vector<Engine::Ref<Engine::GameObject>> levelObject;         ///< Table model per level.
  std::vector<Engine::Ref<Engine::GameObject>> chairLevelObject_1;  ///< First chair per level.
  std::vector<Engine::Ref<Engine::GameObject>> chairLevelObject_2;  ///< Second chair per level.
  Engine::Ref<Engine::ParticleSystem> effect;                       ///< Opening and level-up effect.
  ObjectData* trashData = nullptr;  ///< The Trash definition; looked up on first use when unset.
  int32_t myIndex = 0;

  ObjectData* TrashData() const { return trashData; }
  bool IsFullSeat() const override { return !destinationData.CanUse(); }
  bool IsDirty() const override { return isDirty; }
  int32_t TrashCount() const { return static_cast<int32_t>(trashList.size()); }
  int32_t MyIndex() const override { return myIndex; }
  int32_t CurLevel() const { return curLevel; }
  /// The current cup period and the time counted towards it. [s]
  float TimerTime() const { return timerTime; }
  float Time() const { return time; }
  int32_t ChocoCount() const { return static_cast<int32_t>(chocoes.size()); }
  /// The cups standing on the table and the trash lying on it, bottom first.
  const std::vector<Engine::Ref<InteractionObjectBase>>& Cups() const { return chocoes; }
  const std::vector<Engine::Ref<InteractionObjectBase>>& Trash() const { return trashList; }
  /// Seated customers in arrival order (those gone read as nothing).
  const std::vector<Engine::Ref<CustomerAI>>& Customers() const { return customers; }
  bool StartTimer(int32_t seat) const { return startTimer.at(static_cast<size_t>(seat)); }
  /// The table's saved record; nullptr before Init.
  CafeTableData* MyData() const;

  void Init(CafeTableDataList& list, int32_t position) override;
  void AddCustomer(CustomerAI& customer);
  /// Reserves a random free seat; nullptr when both are taken.
  DestinationPoint* GetDestinationPoint();
  /// Flies the cup to the next free cup place; with every place used the cup goes back to the pool.
  void AddChoco(InteractionObjectBase* choco);
  /// Marks the first seat that has not started drinking as started.
  void SetStartTimer();
  /// Takes the top trash item; the table is clean again after the last one. nullptr when clean.
  InteractionObjectBase* PopTrash();
  /// Shows the next level's table and chairs (saved); nothing at the top level.
  void LevelUp() override;
  void PlayEffect() override;
  /// Lays one trash item on each trash point.
  void CreateTrash();
  /// The last cup is gone: the customers leave, the seats free up and the table gets dirty.
  void EndTimer();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Engine::Routine StartUp();
  void ShowLevel(int32_t level);
  int32_t TakenSeats() const;
  void TipAll();
  void RemoveTopCup();

  std::vector<Engine::Ref<CustomerAI>> customers;
  std::vector<Engine::Ref<InteractionObjectBase>> trashList;  ///< Top = back.
  std::vector<Engine::Ref<InteractionObjectBase>> chocoes;    ///< Top = back.
  std::array<bool, SeatCount> startTimer{false, false};
  CafeTableDataList* records = nullptr;
  int32_t recordPosition = -1;
  bool isDirty = false;
  bool isStarted = false;  ///< The start routine has read the cup period.
  float timerTime = 0.0f;  ///< [s]
  float time = 0.0f;       ///< [s]
  float loneTime = 0.0f;   ///< Waited for company by a customer seated alone. [s]
  int32_t curLevel = 0;
};

}  // namespace Tavrin
