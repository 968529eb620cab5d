#pragma once
// A stock shelf in the stock area: a storage that starts full (its stock is not saved, it is
// filled at every start) and is refilled by vendors. A mixed shelf cycles through several item
// definitions.
#include <vector>

#include "game/agents/DestinationData.h"
#include "game/floor/Storage.h"

namespace Tavrin {

class Shelf : public Storage {
 public:
  // Authored.
  bool hasDestinationData = true;
  Tavrin::DestinationData destinationData;  ///< Slot 0: where staff stand to take or refill.
  bool isChangeMesh = false;                ///< Holds a mix of definitions.
  std::vector<const ObjectData*> objectDatas;  ///< The definitions cycled through when mixed.

  void Start() override;

  Tavrin::DestinationData* GetDestinationData() { return hasDestinationData ? &destinationData : nullptr; }
  bool IsChangeMesh() const { return isChangeMesh; }
  bool IsInit() const { return isInit; }

  /// Fills every place once (when isInitList); no record, no indicator.
  void Init(int32_t index, bool isSave) override;
  /// The next definition of a mixed shelf, cycling; nullptr when it has none.
  const ObjectData* GetData();

 private:
  Engine::Routine WaitAndFill();
  int32_t meshCount = 0;
  bool isInit = false;
};

}  // namespace Tavrin
