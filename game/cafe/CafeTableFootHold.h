#pragma once
// The machine's feeding pad: while the player stands on it, each firing moves one chocolate of
// the pad's kind from the player's hands onto the input storage, where chocolates stack upwards.
// The machines stay idle while the player is on it.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/floor/FootHold.h"

namespace Tavrin {

class CafeTableFootHold : public FootHold {
 public:
  // Authored.
  Engine::Ref<Engine::Transform> startTrans;  ///< Bottom of the stack; the storage's first place when unset.
  float ySize = -1.0f;                        ///< Height of one stacked item (m); -1: measured on entry.

  /// The player is standing on the pad.
  bool IsOn() const { return isOn; }

  void OnEnter() override;
  void OnExit() override;
  void OnInvoke() override;

 private:
  void ShowPointerIfEmpty();

  bool isOn = false;
};

}  // namespace Tavrin
