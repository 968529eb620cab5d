#pragma once
// Agents as the stock area sees them. The agent state machine (its in-office flag) and the
// production staff (their cart) arrive with the agents; their components implement these
// interfaces, and the storage room and the stock floor find them on the bodies that enter. Until
// then no body carries one, and the agent's side of those volumes does nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Tavrin {

/// An agent whose in-office flag the storage room sets (bodies tagged "AI").
class StockAreaAgent {
 public:
  virtual ~StockAreaAgent() = default;
  virtual void SetIsInOffice(bool isIn) = 0;
};

/// A production agent whose cart the stock floor brings out and puts away (bodies tagged "Staff").
class StockCartCarrier {
 public:
  virtual ~StockCartCarrier() = default;
  virtual bool IsCartShown() const = 0;
  /// Shows the cart (only while nothing is carried) or hides it (only once nothing is left).
  virtual void CartOnOff(bool isOn) = 0;
};

/// The component implementing I on the body's object or its nearest ancestor, or nullptr.
template <typename I>
I* FindOnBody(const Engine::Component& body) {
  if (I* found = body.GetComponentInParent<I>()) return found;
  return body.GetComponent<I>();
}

}  // namespace Tavrin
