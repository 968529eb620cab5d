/*
 * Turns the player's stay on the pad into payments. Entering sets how fast the payment step grows,
 * each action moves one step of money from the flow manager to the place, and leaving resets the
 * step. The flying note is only for show: the money is booked at once, not when the note lands.
 */
#include "game/flow/CoinPlaceFootHold.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenRunner.h"
#include "game/data/Const.h"
#include "game/floor/Feedback.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/flow/CoinPlace.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

void CoinPlaceFootHold::OnEnter() {
  FootHold::OnEnter();
  const CoinPlace* place = coinPlace.Get();
  ratio = place ? static_cast<float>(place->NeedMoneyCount()) / 10.0f : 0.0f;
}

void CoinPlaceFootHold::OnExit() {
  FootHold::OnExit();
  addPrice = 1.0f;
  if (CoinPlace* place = coinPlace.Get()) place->OffFill();
}

void CoinPlaceFootHold::OnInvoke() {
  FootHold::OnInvoke();
  CoinPlace* place = coinPlace.Get();
  InGameFlowManager* flow = ManagerTable::InGameFlowManager();
  if (!place || !flow || flow->IsOnJoyStick()) return;
  if (place->IsBought() || place->IsHide()) return;
  // A place with nothing left to pay (priced 0 or less) needs no money: its first action buys it.
  const bool nothingDue = place->IsAllPayment();
  const int32_t money = flow->Money();
  if (!nothingDue && money <= 0) return;

  // The fraction is kept between actions. For price 100 and a 0.02 s physics step, addPrice gains
  // 0.2 per action, so payments of 1 become 2 after about five actions.
  addPrice += GetClock().FixedDeltaTime() * ratio;
  int32_t price = std::min(Engine::Mathf::TruncateToInt32(addPrice), place->NeedMoney());
  // The inner max keeps the upper bound at 0 or more, as clamp requires when money is negative.
  price = std::clamp(price, 0, std::max(money, 0));

  PlayFeedback(Const::Sound::Cost_Money);
  const PlayerController* payer = Player();
  FlyNote((payer ? payer->GetTransform() : GetTransform()).Position(), place->GetTransform().Position());
  place->AddMoney(price);
  flow->SubMoney(price);
}

void CoinPlaceFootHold::FlyNote(Engine::Vector3 from, Engine::Vector3 to) {
  ObjectPool* pool = ManagerTable::ObjectPool();
  if (!pool || !moneyTemplate) return;
  Engine::GameObject& note = pool->CreateObject(Const::Key::Money, *moneyTemplate, from, Engine::Quaternion::Identity());
  const Engine::Ref<Engine::GameObject> object = note;
  if (auto* item = note.GetComponent<InteractionObjectBase>()) item->SetReturning();
  Engine::Tweens(note)
      .Jump(note.GetTransform(), to, JumpPower, 1, JumpDuration)
      .SetEase(easeMode)
      .OnComplete([object] {
        // The pool is looked up again on landing because the stage may have lost it during the
        // jump.
        ObjectPool* notes = ManagerTable::ObjectPool();
        if (notes && object) notes->DestroyObject(Const::Key::Money, *object);
      });
}

}  // namespace Tavrin
