#pragma once
// The pad in front of an office: stepping onto it opens that office's popup, once the scene data
// manager and the flow manager have finished starting (before that it opens nothing).
#include "game/data/Enumerations.h"
#include "game/floor/FootHold.h"

namespace Tavrin {

class OfficeFootHold : public FootHold {
 public:
  OfficeType type = OfficeType::PlayerUpdgrade;  ///< Authored: which office's popup opens.

  void OnEnter() override;
};

}  // namespace Tavrin
