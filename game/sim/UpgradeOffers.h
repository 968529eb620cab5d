#pragma once
// What the two offices sell right now: one offer per upgrade row that can still be bought, with
// its price. A row the office popup has built answers for itself (its level, price list and
// cover); before an office's first opening the rows are not built yet, and its offers come from
// the balance configuration and the current levels, as the popup will show them.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {
class Application;
class Button;
}  // namespace Engine

namespace Tavrin {
class HROfficUI;
}

namespace Tavrin::Sim {

enum class Upgrade : int32_t { PlayerSpeed = 0, PlayerCapacity = 1, Hire = 2, StaffSpeed = 3, StaffCapacity = 4 };
std::string_view ToString(Upgrade upgrade);

struct UpgradeOffer {
  Upgrade upgrade = Upgrade::PlayerSpeed;
  int32_t price = 0;
  int32_t nextLevel = 0;  ///< The level (or staff count) buying it reaches.
  bool inStaffOffice = false;
};

/// The offers of both offices, the cheapest first; only offices that are open (their pad shows).
std::vector<UpgradeOffer> CurrentOffers(Engine::Application& app, bool playerOfficeOpen, bool staffOfficeOpen);

/// The buy button of that upgrade's row in its open office popup; nullptr when the popup is not
/// open or the row is not built.
Engine::Button* BuyButton(Engine::Application& app, Upgrade upgrade);
/// The close button of the office popup that sells upgrade.
Engine::Button* CloseButton(Engine::Application& app, bool staffOffice);

}  // namespace Tavrin::Sim
