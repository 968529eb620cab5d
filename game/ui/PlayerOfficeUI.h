#pragma once
// An upgrade row of the player office: the player's move speed or carrying capacity. Built like
// a staff row, with the player's maximum levels and prices, no staff cover, narrow pips and no
// "Hire the staff first!" toast.
#include "game/ui/HROfficUI.h"

namespace Tavrin {

class PlayerOfficeUI : public HROfficUI {
 public:
  /// Width every pip gets. [reference pixels]
  static constexpr float PipWidth = 50.0f;

  void Init(int32_t level, std::function<void()> levelUpCallBack) override;
};

}  // namespace Tavrin
