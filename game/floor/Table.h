#pragma once
// A display table on the shop floor: the visible table (hidden until opened), one storage of one
// item kind, the customer spots in front of it, and the effect that plays when it opens.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "game/agents/DestinationData.h"
#include "game/data/Enumerations.h"
#include "game/floor/Storage.h"

namespace Tavrin {

class ObjectData;
class StorageData;

class Table : public Engine::Component {
 public:
  // Authored.
  Engine::Ref<Engine::GameObject> parentObject;     ///< The visible table.
  ChocoType targetData = ChocoType::Dulcett;        ///< The kind shown.
  bool hasDestinationData = true;                   ///< Whether the table has customer spots.
  Tavrin::DestinationData destinationData;          ///< Customer spots.
  Engine::Ref<Tavrin::Storage> storage;             ///< The goods on the table.
  Engine::Ref<Engine::Transform> startTrans;        ///< Start point of items flown on by agents.
  Engine::Ref<Engine::ParticleSystem> createEffect; ///< Plays when the table opens.
  int32_t index = 0;                                ///< Number in the unlock order and record index.

  void Awake() override;

  ChocoType TargetData() const { return targetData; }
  /// The customer spots, or nullptr when the table has none.
  Tavrin::DestinationData* GetDestinationData() { return hasDestinationData ? &destinationData : nullptr; }
  const Tavrin::DestinationData* GetDestinationData() const {
    return hasDestinationData ? &destinationData : nullptr;
  }
  Tavrin::Storage& Stoage() const { return *storage; }
  Engine::Transform* StartTrans() const { return startTrans.Get(); }
  const ObjectData* TargetConfigData() const { return targetConfigData; }
  void SetTargetConfigData(const ObjectData* data) { targetConfigData = data; }
  int32_t Index() const { return index; }
  bool IsOpened() const { return parentObject && parentObject->ActiveSelf(); }
  /// The storage keeps its stock in a progress record (the table was opened or restored).
  bool HasStockRecord() const { return storage && storage->MyData(); }

  /// Fresh opening: the storage's record is created, the table pops in with its effect.
  void Open();
  /// Opening with saved stock: shown at once, once.
  void OpenBySaveData(StorageData& data);
  void PlayEffect();

 private:
  const ObjectData* targetConfigData = nullptr;
  bool isInit = false;
};

}  // namespace Tavrin
