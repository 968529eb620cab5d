#pragma once
// A pile of items of one kind on fixed places: the goods on a display table, the stock on a shelf,
// the cafe's machine and cup storages. Item i (push order) sits on place i; the capacity is the
// number of places.
// - Every push and pop writes the item count into the storage's progress record, so saving the
//   stage stores the current stock.
// - The record is an element of the stage's storage list, which grows while tables open; the
//   storage holds it by its position in that list (an address would dangle once the list grows).
// - Weight: free places (1000 when full; a bundle storage of more than 16 places counts
//   sixteenths), plus 100 for each "served" mark set and not yet taken back. Staff choose their
//   tables by need (InGameDataManager::GetMinWeightTable), not by this figure.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/data/Enumerations.h"

namespace Engine {
class Transform;
}

namespace Tavrin {

class AnimationPlayer;
class ChocoPointer;
class InteractionObjectBase;
class ObjectData;
class StorageData;
class StorageListData;

class Storage : public Engine::Component {
 public:
  // Authored.
  bool sortByHeight = false;  ///< Sort the places by local height, lowest first, when created.
  bool isInitList = false;    ///< Init fills every place with a new item.
  std::vector<Engine::Ref<Engine::Transform>> objectTransList;  ///< The places, in fill order.
  ChocoType targetData = ChocoType::Dulcett;                    ///< The kind held.
  Engine::Ref<Tavrin::ChocoPointer> chocoPosUI;                 ///< Fill indicator, optional.
  Engine::Ref<Tavrin::AnimationPlayer> animationPlayer;         ///< Machine animations, optional.

  ChocoType TargetData() const { return targetData; }
  Tavrin::ChocoPointer* ChocoPointer() const;
  Tavrin::AnimationPlayer* AnimationPlayer() const;
  /// The kind's definition, looked up through the scene data manager when not yet known (and
  /// kept); nullptr when there is none.
  ObjectData* TargetObjectData();
  /// The progress record, or nullptr.
  StorageData* MyData() const;
  int32_t Weight() const { return weight; }

  /// The creation step: sorts the places when asked, shows the indicator only while empty.
  void Awake() override;
  /// Fresh set-up: forgets the items, fills every place when isInitList, and with isSave creates
  /// the progress record under index when there is none.
  virtual void Init(int32_t index, bool isSave);
  /// Restores saved stock: min(data's count, places) new items, and data becomes the record.
  virtual void InitByLoadData(StorageData& data);
  /// Stores item on the next place; false (nothing changes) when every place is taken. A storage
  /// without places accepts any number.
  virtual bool PushObject(InteractionObjectBase* item);
  /// The top item, removed; nullptr when empty.
  virtual InteractionObjectBase* PopObject();
  /// Items >= places.
  virtual bool IsFull() const;

  int32_t GetObjectCount() const { return static_cast<int32_t>(objectStack.size()); }
  int32_t GetMaxCount() const { return static_cast<int32_t>(objectTransList.size()); }
  int32_t GetObjectTransCount() const { return static_cast<int32_t>(objectTransList.size()); }
  int32_t GetReaminCount() const { return GetMaxCount() - GetObjectCount(); }
  /// The items held, bottom first.
  const std::vector<Engine::Ref<InteractionObjectBase>>& Items() const { return objectStack; }
  /// The top item, or nullptr.
  InteractionObjectBase* GetPeek() const;
  /// Place 0, or nullptr when there is none.
  Engine::Transform* GetFirstTrans() const;
  /// The place for the next item; on a full storage the last place (callers check IsFull
  /// first), nullptr when there are no places.
  Engine::Transform* GetTargetTrans() const;
  /// World position of the top item's place (place 0 while at most one item is held); zero when
  /// that place does not exist.
  Engine::Vector3 GetTargetPos() const;
  /// Local rotation of that same place, Euler degrees each 0..360; zero likewise.
  Engine::Vector3 GetTargetRot() const;
  /// data becomes the progress record (nullptr: none).
  void SetData(StorageData* data);
  void SetIsInitList(bool b) { isInitList = b; }
  /// Staff mark a storage they serve (+100) and unmark it (-100, never below no mark).
  void UpdateWeight(bool isWorking);

 protected:
  /// Recomputes the weight from the free places, keeping the served mark.
  void UpdateWeight();
  /// Takes a pooled item of the definition at place, under this storage, local scale one.
  InteractionObjectBase* CreateItemAt(const ObjectData& definition, Engine::Transform& place);
  /// Shows the indicator only while empty and sets it to the current count.
  void InitPointer();
  void WriteCount();
  void FillPointer();

  std::vector<Engine::Ref<InteractionObjectBase>> objectStack;  ///< Top = back.
  ObjectData* targetObjectData = nullptr;
  int32_t weight = 0;
  int32_t servedMarks = 0;

 private:
  /// Where the record lives: a position in the stage's storage list, or an element held
  /// elsewhere (tests, tools).
  StorageListData* recordList = nullptr;
  int32_t recordPosition = -1;
  StorageData* looseRecord = nullptr;
};

}  // namespace Tavrin
