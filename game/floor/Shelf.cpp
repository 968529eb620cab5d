/*
 * Stocks the shelf once the scene data is ready. Start launches a routine that waits for that and
 * then calls Init, which ignores both its arguments and does nothing on a second call.
 */
#include "game/floor/Shelf.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "game/data/ObjectData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/flow/InGameDataManager.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

void Shelf::Start() { StartRoutine(WaitAndFill()); }

Engine::Routine Shelf::WaitAndFill() {
  co_await Engine::WaitUntil(Readiness::IsSceneDataReady);
  Init(-1, false);
}

const ObjectData* Shelf::GetData() {
  if (objectDatas.empty()) return nullptr;
  if (meshCount < 0 || meshCount >= static_cast<int32_t>(objectDatas.size())) meshCount = 0;
  const ObjectData* data = objectDatas[static_cast<size_t>(meshCount)];
  meshCount = (meshCount + 1) % static_cast<int32_t>(objectDatas.size());
  return data;
}

void Shelf::Init(int32_t, bool) {
  if (isInit || !isInitList) return;
  if (isChangeMesh) {
    meshCount = 0;
    // A missing place still uses up a definition. With 3 definitions, 5 places get 0, 1, 2, 0, 1.
    for (const auto& place : objectTransList) {
      const ObjectData* definition = GetData();
      if (!place || !definition) continue;
      if (InteractionObjectBase* item = CreateItemAt(*definition, *place)) {
        item->GetTransform().SetPosition(place->Position());
        PushObject(item);
      }
    }
  } else {
    // Reversing fills the last listed place first, so the first listed place holds the top of the
    // stack and is emptied first. This reorders the list itself, which isInit keeps from happening
    // twice.
    if (!sortByHeight) std::reverse(objectTransList.begin(), objectTransList.end());
    const ObjectData* definition = TargetObjectData();
    if (definition) {
      for (const auto& place : objectTransList) {
        if (!place) continue;
        if (InteractionObjectBase* item = CreateItemAt(*definition, *place)) PushObject(item);
      }
    }
  }
  targetObjectData = TargetObjectData();
  isInit = true;
}

}  // namespace Tavrin
