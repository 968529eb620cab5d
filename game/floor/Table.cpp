/*
 * Opens a table either fresh, with a new stock record and a pop-in, or from saved stock without
 * animation.
 */
#include "game/floor/Table.h"

#include "engine/tween/TweenRunner.h"
#include "game/floor/Storage.h"

namespace Tavrin {

void Table::Awake() {
  if (hasDestinationData) destinationData.Init();
}

void Table::Open() {
  if (storage) storage->Init(index, true);
  // The storage is set up even when the table is already visible; only the pop-in is skipped.
  if (!parentObject || parentObject->ActiveSelf()) return;
  Engine::Transform& visible = parentObject->GetTransform();
  Engine::TweenRunner& tweens = Engine::Tweens(*this);
  tweens.Kill(visible);
  visible.SetLocalScale(Engine::Vector3::Zero());
  parentObject->SetActive(true);
  tweens.Scale(visible, 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
  PlayEffect();
}

void Table::OpenBySaveData(StorageData& data) {
  // A second restore would put the storage through InitByLoadData again.
  if (isInit) return;
  if (storage) storage->InitByLoadData(data);
  if (parentObject) parentObject->SetActive(true);
  isInit = true;
}

void Table::PlayEffect() {
  if (createEffect) createEffect->Replay();
}

}  // namespace Tavrin
