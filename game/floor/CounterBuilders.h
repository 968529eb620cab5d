#pragma once
// One-call builders of the checkout and its neighbours for stage builders and tests: the money
// note and shopping bag templates, a counter with its desk, till, bag place, pile corner, counter
// pad, money pad and queue points, a tip box with its pad, and a trash bin with its pad.
// Each builds inside one construction batch, so every component exists before any Awake.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "game/data/Enumerations.h"

namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace Tavrin {

class Counter;
class CounterFootHold;
class MoneyFootHold;
class TipBox;
class TipBoxFootHold;
class TrashBinFoothold;

/// The money note ("Money"): a flat green note of kind Money. Registered once; later calls
/// answer the registered one.
const Engine::Template& RegisterMoneyTemplate(Engine::TemplateRegistry& templates);
/// The shopping bag ("ShopingBag"), one colour per counter kind.
const Engine::Template& RegisterShoppingBagTemplate(Engine::TemplateRegistry& templates);

struct CounterLayout {
  std::string name = "Counter";
  Tavrin::CounterType type = Tavrin::CounterType::Dulcett;
  Engine::Vector3 position;     ///< World position of the desk's centre on the floor. [m]
  float yawDegrees = 0.0f;      ///< Turn about the up axis; the queue forms along the local -z. [degrees]
  int32_t queuePoints = 4;      ///< Queue points, the first at the till. [>= 0]
  float queueSpacing = 0.9f;    ///< Between neighbouring queue points. [m]
  float padStartDelay = 0.3f;   ///< Both pads' start wait. [s]
  float moneyPadInterval = 0.1f;  ///< Between two collections. [s]
  bool openAtStart = false;       ///< Open on a fresh stage; else a coin place opens it.
};

/// The parts of a built counter, for wiring and tests.
struct BuiltCounter {
  Counter& counter;
  CounterFootHold& counterPad;  ///< Behind the desk, where the player or the cashier stands.
  MoneyFootHold& moneyPad;      ///< Beside the money pile.
};

/// A counter of the layout's kind: the root carries the Counter; its child "Desk" is the visible
/// counter (hidden until opened) holding the till, the bag place, the pile corner and both pads;
/// the queue points ("Queue/Point_<i>") stay on the floor in front of the desk.
BuiltCounter BuildCounter(Engine::Scene& scene, const CounterLayout& layout, Engine::Transform* parent = nullptr);
/// The same counter with its component added by addCounter (a Counter subclass on the root).
BuiltCounter BuildCounter(Engine::Scene& scene, const CounterLayout& layout,
                          const std::function<Counter&(Engine::GameObject&)>& addCounter,
                          Engine::Transform* parent = nullptr);

struct TipBoxLayout {
  std::string name = "TipBox";
  Engine::Vector3 position;         ///< The box; its pile starts at its own position. [m]
  Engine::Vector3 padOffset{0.0f, 0.0f, -1.0f};  ///< The pad, from the box. [m]
  float padStartDelay = 0.3f;       ///< [s]
  float padInterval = 0.1f;         ///< [s]
};

struct BuiltTipBox {
  TipBox& tipBox;
  TipBoxFootHold& pad;
};

BuiltTipBox BuildTipBox(Engine::Scene& scene, const TipBoxLayout& layout, Engine::Transform* parent = nullptr);

struct TrashBinLayout {
  std::string name = "TrashBin";
  Engine::Vector3 position;  ///< The pad's centre; the bin stands behind it. [m]
  float padStartDelay = 0.3f;  ///< [s]
  float padInterval = 0.1f;    ///< [s]
};

/// A bin with its pad; thrown items fly to the point inside the bin ("Bin/Inside").
TrashBinFoothold& BuildTrashBin(Engine::Scene& scene, const TrashBinLayout& layout, Engine::Transform* parent = nullptr);

}  // namespace Tavrin
