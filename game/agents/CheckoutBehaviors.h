#pragma once
// The customer at the checkout: queueing at the counter of its goods' counter kind and moving up
// one point at a time, then, at the front and while the counter is staffed, having its goods
// bagged and paying.
#include "game/agents/BehaviorBase.h"

namespace Tavrin {

class Counter;
class CustomerAI;
class DestinationPoint;
class ObjectData;

/// Walks to the next free queue point behind the tail (or waits at the table when the queue is
/// full) and, every DELAYTIME, moves up to the point ahead when it is free.
class MoveToCounter : public BehaviorMoveBase {
 public:
  static constexpr float DefaultDelayTime = 0.3f;  ///< [s]

  MoveToCounter(int32_t weight, CustomerAI& customer, float delayTime);

  /// Not paid and full hands.
  bool Condition() override;
  void Enter() override;
  /// A queue point of the counter of the top item's counter kind (the zero point when there is
  /// none; without a counter the state is stopped).
  Engine::Vector3 GetDestination() override;
  void Logic() override;
  /// Never while waiting behind others; otherwise arrival.
  bool EndCondition() override;
  void Exit() override;

  bool IsWaiting() const { return isWaiting; }
  float DELAYTIME() const { return delayTimeSeconds; }

 private:
  /// Frees the held point and takes point, then walks there.
  void MoveToPoint(Tavrin::DestinationPoint& point);

  CustomerAI& customer;
  const float delayTimeSeconds;  ///< How often a waiting customer checks. [s]
  bool isWaiting = false;
  Counter* counter = nullptr;  ///< Scene-owned; only used while this behaviour plays.
  float time = 0.0f;           ///< Since the last check. [s]
};

/// At the front: waits for the player or a cashier, has the goods bagged (not cups), then pays
/// wantProductionCount x the kind's price and notes.
class InteractionPayMent : public BehaviorInteractionBase {
 public:
  InteractionPayMent(int32_t weight, CustomerAI& customer);

  /// Full hands and not paid.
  bool Condition() override;
  void Enter() override;
  void Logic() override;
  /// Paid and the counter's notes have all flown.
  bool EndCondition() override;
  /// Leaves the counter's waiting list and (bag customers) the front point; walks on ("Move").
  void Exit() override;

  bool IsMakeBag() const { return isMakeBag; }

 private:
  CustomerAI& customer;
  Counter* counter = nullptr;  ///< Scene-owned; only used while this behaviour plays.
  const ObjectData* targetData = nullptr;
  bool isMakeBag = false;
};

}  // namespace Tavrin
