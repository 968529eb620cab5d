#pragma once
// Sets the scene up for one picture: once the stage has started (after travelling to the shot's
// stage when that is another one) and the given frame is reached, it brings the stage into the
// shot's state (money, levels, hires, stages bought) and opens the shot's popup.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace Tavrin::Screenshots {

enum class Shot : int32_t {
  Stage,
  PlayerOffice,
  PlayerOfficeToast,
  StaffOffice,
  StaffOfficeHired,
  Settings,
  Stages,            ///< In stage 1: here, buy, coming soon.
  StagesBought,      ///< In stage 1 with stage 2 bought: here, enter, coming soon.
  StagesInStageTwo,  ///< In stage 2: enter, here, coming soon.
  TestPanel
};

/// File name (without folder) of a shot's picture.
std::string FileName(Shot shot);
/// Whether the shot needs developer mode (the test panel).
bool NeedsDeveloperMode(Shot shot);
/// The stage index the shot is taken in.
int32_t StageOf(Shot shot);

class ScreenshotDirector : public Engine::Component {
 public:
  Shot shot = Shot::Stage;
  uint64_t openFrame = 0;  ///< Frame from which the popup is opened (once the stage is ready).

  bool Opened() const { return opened; }
  void Update() override;

 private:
  void Prepare();
  bool opened = false;
  bool travelling = false;
};

}  // namespace Tavrin::Screenshots
