#pragma once
// Runs the stage's tutorial: an authored list of points, each shown with a camera glide, the map
// arrow over it and the tutorial text, then waited on until the player has done what it asks
// (paid the coin place, walked there, filled or emptied the hands).
// - The index of the current point lives in the stage's TutorialData; it moves on by one with
//   each completed point and is saved with the stage, so a restart resumes at that point.
// - isIgnoreTuto ends the tutorial for this run only (index 1000, never written back).
// - curIndex at or past the list's end means the tutorial is over.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/player/CameraMover.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialMapArrow.h"
#include "game/tutorial/TutorialPointData.h"

namespace Tavrin {

class TutorialData;

class TutorialManager : public Engine::Component {
 public:
  /// The index that ends the tutorial for a run that skips it.
  static constexpr int32_t IgnoredIndex = 1000;

  // Authored.
  bool isIgnoreTuto = false;
  std::vector<TutorialPointData> pointDataList;  ///< The tutorial, in order.
  Engine::Ref<Tavrin::CameraMover> cameraMover;
  Engine::Ref<TutorialMapArrow> arrow;
  float textShowTime = 3.0f;        ///< Show time passed with every tutorial text. [s]
  float moveCameraDuration = 1.0f;  ///< Every camera glide to a point. [s]
  float delay = 0.5f;               ///< Pause after each completed point other than a coin place. [s]
  Engine::Ref<PlayerController> player;  ///< Found at start when left empty.

  void Start() override;

  /// Advances to the next point and presents it, or ends the tutorial; stores the new index in
  /// the stage's progress. Returns whether the tutorial is over.
  bool NextPoint();
  /// The current point's node; past the end the last point's; nullptr when the list is empty.
  Engine::Transform* GetCurPoint() const;
  bool IsEndTuto() const { return isEndTuto; }
  bool IsEndInit() const { return isEndInit; }
  int32_t CurIndex() const { return curIndex; }
  /// Waiting for the player to complete the current point.
  bool IsWaiting() const { return waitRoutine.IsRunning(); }

  /// The action run after each completed point (once the next one is presented).
  void SetWaitCallBack(std::function<void()> callback) { waitEndCallBack = std::move(callback); }
  void ClearCallback() { waitEndCallBack = nullptr; }

 private:
  Engine::Routine StartUp();
  /// Joystick off, tutorial text, camera glide and map arrow for the current point.
  void PresentCurrentPoint();
  /// Starts the wait routine for the current point unless one runs (or the type is unknown).
  void StartWaiting();
  Engine::Routine WaitPoint(std::function<bool()> isDone, bool pauseAfter);
  /// The completion test of point, or an empty function for an unknown type.
  std::function<bool()> CompletionTest(const TutorialPointData& point) const;
  bool HasCurrentPoint() const;
  void HideMapArrow();

  int32_t curIndex = 0;
  bool isEndTuto = false;
  bool isEndInit = false;
  TutorialData* tutorialData = nullptr;  ///< The record of the tutorial's stage, held from its start.
  Engine::RoutineHandle waitRoutine;
  std::function<void()> waitEndCallBack;
};

}  // namespace Tavrin
