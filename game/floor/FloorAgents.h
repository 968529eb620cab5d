#pragma once
// What the store floor asks of the characters that walk through it. The agents (customers,
// cashiers) and the customer spawner implement these next to their own base classes, with the
// same names and signatures, and the floor objects find them on a body's object (or an ancestor)
// by a component lookup. A body that implements none of them is simply not an agent.
//
// An implementation must be an Engine::Component (the floor holds agents weakly through Ref and
// reads their positions), so a customer is the component that carries CounterCustomer.
#include <cstdint>

namespace Engine {
class Transform;
}

namespace Tavrin {

class Counter;
class InteractionObjectBase;

/// Any agent: doors read which side it comes from.
class FloorAgent {
 public:
  virtual ~FloorAgent() = default;
  /// The agent's body is inside the stock area.
  virtual bool IsInOffice() const = 0;
};

/// A customer as the checkout sees it: its place in the queue and the goods in its hands.
class CounterCustomer {
 public:
  virtual ~CounterCustomer() = default;
  virtual void SetCounterIndex(int32_t index) = 0;
  /// Items in hand.
  virtual int32_t OnHandCount() const = 0;
  /// Removes and returns the top item in hand; nullptr when empty.
  virtual InteractionObjectBase* Pop() = 0;
  /// Puts an item on top of the hands (ignored when the hands are full).
  virtual void Push(InteractionObjectBase* interactionObject) = 0;
  /// The hand anchor carried items hang under; nullptr when the agent has none.
  virtual Engine::Transform* OnHand() const = 0;
};

/// A customer leaving the store: the exit clears it before it goes back to the pool.
class ExitCustomer {
 public:
  virtual ~ExitCustomer() = default;
  /// Returns what it holds to the pool and resets it for its next visit.
  virtual void Clear() = 0;
};

/// A cashier arriving at a counter's pad.
class CounterCashier {
 public:
  virtual ~CounterCashier() = default;
  /// Turns once towards the counter.
  virtual void LookAtCounter(Counter& counter) = 0;
};

/// The spawner's count of customers in the store.
class CustomerCount {
 public:
  virtual ~CustomerCount() = default;
  virtual void SubCustomerCount() = 0;
};

}  // namespace Tavrin
