#pragma once
// The pad of a coin place. While the player stands on it (and is not steering), each action
// takes a payment step of the player's money and flies a note onto the place. The step grows by
// price / 10 per second of physics time and falls back to 1 when the player leaves; the first
// action after the place is shown pays 0 (the place does not yet know what is left to pay).
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "game/floor/FootHold.h"

namespace Tavrin {

class CoinPlace;

class CoinPlaceFootHold : public FootHold {
 public:
  // Authored.
  Engine::Ease easeMode = Engine::Ease::Linear;     ///< Ease of the flying note's jump.
  Engine::Ref<Tavrin::CoinPlace> coinPlace;
  const Engine::Template* moneyTemplate = nullptr;  ///< The flying note.

  static constexpr float JumpPower = 2.5f;     ///< [m]
  static constexpr float JumpDuration = 0.5f;  ///< [s]

  float AddPrice() const { return addPrice; }
  float Ratio() const { return ratio; }

  void OnEnter() override;
  void OnExit() override;
  void OnInvoke() override;

 private:
  void FlyNote(Engine::Vector3 from, Engine::Vector3 to);

  float addPrice = 1.0f;  ///< Current payment step.
  float ratio = 0.0f;     ///< Growth of addPrice per second of physics time.
};

}  // namespace Tavrin
